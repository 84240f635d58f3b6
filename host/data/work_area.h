// work_area.h: work areas, the numbered slots in which table servers are open under an alias.
#pragma once

#include <cstdint>

#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

class RecordServer;

// Work areas are numbered 1 to kMaxWorkAreas; area 1 is current at start. Aliases are symbols
// (upper case). The selection is process-wide, as in the host.
constexpr uint32_t kMaxWorkAreas = 1024;

// The current work area.
uint32_t RDDGetSelect() noexcept;
// Makes area current (0: the lowest free area) and answers it; a number past kMaxWorkAreas raises
// HostError (argument error).
uint32_t RDDSetSelect(uint32_t area);
// Makes the area of alias current and answers its number; 0, selection unchanged, when no open
// area has that alias.
uint32_t RDDSymSelect(Symbol alias);
// Makes area current and gives back the previously current one in previous.
bool RDDSelect(uint32_t area, uint32_t& previous);

// The area number that a designation stands for, without changing the selection: a symbol by
// its alias (0 when unknown); NIL the current area; a one-character text A to J for areas 1 to
// 10, a digit for its value ("0" included); another text by its trimmed upper-case alias; a
// number for itself. Anything else raises HostError (type mismatch).
uint32_t WorkAreaOf(const Usual& designation);

// The server open in area, or null; the alias of area (the null symbol for a free one).
RecordServer* WorkAreaServer(uint32_t area) noexcept;
Symbol WorkAreaAlias(uint32_t area) noexcept;

// For table servers: takes the lowest free area for server under alias, makes it current and
// answers its number. An alias already in use, or no free area, raises HostError (data error).
uint32_t OpenWorkArea(RecordServer& server, Symbol alias);
// Frees area; the selection stays where it is.
void CloseWorkArea(uint32_t area) noexcept;
bool AliasInUse(Symbol alias) noexcept;

}  // namespace tabrix
