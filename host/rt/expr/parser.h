// parser.h: Parser, which turns an expression text into a Program with explicit stacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/rt/expr/compile_error.h"
#include "host/rt/expr/lexer.h"
#include "host/rt/expr/program.h"
#include "host/rt/ref.h"
#include "host/rt/symbol.h"

namespace tabrix {

// An operator-precedence parser: operands are emitted as they are read, operators wait on an
// operator stack until their right operand is complete, and each bracketing construct (group,
// call, index, array literal, block literal) is an entry on a group stack. Nothing recurses on
// the C++ stack, so how deeply a text nests is bounded by kMaxExpressionNesting alone.
// .AND., .OR. and IIF/IF compile to jumps, so only the operands that decide run.
// Compile errors raise HostError (see compiler.h).
class Parser {
 public:
  // The text is one code-block literal "{|params| body}" and nothing else.
  static Ref<Program> ParseBlock(std::string_view text);
  // The text is the body of a block with these parameters.
  static Ref<Program> ParseBody(std::string_view text, std::span<const std::string_view> params);

 private:
  enum class GroupKind { Body, Block, Paren, Call, Iif, SendCall, Array, Index };

  struct Group {
    GroupKind kind;
    std::size_t pos;             // of the opening token (of the name, for a call)
    std::size_t opBase;          // operator stack height when the group opened
    int count = 0;               // completed elements, arguments or list items
    bool comma = false;          // a comma was read
    int32_t target = -1;         // Call: function index; SendCall: symbol index
    std::string_view spelling;   // Call, Iif: the function name as written
    std::size_t patch = 0;       // Iif: the jump to patch next
  };

  struct Pending {  // an operator waiting for its right operand
    Op op;
    int prec;
    std::size_t patch = 0;  // .AND., .OR.: the jump to patch when the right side is complete
    Instruction store{};    // := : the store that replaces the target's load
    bool unary = false;
  };

  struct Builder {  // one block under construction
    Ref<Program> program;
    std::vector<Symbol> params;
    int depth = 0;             // values on the stack at this point of the code
    std::ptrdiff_t lastLoad = -1;  // the last instruction, when it is an assignable load
  };

  explicit Parser(std::string_view text) : lexer_(text) {}

  Ref<Program> Run();
  // A token where an operand is expected: answers whether an operand is now complete.
  bool Operand(const Token& t);
  // A token after a complete operand: answers whether an operand is expected next.
  bool AfterOperand(const Token& t);
  bool Name(const Token& t);
  void OpenBlock(const Token& brace);
  void CloseBlock();
  void OpenGroup(GroupKind kind, const Token& t);
  void CheckNesting(const Token& t);
  void BinaryOperator(Op op, int prec);
  void AssignOperator(const Token& t);
  void Comma();
  void Close(const Token& t, bool element);
  bool CanBeEmpty(const Group& g) const;
  void FinishIif(const Group& g);
  void Reduce(int minPrec);
  void EmitLoad(Symbol name);

  Builder& Current() { return builders_.back(); }
  std::size_t Emit(Op op, int32_t a, int32_t b, int effect);
  std::size_t Here() { return Current().program->code.size(); }
  void Patch(std::size_t at) { Current().program->code[at].a = static_cast<int32_t>(Here()); }
  int32_t Constant(Usual v);
  int32_t SymbolIndex(Symbol s);
  void PushBuilder(std::vector<Symbol> params);
  [[noreturn]] static void Fail(CompileErrorCode code, const Token& t) {
    ThrowCompileError(code, t.pos, t.text);
  }

  Lexer lexer_;
  std::vector<Group> groups_;
  std::vector<Pending> ops_;
  std::vector<Builder> builders_;
  Ref<Program> result_;
};

}  // namespace tabrix
