// evaluator.cpp: the instruction loop, its value stack, parameter storage and evaluation limits.
#include "host/rt/expr/evaluator.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "host/rt/array.h"
#include "host/rt/compare.h"
#include "host/rt/expr/compiled_block.h"
#include "host/rt/expr/evaluation_budget.h"
#include "host/rt/expr/field_access.h"
#include "host/rt/expr/operators.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"

namespace tabrix {
namespace {

// Runs a compiled Program as a stack machine: operands are pushed, operators replace them with
// their result, and what is on top at the end is the block's value. Run first passes the nesting
// guard, then settles where the parameters live, then loops over the instructions, charging each
// one to the budget that was current when the run began. Both limits rest on the two thread-local
// variables, so evaluations on different threads do not count against each other. Faults leave as
// exceptions, and the destructors of the stack, the parameter copy and the guard undo what the run
// had set up.
thread_local EvaluationBudget* t_budget = nullptr;
thread_local int t_depth = 0;

// Counts nested evaluations on this thread: a block that evaluates itself through EVAL ends
// with a HostError instead of exhausting the C++ stack.
class DepthGuard {
 public:
  DepthGuard() {
    // The test comes before the increment: a constructor that throws never gets its destructor
    // run, so a refused evaluation leaves the count as it was. With 200 evaluations live, the
    // 201st is refused.
    if (t_depth >= Evaluator::kMaxEvaluationDepth) {
      throw HostError(ErrorKind::Argument, "code blocks nested too deeply", "EVAL");
    }
    ++t_depth;
  }
  ~DepthGuard() { --t_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// The operand stack, sized by the compiler's count of the deepest point: no growth and no
// allocation for the usual small programs.
class ValueStack {
 public:
  explicit ValueStack(int capacity) {
    Usual* base = reinterpret_cast<Usual*>(inline_);
    // Up to 16 values stay in the inline buffer; a capacity of 17 takes one heap block. Either way
    // the storage is raw bytes, and only the slots below top_ hold live values.
    if (capacity > kInline) {
      heap_.reset(new std::byte[sizeof(Usual) * static_cast<std::size_t>(capacity)]);
      base = reinterpret_cast<Usual*>(heap_.get());
    }
    base_ = top_ = base;
    limit_ = base + capacity;
  }
  // Destroys whatever an instruction that threw left behind, so operands are released on that way
  // out too.
  ~ValueStack() { Drop(static_cast<std::size_t>(top_ - base_)); }
  ValueStack(const ValueStack&) = delete;
  ValueStack& operator=(const ValueStack&) = delete;

  void Push(Usual v) {
    // Only this assert checks the capacity, so the program's maxDepth has to cover its deepest
    // point.
    assert(top_ < limit_);
    new (top_) Usual(std::move(v));
    ++top_;
  }
  Usual Pop() {
    Usual v(std::move(top_[-1]));
    Drop(1);
    return v;
  }
  void Drop(std::size_t n) noexcept {
    // Steps down before destroying, because top_ points one past the last live value.
    for (; n > 0; --n) (--top_)->~Usual();
  }
  // 1: the top, 2: the one below it, ...
  Usual& At(std::size_t i) noexcept { return top_[-static_cast<std::ptrdiff_t>(i)]; }
  Usual* Top() noexcept { return top_; }
  bool Empty() const noexcept { return top_ == base_; }

 private:
  static constexpr int kInline = 16;
  alignas(Usual) std::byte inline_[sizeof(Usual) * kInline];
  std::unique_ptr<std::byte[]> heap_;
  Usual* base_;
  Usual* top_;
  Usual* limit_;
};

[[noreturn]] void NoField(Symbol alias, Symbol field, const char* operation) {
  std::string name = alias.IsNull() ? field.Name() : alias.Name() + "->" + field.Name();
  throw HostError(ErrorKind::NoVariable, name, operation, {Usual(field)});
}

[[noreturn]] void LogicRequired(const Usual& v, const char* operation) {
  throw HostError(ErrorKind::TypeMismatch, std::string("logic required, got ") + ValType(v),
                  operation, {v});
}

// The 1-based element of array that index names; raises HostError for a value that is no array
// (type mismatch), a null array or an index outside it (bound error).
std::size_t Element(const Usual& array, const Usual& index) {
  if (!array.IsArray()) {
    throw HostError(ErrorKind::TypeMismatch, std::string("array required, got ") + ValType(array),
                    "[]", {array, index});
  }
  if (!index.IsNumeric()) {
    throw HostError(ErrorKind::TypeMismatch, std::string("numeric index required, got ") +
                    ValType(index), "[]", {array, index});
  }
  const int32_t i = index.AsLong();
  // A null array counts as size 0, so every index fails the test below. For an array of three, 0
  // and 4 are refused with "outside 1..3".
  const std::size_t size = array.IsNullArray() ? 0 : array.AsArray()->Size();
  if (i < 1 || static_cast<std::size_t>(i) > size) {
    throw HostError(ErrorKind::Bound, "index " + std::to_string(i) + " outside 1.." +
                    std::to_string(size), "[]", {array, index});
  }
  return static_cast<std::size_t>(i);
}

Frame* Outer(Frame* env, int32_t depth) noexcept {
  // Depth 1 is env itself, and each further level follows one parent link: depth 3 takes two
  // steps. The chain must be at least that long, as no link is tested for null.
  for (int32_t d = 1; d < depth; ++d) env = env->parent.get();
  return env;
}

// The operator is a template argument, so each case calls it directly.
// The result replaces the left operand in place.
template <Usual (*Operator)(const Usual&, const Usual&)>
void Binary(ValueStack& stack) {
  Usual& left = stack.At(2);
  // The right operand stays on the stack until the operator has returned, since the operator reads
  // it by reference. If the operator throws, both operands are still there for the stack's
  // destructor.
  left = Operator(left, stack.At(1));
  stack.Drop(1);
}

template <bool (*Operator)(const Usual&, const Usual&)>
void Relation(ValueStack& stack) {
  Usual& left = stack.At(2);
  left = Usual(Operator(left, stack.At(1)));
  stack.Drop(1);
}

template <Usual (*Operator)(const Usual&)>
void Unary(ValueStack& stack) {
  Usual& operand = stack.At(1);
  operand = Operator(operand);
}

// A private copy of the parameters, for a block that assigns them or was given fewer arguments
// than it declares; the usual few live inline.
class ParamCopy {
 public:
  ParamCopy(Args args, std::size_t n) : n_(n) {
    Usual* slots = reinterpret_cast<Usual*>(inline_);
    if (n > kInline) {
      heap_.reset(new std::byte[sizeof(Usual) * n]);
      slots = reinterpret_cast<Usual*>(heap_.get());
    }
    // Every one of the n slots is constructed, with NIL where no argument was given, so the
    // destructor can destroy all n without further bookkeeping. Arguments beyond n are not copied.
    for (std::size_t i = 0; i < n; ++i) new (slots + i) Usual(i < args.size() ? args[i] : Usual());
    slots_ = slots;
  }
  ~ParamCopy() {
    for (std::size_t i = 0; i < n_; ++i) slots_[i].~Usual();
  }
  ParamCopy(const ParamCopy&) = delete;
  ParamCopy& operator=(const ParamCopy&) = delete;

  Usual* Slots() noexcept { return slots_; }

 private:
  static constexpr std::size_t kInline = 8;
  alignas(Usual) std::byte inline_[sizeof(Usual) * kInline];
  std::unique_ptr<std::byte[]> heap_;
  std::size_t n_;
  Usual* slots_;
};

}  // namespace

// The previous budget is remembered here and put back by the destructor, so budgets must end in
// the reverse order of their creation, as local variables do. Steps run under an inner budget are
// not taken from the outer one.
EvaluationBudget::EvaluationBudget(std::uint64_t steps) noexcept
    : remaining_(steps), previous_(t_budget) {
  t_budget = this;
}

EvaluationBudget::~EvaluationBudget() { t_budget = previous_; }

Usual Evaluator::Run(const Program& p, Args args, Frame* env) {
  DepthGuard guard;
  // Read once for the whole run. Nested runs that find the same budget count down the same object,
  // while a budget opened by a called function applies to the evaluations it starts and not to
  // this loop.
  EvaluationBudget* const budget = t_budget;

  // Parameters: in a shared frame when nested blocks see them; read in place from args when
  // the block never assigns them; else in a private copy.
  const std::size_t n = static_cast<std::size_t>(p.pcount);
  Ref<Frame> frame;
  std::optional<ParamCopy> copy;
  Usual* params = nullptr;
  if (p.captured) {
    // The frame is reference counted because a block made here may outlive this run and still read
    // the parameters. Since params points into the frame's slots, an assignment by either block is
    // seen by the other. Slots without an argument keep their default value.
    frame = MakeRef<Frame>(Ref<Frame>(env), n);
    for (std::size_t i = 0; i < n && i < args.size(); ++i) frame->slots[i] = args[i];
    params = frame->slots.data();
  } else if (!p.assigns && args.size() >= n) {
    params = const_cast<Usual*>(args.data());  // only read: the block has no StoreLocal
  } else {
    params = copy.emplace(args, n).Slots();
  }

  ValueStack stack(p.maxDepth);
  const Instruction* const code = p.code.data();
  const Instruction* const end = code + p.code.size();
  for (const Instruction* ip = code; ip != end; ++ip) {
    if (budget) {
      // Tested before the instruction runs: with a budget of 3, three instructions run and a
      // fourth raises the error, while a program of exactly three finishes.
      if (budget->remaining_ == 0) {
        throw HostError(ErrorKind::Argument, "evaluation step budget exhausted", "EVAL");
      }
      --budget->remaining_;
    }
    const Instruction& in = *ip;
    switch (in.op) {
      case Op::Const: stack.Push(p.constants[in.a]); break;
      case Op::Nil: stack.Push(Usual()); break;
      case Op::LoadLocal: stack.Push(params[in.a]); break;
      // The value is copied and stays on the stack, because an assignment is itself an expression
      // with a value. The other store instructions also leave one value behind.
      case Op::StoreLocal: params[in.a] = stack.At(1); break;
      case Op::LoadOuter: stack.Push(Outer(env, in.a)->slots[in.b]); break;
      case Op::StoreOuter: Outer(env, in.a)->slots[in.b] = stack.At(1); break;
      case Op::LoadField: {
        Usual v;
        if (!ReadField(p.symbols[in.a], p.symbols[in.b], v)) {
          NoField(p.symbols[in.a], p.symbols[in.b], "FIELDGET");
        }
        stack.Push(std::move(v));
        break;
      }
      case Op::StoreField:
        if (!WriteField(p.symbols[in.a], p.symbols[in.b], stack.At(1))) {
          NoField(p.symbols[in.a], p.symbols[in.b], "FIELDPUT");
        }
        break;
      case Op::Call: {
        const std::size_t argc = static_cast<std::size_t>(in.b);
        // The arguments are passed as a view of the stack slots, with the first one deepest. They
        // may be dropped only after the call has returned; a nested evaluation has its own stack
        // and does not move them.
        Usual result = p.functions[in.a]->fn(Args(stack.Top() - argc, argc));
        stack.Drop(argc);
        stack.Push(std::move(result));
        break;
      }
      case Op::Send: {
        const std::size_t argc = static_cast<std::size_t>(in.b);
        Usual* first = stack.Top() - argc;
        // The receiver lies just below the first argument, which is why argc + 1 values are
        // dropped afterwards.
        Usual result = SendArgs(first[-1], p.symbols[in.a], Args(first, argc));
        stack.Drop(argc + 1);
        stack.Push(std::move(result));
        break;
      }
      case Op::IVarGet: {
        Usual& object = stack.At(1);
        object = IVarGet(object, p.symbols[in.a]);
        break;
      }
      case Op::LocalIVarGet: stack.Push(IVarGet(params[in.a], p.symbols[in.b])); break;
      case Op::IVarPut: {
        Usual result = IVarPut(stack.At(2), p.symbols[in.a], stack.At(1));
        stack.Drop(2);
        stack.Push(std::move(result));
        break;
      }
      case Op::Index: {
        Usual& array = stack.At(2);
        array = array.AsArray()->Get(Element(array, stack.At(1)));
        stack.Drop(1);
        break;
      }
      case Op::StoreIndex: {
        // The index is checked before the array is touched. The stack holds array, index and
        // value, with the value on top.
        const std::size_t i = Element(stack.At(3), stack.At(2));
        stack.At(3).AsArray()->Put(i, stack.At(1));
        // The value is taken off first so that the array and the index below it can go; it then
        // returns as the result, turning three slots into one.
        Usual value = stack.Pop();
        stack.Drop(2);
        stack.Push(std::move(value));
        break;
      }
      case Op::MakeArray: {
        const std::size_t count = static_cast<std::size_t>(in.b);
        Ref<Array> array = MakeRef<Array>(count);
        Usual* first = stack.Top() - count;
        // The first element pushed becomes element 1. The moved-from slots are still live objects,
        // so Drop must destroy them all the same.
        for (std::size_t i = 0; i < count; ++i) array->Put(i + 1, std::move(first[i]));
        stack.Drop(count);
        stack.Push(Usual(std::move(array)));
        break;
      }
      case Op::MakeBlock: {
        const Ref<Program>& child = p.children[in.a];
        // Only a child that refers to outer parameters gets the frame; another one would
        // needlessly keep these parameters alive.
        stack.Push(Usual(MakeRef<CompiledBlock>(child, child->usesOuter ? frame : Ref<Frame>())));
        break;
      }
      case Op::Pop: stack.Drop(1); break;
      // The loop's ++ip still follows, so the target is set one short: for target 7, ip becomes 6
      // and then 7.
      case Op::Jump: ip = code + in.a - 1; break;
      case Op::JumpIfFalse: {
        const Usual condition = stack.Pop();
        if (!condition.IsLogic()) LogicRequired(condition, "IIF");
        if (!condition.AsLogic()) ip = code + in.a - 1;
        break;
      }
      case Op::AndJump:
      case Op::OrJump: {
        const Usual& top = stack.At(1);
        const bool isAnd = in.op == Op::AndJump;
        if (!top.IsLogic()) LogicRequired(top, isAnd ? ".AND." : ".OR.");
        // .AND. jumps on false and .OR. on true, keeping that value as the result. Otherwise the
        // left operand is dropped and the right one, evaluated next, takes its place.
        if (top.AsLogic() != isAnd) {
          ip = code + in.a - 1;  // the value decides: it stays as the result
        } else {
          stack.Drop(1);
        }
        break;
      }
      case Op::CheckLogic:
        // Checks without popping, so that a logic value remains as the result; b only selects the
        // operator's name for the error.
        if (!stack.At(1).IsLogic()) LogicRequired(stack.At(1), in.b == 0 ? ".AND." : ".OR.");
        break;
      case Op::Negate: Unary<Negate>(stack); break;
      case Op::Plus: Unary<UnaryPlus>(stack); break;
      case Op::Not: Unary<Not>(stack); break;
      case Op::Add: Binary<Add>(stack); break;
      case Op::Subtract: Binary<Subtract>(stack); break;
      case Op::Multiply: Binary<Multiply>(stack); break;
      case Op::Divide: Binary<Divide>(stack); break;
      case Op::Modulo: Binary<Modulo>(stack); break;
      case Op::Power: Binary<Power>(stack); break;
      case Op::Equal: Relation<Equals>(stack); break;
      case Op::ExactEqual: Relation<ExactEquals>(stack); break;
      case Op::NotEqual: Relation<NotEquals>(stack); break;
      case Op::Less: Relation<Less>(stack); break;
      case Op::LessEqual: Relation<LessEqual>(stack); break;
      case Op::Greater: Relation<Greater>(stack); break;
      case Op::GreaterEqual: Relation<GreaterEqual>(stack); break;
      case Op::Contains: Relation<Contains>(stack); break;
    }
  }
  // A program that leaves nothing on the stack answers NIL.
  return stack.Empty() ? Usual() : stack.Pop();
}

}  // namespace tabrix
