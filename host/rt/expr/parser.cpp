// parser.cpp: the operator-precedence parse loop, group handling and code emission.
#include "host/rt/expr/parser.h"

#include <algorithm>
#include <string>

#include "host/rt/expr/compiler.h"
#include "host/rt/function_registry.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Binding strength, loosest first; binary operators of one level associate to the left, := to
// the right. .NOT. binds looser than the comparisons: .NOT. a = b is .NOT. (a = b).
constexpr int kAssignPrec = 1;
constexpr int kOrPrec = 2;
constexpr int kAndPrec = 3;
constexpr int kNotPrec = 4;
constexpr int kComparePrec = 5;
constexpr int kAddPrec = 6;
constexpr int kMultiplyPrec = 7;
constexpr int kPowerPrec = 8;
// A sign binds tighter than the power operator, so a waiting sign is emitted before the power is
// pushed: -a to the power b is (-a) to the power b. Power itself associates to the left like the
// other binary levels.
constexpr int kSignPrec = 9;

bool IsNamePart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Parameter names for ParseBody come from the caller and not through the lexer, so their form is
// checked here: not empty, ASCII letters, digits and underscores, and no leading digit.
bool IsValidName(std::string_view name) {
  return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
         std::all_of(name.begin(), name.end(), IsNamePart);
}

// Names the parser treats apart, interned once.
struct Keywords {
  Symbol iif = Symbol::Intern("IIF");
  Symbol if_ = Symbol::Intern("IF");
  Symbol field = Symbol::Intern("FIELD");
  Symbol nil = Symbol::Intern("NIL");
};

// Interned on first use, so nothing depends on the initialization order of statics in other
// translation units.
const Keywords& Words() {
  static const Keywords words;
  return words;
}

// The store that writes what load read, with how much less the store pops from the stack.
bool StoreFor(const Instruction& load, Instruction& store, int& kept) {
  // The copy carries operands a and b over to the store. kept is the correction of the stack depth
  // when the load is taken back: a parameter load had pushed one value (-1), a member get had
  // swapped the object for its member (0), an index had turned two values into one (+1).
  store = load;
  switch (load.op) {
    case Op::LoadLocal: store.op = Op::StoreLocal; kept = -1; return true;
    case Op::LoadOuter: store.op = Op::StoreOuter; kept = -1; return true;
    case Op::LoadField: store.op = Op::StoreField; kept = -1; return true;
    case Op::IVarGet: store.op = Op::IVarPut; kept = 0; return true;  // the object stays
    // The fused load holds the parameter in a and the member in b, but IVarPut wants the member in
    // a, so this store is built afresh instead of copied.
    case Op::LocalIVarGet: store = {Op::IVarPut, load.b, 0}; kept = 0; return true;
    case Op::Index: store.op = Op::StoreIndex; kept = 1; return true;  // array and index stay
    default: return false;
  }
}

// How a store changes the stack: it consumes its target's operands and leaves the value.
int StoreEffect(Op op) {
  switch (op) {
    case Op::IVarPut: return -1;
    case Op::StoreIndex: return -2;
    default: return 0;
  }
}

}  // namespace

Ref<Program> Parser::ParseBlock(std::string_view text) {
  Parser parser(text);
  if (text.size() > kMaxExpressionLength) {
    ThrowCompileError(CompileErrorCode::TooLong, kMaxExpressionLength, {});
  }
  Token brace = parser.lexer_.Next();
  // The pipe is only peeked at; OpenBlock reads it.
  if (brace.kind != TokenKind::LBrace || parser.lexer_.Peek().kind != TokenKind::Pipe) {
    Fail(CompileErrorCode::BlockExpected, brace);
  }
  parser.OpenBlock(brace);
  return parser.Run();
}

Ref<Program> Parser::ParseBody(std::string_view text, std::span<const std::string_view> params) {
  Parser parser(text);
  if (text.size() > kMaxExpressionLength) {
    ThrowCompileError(CompileErrorCode::TooLong, kMaxExpressionLength, {});
  }
  std::vector<Symbol> names;
  for (std::string_view p : params) {
    Symbol s = Symbol::Intern(p);
    // NIL is refused because Name answers the constant before it looks for parameters, so such a
    // parameter could never be read. Duplicates are compared as symbols, and a linear search is
    // enough for a parameter list.
    if (!IsValidName(p) || s == Words().nil ||
        std::find(names.begin(), names.end(), s) != names.end()) {
      throw HostError(ErrorKind::Argument, "bad parameter name '" + std::string(p) + "'",
                      "COMPILE", {Usual(p)});
    }
    names.push_back(s);
  }
  parser.PushBuilder(std::move(names));
  // This bottom group is closed only by the end of the text; a closing bracket that reaches it
  // fails in Close.
  parser.groups_.push_back({GroupKind::Body, 0, 0});
  return parser.Run();
}

// Alternates between two states, operand expected and operand complete, until result_ is set. The
// end of the text either sets result_ or raises an error in both states, so the loop cannot run
// past it.
Ref<Program> Parser::Run() {
  bool expectOperand = true;
  while (!result_) {
    const Token t = lexer_.Next();
    // Operand answers "complete" while AfterOperand answers "expected", hence the negation of only
    // one of them.
    expectOperand = expectOperand ? !Operand(t) : AfterOperand(t);
  }
  return result_;
}

bool Parser::Operand(const Token& t) {
  switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::Logic: Emit(Op::Const, Constant(t.value), 0, 1); return true;
    case TokenKind::Text: Emit(Op::Const, Constant(Usual(t.text)), 0, 1); return true;
    case TokenKind::Name: return Name(t);
    case TokenKind::Hash: {
      const Token& name = lexer_.Peek();
      // The name must touch the sign: #ABC is a symbol constant, # ABC is an error here. After a
      // complete operand the same token means "not equal" and spaces do not matter.
      if (name.kind != TokenKind::Name || name.pos != t.pos + 1) {
        Fail(CompileErrorCode::NameExpected, t);
      }
      Emit(Op::Const, Constant(Usual(Symbol::Intern(lexer_.Next().text))), 0, 1);
      return true;
    }
    // Prefix operators are pushed without a Reduce, since they have no left operand and whatever
    // waits below still lacks its right one. 2 * -3 becomes Const 2, Const 3, Negate, Multiply.
    case TokenKind::Minus: ops_.push_back({Op::Negate, kSignPrec, 0, {}, true}); return false;
    case TokenKind::Plus: ops_.push_back({Op::Plus, kSignPrec, 0, {}, true}); return false;
    case TokenKind::Not: ops_.push_back({Op::Not, kNotPrec, 0, {}, true}); return false;
    case TokenKind::LParen: OpenGroup(GroupKind::Paren, t); return false;
    case TokenKind::LBrace:
      if (lexer_.Peek().kind == TokenKind::Pipe) {
        OpenBlock(t);
      } else {
        OpenGroup(GroupKind::Array, t);
      }
      return false;
    case TokenKind::Comma: {
      Group& g = groups_.back();
      const bool list = g.kind == GroupKind::Call || g.kind == GroupKind::Iif ||
                        g.kind == GroupKind::SendCall || g.kind == GroupKind::Array;
      // Operators above opBase mean that one still lacks its right operand, as in F(1 + , 2), so
      // the gap is not an empty argument.
      if (!list || ops_.size() != g.opBase) Fail(CompileErrorCode::UnexpectedToken, t);
      Emit(Op::Nil, 0, 0, 1);  // an empty argument or element is NIL
      Comma();
      return false;
    }
    case TokenKind::RParen:
    case TokenKind::RBrace: {
      Group& g = groups_.back();
      if (!CanBeEmpty(g)) Fail(CompileErrorCode::UnexpectedToken, t);
      // F() passes no argument because no comma was read; F(1,) passes two, 1 and NIL. An empty
      // block also needs a NIL, as its code must leave a value.
      const bool element = g.comma;  // after a comma the empty last element is NIL
      if (element || g.kind == GroupKind::Block) Emit(Op::Nil, 0, 0, 1);
      Close(t, element || g.kind == GroupKind::Block);
      return true;
    }
    case TokenKind::End: {
      const Group& g = groups_.back();
      if (g.kind != GroupKind::Body || g.count != 0 || ops_.size() != g.opBase) {
        Fail(CompileErrorCode::UnexpectedEnd, t);
      }
      Emit(Op::Nil, 0, 0, 1);  // an empty body answers NIL
      result_ = Current().program;
      return true;
    }
    default: Fail(CompileErrorCode::UnexpectedToken, t);
  }
}

// An empty list closes: "F()", "F(1,)", "{}", "{1,}" and the empty block "{|| }".
bool Parser::CanBeEmpty(const Group& g) const {
  // A waiting operator, as in F(1 + ), rules out an empty ending.
  if (ops_.size() != g.opBase) return false;
  switch (g.kind) {
    case GroupKind::Call:
    case GroupKind::Iif:
    case GroupKind::SendCall:
    case GroupKind::Array: return true;
    // Unlike an argument list, a block body must have an expression after a comma: {|| 1,} is an
    // error.
    case GroupKind::Block: return g.count == 0;
    default: return false;
  }
}

bool Parser::AfterOperand(const Token& t) {
  switch (t.kind) {
    case TokenKind::Plus: BinaryOperator(Op::Add, kAddPrec); return true;
    case TokenKind::Minus: BinaryOperator(Op::Subtract, kAddPrec); return true;
    case TokenKind::Star: BinaryOperator(Op::Multiply, kMultiplyPrec); return true;
    case TokenKind::Slash: BinaryOperator(Op::Divide, kMultiplyPrec); return true;
    case TokenKind::Percent: BinaryOperator(Op::Modulo, kMultiplyPrec); return true;
    case TokenKind::Power: BinaryOperator(Op::Power, kPowerPrec); return true;
    case TokenKind::Equal: BinaryOperator(Op::Equal, kComparePrec); return true;
    case TokenKind::ExactEqual: BinaryOperator(Op::ExactEqual, kComparePrec); return true;
    case TokenKind::NotEqual:
    case TokenKind::Hash: BinaryOperator(Op::NotEqual, kComparePrec); return true;
    case TokenKind::Less: BinaryOperator(Op::Less, kComparePrec); return true;
    case TokenKind::LessEqual: BinaryOperator(Op::LessEqual, kComparePrec); return true;
    case TokenKind::Greater: BinaryOperator(Op::Greater, kComparePrec); return true;
    case TokenKind::GreaterEqual: BinaryOperator(Op::GreaterEqual, kComparePrec); return true;
    case TokenKind::Dollar: BinaryOperator(Op::Contains, kComparePrec); return true;
    case TokenKind::And: BinaryOperator(Op::AndJump, kAndPrec); return true;
    case TokenKind::Or: BinaryOperator(Op::OrJump, kOrPrec); return true;
    case TokenKind::Assign: AssignOperator(t); return true;
    // A postfix step applies to the operand just completed, so it calls no Reduce: in -a:b the
    // Negate keeps waiting and applies to the member. Indexing works the same way.
    case TokenKind::Colon: {
      const Token name = lexer_.Next();
      if (name.kind != TokenKind::Name) Fail(CompileErrorCode::NameExpected, name);
      const int32_t member = SymbolIndex(Symbol::Intern(name.text));
      if (lexer_.Peek().kind == TokenKind::LParen) {
        lexer_.Next();
        OpenGroup(GroupKind::SendCall, name);
        groups_.back().target = member;
        return true;
      }
      Builder& b = Current();
      std::vector<Instruction>& code = b.program->code;
      // lastLoad must confirm the LoadLocal: after (a) or IIF(c, a, b) the last instruction may
      // still be one, but it must not be rewritten.
      if (b.lastLoad >= 0 && static_cast<std::size_t>(b.lastLoad) + 1 == code.size() &&
          code.back().op == Op::LoadLocal) {
        // param:NAME, the usual column expression, reads the member without copying param.
        code.back() = {Op::LocalIVarGet, code.back().a, member};
        return false;  // still the last load: assignable
      }
      // Emit clears lastLoad, so it is set from the returned index afterwards. The effect is 0
      // because the member replaces the object.
      b.lastLoad = static_cast<std::ptrdiff_t>(Emit(Op::IVarGet, member, 0, 0));
      return false;
    }
    case TokenKind::LBracket: OpenGroup(GroupKind::Index, t); return true;
    case TokenKind::Comma:
      Reduce(0);
      Comma();
      return true;
    case TokenKind::RParen:
    case TokenKind::RBracket:
    case TokenKind::RBrace:
      Reduce(0);
      Close(t, true);
      return false;
    case TokenKind::End: {
      Reduce(0);
      const Group& g = groups_.back();
      // An unclosed bracket is reported at its opening position, not at the end of the text.
      switch (g.kind) {
        case GroupKind::Body: result_ = Current().program; return false;
        case GroupKind::Index: ThrowCompileError(CompileErrorCode::UnbalancedBracket, g.pos, "[");
        case GroupKind::Array:
        case GroupKind::Block: ThrowCompileError(CompileErrorCode::UnbalancedBrace, g.pos, "{");
        default: ThrowCompileError(CompileErrorCode::UnbalancedParen, g.pos, "(");
      }
    }
    case TokenKind::Number:
    case TokenKind::Text:
    case TokenKind::Logic:
    case TokenKind::Name:
    case TokenKind::LParen:
    case TokenKind::LBrace:
    case TokenKind::Not: Fail(CompileErrorCode::MissingOperator, t);
    default: Fail(CompileErrorCode::UnexpectedToken, t);
  }
}

// A name where an operand is expected: NIL, a call, ALIAS->FIELD, a parameter or a field.
bool Parser::Name(const Token& t) {
  const Symbol name = Symbol::Intern(t.text);
  const Token& next = lexer_.Peek();
  if (next.kind == TokenKind::LParen) {
    lexer_.Next();
    // Tested before the registry, so a registered function of either name is not reached from an
    // expression.
    if (name == Words().iif || name == Words().if_) {
      OpenGroup(GroupKind::Iif, t);
    } else {
      const FunctionEntry* fn = FindFunction(name);
      if (!fn) ThrowCompileError(CompileErrorCode::UnknownFunction, t.pos, t.text, name.Name());
      OpenGroup(GroupKind::Call, t);
      std::vector<const FunctionEntry*>& fns = Current().program->functions;
      // The size before the push is the index of the new entry. Each call gets its own entry, and
      // Close finds it again because blocks nested in the arguments have been closed by then and
      // this builder is current again.
      groups_.back().target = static_cast<int32_t>(fns.size());
      fns.push_back(fn);
    }
    groups_.back().spelling = t.text;
    return false;
  }
  if (next.kind == TokenKind::Arrow) {
    lexer_.Next();
    const Token field = lexer_.Next();
    if (field.kind != TokenKind::Name) Fail(CompileErrorCode::NameExpected, field);
    // FIELD-> stands for the current work area, as a plain name does, but skips the parameters, so
    // it reaches a field that a parameter of the same name hides.
    const Symbol alias = name == Words().field ? Symbol() : name;
    // The two SymbolIndex calls may run in either order; each answers the index of its own entry.
    const std::size_t at = Emit(Op::LoadField, SymbolIndex(alias),
                                SymbolIndex(Symbol::Intern(field.text)), 1);
    Current().lastLoad = static_cast<std::ptrdiff_t>(at);
    return true;
  }
  if (name == Words().nil) {
    Emit(Op::Nil, 0, 0, 1);
    return true;
  }
  EmitLoad(name);
  return true;
}

// A parameter of this block or of an enclosing one, else a field of the current work area.
void Parser::EmitLoad(Symbol name) {
  const std::size_t innermost = builders_.size() - 1;
  // Searches from the innermost block outward, so an inner parameter hides an outer one of the
  // same name. In {|a| {|b| a + b}}, b is LoadLocal 0 and a is LoadOuter with 1 level and slot 0.
  for (std::size_t i = builders_.size(); i-- > 0;) {
    const std::vector<Symbol>& params = builders_[i].params;
    auto it = std::find(params.begin(), params.end(), name);
    if (it == params.end()) continue;
    const auto slot = static_cast<int32_t>(it - params.begin());
    const auto levels = static_cast<int32_t>(innermost - i);
    std::size_t at;
    if (levels == 0) {
      at = Emit(Op::LoadLocal, slot, 0, 1);
    } else {
      // Every block from the owner inward keeps its parameters in a frame that the next one
      // inward is made with.
      for (std::size_t k = i; k < innermost; ++k) builders_[k].program->captured = true;
      // Blocks in between are marked too, even if they never name the parameter: with the owner at
      // 0 and the reader at 2, captured is set on 0 and 1, usesOuter on 1 and 2.
      for (std::size_t k = i + 1; k <= innermost; ++k) builders_[k].program->usesOuter = true;
      at = Emit(Op::LoadOuter, levels, slot, 1);
    }
    Current().lastLoad = static_cast<std::ptrdiff_t>(at);
    return;
  }
  // A name that matches no parameter is not a compile error; it becomes a field load.
  const std::size_t at = Emit(Op::LoadField, SymbolIndex(Symbol()), SymbolIndex(name), 1);
  Current().lastLoad = static_cast<std::ptrdiff_t>(at);
}

void Parser::CheckNesting(const Token& t) {
  // Checked before the push, and the outermost body or block counts as one entry, so up to
  // kMaxExpressionNesting groups fit inside it.
  if (groups_.size() > static_cast<std::size_t>(kMaxExpressionNesting)) {
    Fail(CompileErrorCode::TooDeeplyNested, t);
  }
}

void Parser::OpenGroup(GroupKind kind, const Token& t) {
  CheckNesting(t);
  // The recorded height shields the operators outside: in 2 * (3 + 4) the Multiply lies below
  // opBase, so no Reduce inside the parentheses can emit it.
  groups_.push_back({kind, t.pos, ops_.size()});
}

void Parser::OpenBlock(const Token& brace) {
  CheckNesting(brace);
  lexer_.Next();  // the opening '|'
  std::vector<Symbol> params;
  Token t = lexer_.Next();
  if (t.kind != TokenKind::Pipe) {
    for (;;) {
      if (t.kind != TokenKind::Name || Symbol::Intern(t.text) == Words().nil) {
        Fail(CompileErrorCode::BadParameterList, t);
      }
      const Symbol name = Symbol::Intern(t.text);
      if (std::find(params.begin(), params.end(), name) != params.end()) {
        Fail(CompileErrorCode::DuplicateParameter, t);
      }
      params.push_back(name);
      t = lexer_.Next();
      if (t.kind == TokenKind::Pipe) break;
      if (t.kind != TokenKind::Comma) Fail(CompileErrorCode::BadParameterList, t);
      // After a comma another name must follow, so |a,| is refused at the second pipe.
      t = lexer_.Next();
    }
  }
  PushBuilder(std::move(params));
  groups_.push_back({GroupKind::Block, brace.pos, ops_.size()});
}

void Parser::PushBuilder(std::vector<Symbol> params) {
  Builder b;
  b.program = MakeRef<Program>();
  // Taken before the move below empties params.
  b.program->pcount = static_cast<int>(params.size());
  b.params = std::move(params);
  builders_.push_back(std::move(b));
}

void Parser::CloseBlock() {
  // The program is moved out first, because popping the builder destroys its reference. The popped
  // group is the one Close holds a reference to, so Close must not touch it afterwards.
  Ref<Program> program = std::move(Current().program);
  builders_.pop_back();
  groups_.pop_back();
  if (builders_.empty()) {  // the outermost block of a block literal: nothing may follow
    const Token next = lexer_.Next();
    if (next.kind != TokenKind::End) Fail(CompileErrorCode::TrailingText, next);
    result_ = std::move(program);
    return;
  }
  std::vector<Ref<Program>>& children = Current().program->children;
  const auto index = static_cast<int32_t>(children.size());
  children.push_back(std::move(program));
  Emit(Op::MakeBlock, index, 0, 1);
}

void Parser::BinaryOperator(Op op, int prec) {
  // Emitting waiting operators of equal strength makes them associate to the left: in a - b - c
  // the second minus emits the first Subtract before it is pushed.
  Reduce(prec);
  Pending pending{op, prec};
  if (op == Op::AndJump || op == Op::OrJump) {
    // The jump has to stand between the code of the two sides, so it is emitted now with an open
    // target and only its end waits on ops_.
    pending.patch = Emit(op, 0, 0, -1);  // on the path that goes on, the left value is popped
  }
  ops_.push_back(pending);
}

void Parser::AssignOperator(const Token& t) {
  // Tighter operators on the left are emitted and clear lastLoad, so a + b := 1 is refused. In x
  // := y := 3 both stores wait and come out as Const 3, store y, store x.
  Reduce(kAssignPrec + 1);  // := is right-associative: an earlier := waits
  Builder& b = Current();
  Instruction store;
  int kept = 0;
  if (b.lastLoad < 0 || static_cast<std::size_t>(b.lastLoad) + 1 != Here() ||
      !StoreFor(b.program->code.back(), store, kept)) {
    Fail(CompileErrorCode::NotAssignable, t);
  }
  // A store to an enclosing block's parameter does not count here; the flag covers this block's
  // own parameters only.
  if (store.op == Op::StoreLocal) b.program->assigns = true;
  if (b.program->code.back().op == Op::LocalIVarGet) {
    b.program->code.back() = {Op::LoadLocal, b.program->code.back().a, 0};  // the object stays
  } else {
    b.program->code.pop_back();
  }
  // For a[1] := 5 the depth is 1 after the Index; taking it back gives 2 (array and index), the 5
  // makes 3, and StoreIndex with effect -2 leaves 1.
  b.depth += kept;
  b.lastLoad = -1;
  // The op given here is not emitted: Reduce recognizes an assignment by its precedence and emits
  // the instruction in store.
  Pending pending{Op::StoreLocal, kAssignPrec};
  pending.store = store;
  ops_.push_back(pending);
}

// Emits the operators of the current group whose binding is at least minPrec.
void Parser::Reduce(int minPrec) {
  const std::size_t base = groups_.back().opBase;
  while (ops_.size() > base && ops_.back().prec >= minPrec) {
    const Pending p = ops_.back();
    ops_.pop_back();
    if (p.unary) {
      Emit(p.op, 0, 0, 0);
    } else if (p.prec == kAssignPrec) {
      Emit(p.store.op, p.store.a, p.store.b, StoreEffect(p.store.op));
    } else if (p.op == Op::AndJump || p.op == Op::OrJump) {
      // Traced for a .AND. b: 0 load a, 1 AndJump, 2 load b, 3 CheckLogic, and the jump is patched
      // to 4. A FALSE on the left stays as the result and skips the check, which is for the right
      // value.
      Emit(Op::CheckLogic, 0, p.op == Op::OrJump ? 1 : 0, 0);
      Patch(p.patch);
    } else {
      Emit(p.op, 0, 0, -1);
    }
  }
}

// A comma after a complete element (the group's operators are reduced).
void Parser::Comma() {
  Group& g = groups_.back();
  ++g.count;
  g.comma = true;
  switch (g.kind) {
    case GroupKind::Body:
    case GroupKind::Block:
    case GroupKind::Paren: Emit(Op::Pop, 0, 0, -1); break;  // a list answers its last value
    case GroupKind::Index: Emit(Op::Index, 0, 0, -1); break;  // a[i, j] is a[i][j]
    case GroupKind::Iif:
      // IIF(c, a, b) becomes 0 load c, 1 JumpIfFalse to 4, 2 load a, 3 Jump to 5, 4 load b. patch
      // holds the first jump until the second comma, then the second one.
      if (g.count == 1) {
        g.patch = Emit(Op::JumpIfFalse, 0, 0, -1);
      } else if (g.count == 2) {
        const std::size_t jump = Emit(Op::Jump, 0, 0, 0);
        // Patched after the Jump is emitted, so that a FALSE condition lands on the else branch
        // and not on the Jump that skips it.
        Patch(g.patch);
        g.patch = jump;
        Current().depth -= 1;  // the else branch starts without the then value
      } else {
        ThrowCompileError(CompileErrorCode::WrongArgumentCount, g.pos, g.spelling,
                          Symbol::Intern(g.spelling).Name());
      }
      break;
    case GroupKind::Call:
    case GroupKind::SendCall:
    case GroupKind::Array: break;
  }
}

// A closing token; element tells whether a last element is complete on the stack.
void Parser::Close(const Token& t, bool element) {
  Group& g = groups_.back();
  const bool paren = g.kind == GroupKind::Paren || g.kind == GroupKind::Call ||
                     g.kind == GroupKind::Iif || g.kind == GroupKind::SendCall;
  const bool brace = g.kind == GroupKind::Array || g.kind == GroupKind::Block;
  if (t.kind == TokenKind::RParen && !paren) Fail(CompileErrorCode::UnbalancedParen, t);
  if (t.kind == TokenKind::RBracket && g.kind != GroupKind::Index) {
    Fail(CompileErrorCode::UnbalancedBracket, t);
  }
  if (t.kind == TokenKind::RBrace && !brace) Fail(CompileErrorCode::UnbalancedBrace, t);
  if (element) ++g.count;
  switch (g.kind) {
    // A parenthesized value is no longer a load that may be rewritten: (a) := 1 is refused, and
    // (a):b keeps a separate IVarGet.
    case GroupKind::Paren: Current().lastLoad = -1; break;
    case GroupKind::Call: {
      const FunctionEntry* fn = Current().program->functions[g.target];
      // Arguments left empty between commas count, since each was emitted as NIL. A negative
      // maxArgs means no upper limit.
      if (g.count < fn->minArgs || (fn->maxArgs >= 0 && g.count > fn->maxArgs)) {
        ThrowCompileError(CompileErrorCode::WrongArgumentCount, g.pos, g.spelling, fn->name.Name());
      }
      Emit(Op::Call, g.target, g.count, 1 - g.count);
      break;
    }
    // Send pops the object as well as the arguments and pushes one result, so its effect is one
    // less than that of Call.
    case GroupKind::SendCall: Emit(Op::Send, g.target, g.count, -g.count); break;
    case GroupKind::Iif: FinishIif(g); break;
    case GroupKind::Array: Emit(Op::MakeArray, 0, g.count, 1 - g.count); break;
    case GroupKind::Index:
      // With a[i, j] the comma emitted the first Index; this last one is the element that := may
      // replace.
      Current().lastLoad = static_cast<std::ptrdiff_t>(Emit(Op::Index, 0, 0, -1));
      break;
    case GroupKind::Block: CloseBlock(); return;  // pops the group itself
    case GroupKind::Body: break;  // not reached: a closer never matches the body
  }
  groups_.pop_back();
}

void Parser::FinishIif(const Group& g) {
  if (g.count == 3) {
    Patch(g.patch);  // the jump over the else branch
  } else if (g.count == 2) {  // IIF(c, a): NIL when c is FALSE
    const std::size_t jump = Emit(Op::Jump, 0, 0, 0);
    Patch(g.patch);
    // Only one branch runs, so the value of the first must not be counted when the NIL of the
    // second is pushed; otherwise the depth would end one too high.
    Current().depth -= 1;
    Emit(Op::Nil, 0, 0, 1);
    Patch(jump);
  } else {
    // Reached with no argument or one; a third comma was already refused in Comma.
    ThrowCompileError(CompileErrorCode::WrongArgumentCount, g.pos, g.spelling,
                          Symbol::Intern(g.spelling).Name());
  }
  // In the three-argument form the last instruction may be the load of the else branch. Left
  // assignable, a following :NAME or := would change that branch alone.
  Current().lastLoad = -1;
}

// Keeps the depth by adding the net effect given by the caller, so a wrong effect makes maxDepth
// wrong too. Code that edits instructions in place must correct depth and lastLoad itself.
std::size_t Parser::Emit(Op op, int32_t a, int32_t b, int effect) {
  Builder& builder = Current();
  std::vector<Instruction>& code = builder.program->code;
  code.push_back({op, a, b});
  builder.depth += effect;
  builder.program->maxDepth = std::max(builder.program->maxDepth, builder.depth);
  builder.lastLoad = -1;
  return code.size() - 1;
}

int32_t Parser::Constant(Usual v) {
  std::vector<Usual>& constants = Current().program->constants;
  // Equal constants are not merged; each literal gets its own entry, and SymbolIndex does the same
  // for symbols.
  constants.push_back(std::move(v));
  return static_cast<int32_t>(constants.size() - 1);
}

int32_t Parser::SymbolIndex(Symbol s) {
  std::vector<Symbol>& symbols = Current().program->symbols;
  symbols.push_back(s);
  return static_cast<int32_t>(symbols.size() - 1);
}

}  // namespace tabrix
