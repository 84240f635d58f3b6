// expr_fuzz.cpp: compiles fuzzed texts as column bodies or block literals and evaluates what
// compiles, under a step budget, against an object, a text, a number, a date and an array, with
// a field hook that knows two fields. A HostError is an answer; anything else is a finding.
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/expr/field_access.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// EXPRFUZZSERVER: ACCESS/ASSIGN A (numbers only), ACCESS B and NAME, METHOD ADD. The ASSIGN
// keeps no object, so no text can make the server hold itself.
class FuzzServer : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  Usual a = Usual(3);
};

const ClassInfo& FuzzServer::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<FuzzServer>("EXPRFUZZSERVER", [](ClassInfo& c) {
    c.Access("A", [](Object& self) { return static_cast<FuzzServer&>(self).a; })
        .Assign("A",
                [](Object& self, const Usual& v) {
                  if (v.IsNumeric()) static_cast<FuzzServer&>(self).a = v;
                })
        .Access("B", [](Object&) { return Usual(4.5); })
        .Access("NAME", [](Object&) { return Usual("fuzz"); })
        .Method("ADD", [](Object&, Args args) { return Usual(Arg(args, 0).AsLong() + 1); });
  });
  return cls;
}

void InstallFields() {
  SetFieldAccess({
      [](Symbol alias, Symbol field, Usual& value) {
        if (!alias.IsNull() || (field.Name() != "QTY" && field.Name() != "CUSTNAME")) return false;
        value = field.Name() == "QTY" ? Usual(7) : Usual("Miller");
        return true;
      },
      [](Symbol alias, Symbol field, const Usual&) { return alias.IsNull() && field.Name() == "QTY"; },
  });
}

}  // namespace
}  // namespace tabrix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tabrix;
  static const bool installed = (InstallFields(), true);
  (void)installed;
  if (size < 1 || size > 2048) return 0;
  const bool literal = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  Ref<CodeBlock> block;
  try {
    block = literal ? Evaluate(text) : CompileBody(text, kColumnExpressionParameters);
  } catch (const HostError&) {
    return 0;
  }

  // Assignments can make a value hold itself (an array stored into its own element, a block kept
  // in the parameter it sees): a reference-counted run time does not collect such cycles, so
  // their memory is not reported as a leak.
  std::optional<__lsan::ScopedDisabler> cyclesAllowed;
  if (text.find(":=") != std::string_view::npos) cyclesAllowed.emplace();

  const std::vector<Usual> args{Usual(MakeRef<FuzzServer>()), Usual("Smith  "), Usual(42),
                                Usual(Date{2451545}), Usual(MakeArray({Usual(1), Usual("x")}))};
  for (int round = 0; round < 2; ++round) {
    EvaluationBudget budget(20000);
    try {
      block->Eval(args);
    } catch (const HostError&) {
    }
  }
  return 0;
}
