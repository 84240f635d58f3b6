// core_functions.cpp: the core functions that expressions call: IIF, EMPTY, VALTYPE, EVAL and
// the array, symbol and object functions of the run time.
#include <string>

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/function_registry.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/object.h"

namespace tabrix {
namespace {

// A member or class name given as a symbol or a text.
Symbol NameArg(Args args, std::size_t i, const char* operation) {
  // Both forms end as a Symbol, so the member and class functions below work the same for a symbol
  // and for a text. Anything else raises a type mismatch that carries the offending value and the
  // name of the calling function.
  const Usual& v = Arg(args, i);
  if (v.IsSymbol()) return v.AsSymbol();
  if (v.IsString()) return String2Symbol(v.AsText());
  throw HostError(ErrorKind::TypeMismatch, std::string("symbol or text required, got ") + ValType(v),
                  operation, {v});
}

Ref<Array> ArrayArg(Args args, std::size_t i, const char* operation) {
  const Usual& v = Arg(args, i);
  // A null array has the array type but no elements behind it. Refusing it here lets callers such
  // as ALenFn use the reference without a test of their own.
  if (!v.IsArray() || v.IsNullArray()) {
    throw HostError(ErrorKind::TypeMismatch, std::string("array required, got ") + ValType(v),
                    operation, {v});
  }
  return v.AsArray();
}

// Called through the registry only (EVAL(...) of a name, say): the compiler makes IIF and IF
// lazy itself, so that only the chosen branch runs.
Usual IifFn(Args args) {
  const Usual& condition = Arg(args, 0);
  // The condition must be a logic value. Numbers, texts and NIL are not read as true or false but
  // raise a type mismatch.
  if (!condition.IsLogic()) {
    throw HostError(ErrorKind::TypeMismatch, std::string("logic required, got ") + ValType(condition),
                    "IIF", {condition});
  }
  // Both branch values are already evaluated when this runs, so this only selects one. The third
  // argument is optional by the registration and is asked for only when the condition is FALSE.
  return condition.AsLogic() ? Arg(args, 1) : Arg(args, 2);
}

Usual EmptyFn(Args args) { return Usual(Empty(Arg(args, 0))); }
Usual ValTypeFn(Args args) { return Usual(ValType(Arg(args, 0))); }
Usual IsNilFn(Args args) { return Usual(Arg(args, 0).IsNil()); }
// The first argument is what gets evaluated, and the rest go on as its own arguments. subspan(1)
// needs at least one argument, which is why EVAL is registered with a minimum of 1.
Usual EvalFn(Args args) { return EvalArgs(Arg(args, 0), args.subspan(1)); }
Usual ALenFn(Args args) { return Usual(ArrayArg(args, 0, "ALEN")->Size()); }
Usual ACloneFn(Args args) { return Usual(AClone(ArrayArg(args, 0, "ACLONE"))); }

Usual String2SymbolFn(Args args) {
  const Usual& v = Arg(args, 0);
  // Unlike NameArg, this takes texts only: a value that is already a symbol raises a type
  // mismatch.
  if (!v.IsString()) {
    throw HostError(ErrorKind::TypeMismatch, std::string("text required, got ") + ValType(v),
                    "STRING2SYMBOL", {v});
  }
  return Usual(String2Symbol(v.AsText()));
}

Usual Symbol2StringFn(Args args) { return Usual(Symbol2String(Arg(args, 0).AsSymbol())); }

// The text handed to NameArg is the operation named in the error when the second argument is
// neither a symbol nor a text. It should match the registered name, so that the error points to
// the function called.
Usual IsMethodFn(Args args) { return Usual(IsMethod(Arg(args, 0), NameArg(args, 1, "ISMETHOD"))); }
Usual IsAccessFn(Args args) { return Usual(IsAccess(Arg(args, 0), NameArg(args, 1, "ISACCESS"))); }
Usual IsAssignFn(Args args) { return Usual(IsAssign(Arg(args, 0), NameArg(args, 1, "ISASSIGN"))); }

Usual IsInstanceOfFn(Args args) {
  return Usual(IsInstanceOf(Arg(args, 0), NameArg(args, 1, "ISINSTANCEOF")));
}

Usual ClassNameFn(Args args) {
  const Usual& v = Arg(args, 0);
  // The object is dereferenced below, so a null object has to be refused along with values of
  // other types.
  if (!v.IsObject() || v.IsNullObject()) {
    throw HostError(ErrorKind::TypeMismatch, std::string("object required, got ") + ValType(v),
                    "CLASSNAME", {v});
  }
  return Usual(ClassName(*v.AsObject()));
}

Usual IVarGetFn(Args args) { return IVarGet(Arg(args, 0), NameArg(args, 1, "IVARGET")); }

Usual IVarPutFn(Args args) {
  // The answer of IVarPut is passed on, so the call has a value within an expression.
  return IVarPut(Arg(args, 0), NameArg(args, 1, "IVARPUT"), Arg(args, 2));
}

Usual SendFn(Args args) {
  // The receiver and the method name take the first two places, and everything after them is
  // passed to the method. The minimum of 2 in the registration keeps subspan(2) within the
  // arguments.
  return SendArgs(Arg(args, 0), NameArg(args, 1, "SEND"), args.subspan(2));
}

void Register(const char* name, int minArgs, int maxArgs, bool pure, NativeFunction fn) {
  RegisterFunction({String2Symbol(name), minArgs, maxArgs, pure, fn});
}

}  // namespace

// A maximum of -1 sets no upper limit, as EVAL and SEND need for the arguments they forward. The
// pure flag is for functions whose answer rests on their arguments alone. EVAL and SEND run other
// code and IVARPUT changes an object, so they must stay without it.
void RegisterCoreFunctions() {
  Register("IIF", 2, 3, true, &IifFn);
  // IF is a second name for the same function, so its type mismatch also names IIF as the
  // operation.
  Register("IF", 2, 3, true, &IifFn);
  Register("EMPTY", 1, 1, true, &EmptyFn);
  Register("VALTYPE", 1, 1, true, &ValTypeFn);
  Register("ISNIL", 1, 1, true, &IsNilFn);
  Register("EVAL", 1, -1, false, &EvalFn);
  Register("ALEN", 1, 1, false, &ALenFn);
  Register("ACLONE", 1, 1, false, &ACloneFn);
  Register("STRING2SYMBOL", 1, 1, true, &String2SymbolFn);
  Register("SYMBOL2STRING", 1, 1, true, &Symbol2StringFn);
  Register("ISMETHOD", 2, 2, false, &IsMethodFn);
  Register("ISACCESS", 2, 2, false, &IsAccessFn);
  Register("ISASSIGN", 2, 2, false, &IsAssignFn);
  Register("ISINSTANCEOF", 2, 2, false, &IsInstanceOfFn);
  Register("CLASSNAME", 1, 1, false, &ClassNameFn);
  Register("IVARGET", 2, 2, false, &IVarGetFn);
  Register("IVARPUT", 3, 3, false, &IVarPutFn);
  Register("SEND", 2, -1, false, &SendFn);
}

}  // namespace tabrix
