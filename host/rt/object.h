// object.h: Object, the base of every host object: class, dynamic fields and the finaliser.
#pragma once

#include <utility>
#include <vector>

#include "host/rt/ref.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

class ClassInfo;

// Every host object derives from Object and is created with MakeRef (or CreateInstance).
// A class names its ClassInfo twice, so that late binding finds it:
//   static const ClassInfo& StaticClass();                       // defined in the class's .cpp
//   const ClassInfo& Class() const override { return StaticClass(); }
// While a constructor runs the count is 0: a Ref to this made there must not be the last one
// to go.
class Object : public RefCounted {
 public:
  Object() = default;

  // The class "OBJECT", root of every class.
  static const ClassInfo& StaticClass();
  virtual const ClassInfo& Class() const { return StaticClass(); }

  // The finaliser: runs once, when the last reference goes, if RegisterAxit asked for it.
  // An exception it raises is dropped, since no caller is left to receive it.
  virtual void Axit() {}

  // Fields by symbol: declared instance variables and fields added at run time.
  const Usual* FindField(Symbol name) const noexcept;
  void SetField(Symbol name, Usual value);

  // Last resort of IVarGet/IVarPut for a name the class table and the fields do not know: an
  // override that serves the name (a table server's fields, say) answers true.
  virtual bool NoIVarGet(Symbol name, Usual& value) { return false; }
  virtual bool NoIVarPut(Symbol name, const Usual& value) { return false; }

 protected:
  void FinalRelease() noexcept override;

 private:
  friend void RegisterAxit(Object& obj) noexcept;
  friend void UnRegisterAxit(Object& obj) noexcept;

  bool axitRegistered_ = false;
  std::vector<std::pair<Symbol, Usual>> fields_;
};

}  // namespace tabrix
