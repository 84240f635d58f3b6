// function_registry.h: the registry of functions that compiled expressions can call by name.
#pragma once

#include <string_view>

#include "host/rt/codeblock.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// A function callable from an expression: it receives exactly the arguments of the call.
using NativeFunction = Usual (*)(Args args);

struct FunctionEntry {
  Symbol name;         // upper case, as every symbol
  int minArgs = 0;     // fewer arguments: a compile error
  int maxArgs = 0;     // -1: any number; more arguments: a compile error
  bool pure = false;   // same arguments, same answer, no side effect
  NativeFunction fn = nullptr;
};

// Registers a function; registering a name twice raises HostError (argument error).
void RegisterFunction(const FunctionEntry& entry);

// The function of that name, or nullptr. The run time's built-in functions are registered before
// the first look-up answers.
const FunctionEntry* FindFunction(Symbol name);
const FunctionEntry* FindFunction(std::string_view name);

// Groups of built-in functions, each defined beside the functions it registers; the registry calls
// every one of them once, before its first look-up.
void RegisterStringFunctions();   // strings.cpp
void RegisterNumberFunctions();   // numbers.cpp
void RegisterDateFunctions();     // dates.cpp
void RegisterConvertFunctions();  // convert.cpp: AsString, Str, NTrim, Val, ...
void RegisterTransformFunctions();  // transform.cpp: Transform
void RegisterCoreFunctions();     // core_functions.cpp: IIF/IF, Empty, ValType, ...

}  // namespace tabrix
