// member_args.h: conversions of late-bound arguments of the grid's members.
#pragma once

#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// A symbol, or a text made into one; NIL gives the null symbol; anything else raises HostError
// (type mismatch) naming operation.
Symbol GridSymbolArg(const Usual& value, const char* operation);

// An optional logic switch: NIL (omitted) and TRUE are on, every other value off.
inline bool SwitchArg(const Usual& value) {
  return value.IsNil() || (value.IsLogic() && value.AsLogic());
}

}  // namespace tabrix
