// tx_code_block.cpp: TXCODEBLOCK and its class table (METHOD EVAL; ACCESS TEXT, BLOCK).
#include "host/txsystem/tx_code_block.h"

#include "host/rt/class_info.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/host_error.h"

namespace tabrix {

// Wraps one code block, handed in ready or compiled from a text, and lets late-bound callers run
// it through EVAL. The constructors fill block_ and, for a text, text_ as well. From serves
// callers that accept several forms and want a wrapper in the end, and EvalArgs hands its
// arguments to the block.
TxCodeBlock::TxCodeBlock(Ref<CodeBlock> block) : block_(std::move(block)) {
  if (!block_) throw HostError(ErrorKind::Argument, "code block required", "TXCODEBLOCK:INIT");
}

// CompileBody reads the member, since the parameter has been moved from by then. This relies on
// text_ being declared before block_ in the class: members are initialized in that order, whatever
// the order written here.
TxCodeBlock::TxCodeBlock(std::string text)
    : text_(std::move(text)), block_(CompileBody(text_, kColumnExpressionParameters)) {}

TxCodeBlock::TxCodeBlock(Args args) { Init(Arg(args, 0), "TXCODEBLOCK:INIT"); }

void TxCodeBlock::Init(const Usual& value, const char* operation) {
  if (value.IsCodeBlock()) {
    block_ = value.AsCodeBlock();
  } else if (value.IsString()) {
    text_ = value.AsText();
    block_ = CompileBody(text_, kColumnExpressionParameters);
  } else {
    throw HostError(ErrorKind::TypeMismatch, "code block or expression text required", operation,
                    {value});
  }
}

Ref<TxCodeBlock> TxCodeBlock::From(const Usual& value, const char* operation) {
  // An object of another class fails the cast and drops out of this branch to the tests below.
  if (value.IsObject() && !value.IsNullObject()) {
    if (Ref<TxCodeBlock> block = DynamicRefCast<TxCodeBlock>(value.AsObject())) return block;
  }
  if (value.IsCodeBlock()) return MakeRef<TxCodeBlock>(value.AsCodeBlock());
  if (value.IsString()) return MakeRef<TxCodeBlock>(std::string(value.AsText()));
  throw HostError(ErrorKind::TypeMismatch, "code block or expression text required", operation,
                  {value});
}

// The qualifier is needed: inside the class the bare name would find this one-argument member,
// which hides the free function of the same name.
Usual TxCodeBlock::EvalArgs(Args args) const { return tabrix::EvalArgs(block_, args); }

const ClassInfo& TxCodeBlock::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxCodeBlock>("TXCODEBLOCK", [](ClassInfo& c) {
    auto self = [](Object& s) -> TxCodeBlock& { return static_cast<TxCodeBlock&>(s); };
    c.Method("EVAL", [self](Object& s, Args a) { return self(s).EvalArgs(a); })
        .Access("TEXT", [self](Object& s) { return Usual(self(s).Text()); })
        .Access("BLOCK", [self](Object& s) { return Usual(self(s).Block()); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxCodeBlock::StaticClass();

}  // namespace

}  // namespace tabrix
