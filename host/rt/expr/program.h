// program.h: Program, the flat postfix code of one compiled block, and its instruction set.
#pragma once

#include <cstdint>
#include <vector>

#include "host/rt/function_registry.h"
#include "host/rt/ref.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// Each instruction pops its operands from the value stack and pushes its result; a and b are
// its operands, as noted.
enum class Op : uint8_t {
  Const,        // push constants[a]
  Nil,          // push NIL
  LoadLocal,    // push parameter a of this block
  StoreLocal,   // parameter a := top (the value stays)
  LoadOuter,    // push parameter b of the block a levels out
  StoreOuter,   // that parameter := top (the value stays)
  LoadField,    // push field symbols[b] of work area symbols[a] (null symbol: the current one)
  StoreField,   // that field := top (the value stays)
  Call,         // functions[a] with the top b values as arguments
  Send,         // method symbols[a] of the object below the top b values, with those arguments
  IVarGet,      // member symbols[a] of the top
  LocalIVarGet, // member symbols[b] of parameter a (LoadLocal a, IVarGet b in one step)
  IVarPut,      // object, value -> member symbols[a] of object := value; push value
  Index,        // array, index -> array[index]
  StoreIndex,   // array, index, value -> array[index] := value; push value
  MakeArray,    // the top b values -> a new array of them
  MakeBlock,    // push a block running children[a], seeing this block's parameters
  Pop,          // drop the top
  Jump,         // continue at a
  JumpIfFalse,  // pop a logic; continue at a when it is FALSE
  AndJump,      // a logic FALSE stays and continues at a; TRUE is popped
  OrJump,       // a logic TRUE stays and continues at a; FALSE is popped
  CheckLogic,   // the top must be a logic (b: 0 for .AND., 1 for .OR.)
  Negate, Plus, Not,
  Add, Subtract, Multiply, Divide, Modulo, Power,
  Equal, ExactEqual, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains,
};

struct Instruction {
  Op op;
  int32_t a = 0;
  int32_t b = 0;
};

// Immutable once compiled; shared by every block made from it (copies, and each evaluation of a
// nested block literal).
struct Program final : RefCounted {
  std::vector<Instruction> code;
  std::vector<Usual> constants;                 // scalars and texts only: never mutable values
  std::vector<Symbol> symbols;
  std::vector<const FunctionEntry*> functions;  // registry entries live for the process
  std::vector<Ref<Program>> children;           // nested block literals
  int pcount = 0;
  int maxDepth = 0;        // the most values on the stack at once
  bool captured = false;   // nested blocks see its parameters: they live in a shared frame
  bool assigns = false;    // it assigns its own parameters
  bool usesOuter = false;  // it reads or writes parameters of enclosing blocks
};

}  // namespace tabrix
