// hyper_label.cpp: HyperLabel construction and its class table.
#include "host/data/hyper_label.h"

#include "host/data/data_arguments.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Takes a symbol as it is and turns a text into one with String2Symbol. A value of any other kind,
// NIL included, raises a type mismatch, so a late-bound label always has a name.
Symbol NameOf(const Usual& name) {
  if (name.IsSymbol()) return name.AsSymbol();
  if (name.IsString()) return String2Symbol(name.AsText());
  throw HostError(ErrorKind::TypeMismatch, "a hyper label is named by a symbol or a text",
                  "HYPERLABEL:INIT", {name});
}

// The cast is unchecked: the handlers below must only be run on a HyperLabel.
HyperLabel& Self(Object& self) { return static_cast<HyperLabel&>(self); }

}  // namespace

// The caption falls back to the name's text only at construction; assigning an empty caption later
// leaves it empty.
HyperLabel::HyperLabel(Symbol name, std::string caption, std::string description,
                       std::string helpContext)
    : name_(name),
      caption_(caption.empty() ? name.Name() : std::move(caption)),
      description_(std::move(description)),
      helpContext_(std::move(helpContext)) {}

// Delegates to the constructor above, so its caption fallback also holds for late-bound creation.
HyperLabel::HyperLabel(Args args)
    : HyperLabel(NameOf(Arg(args, 0)), OptionalText(Arg(args, 1)), OptionalText(Arg(args, 2)),
                 OptionalText(Arg(args, 3))) {}

// The static reference makes the table get defined on the first call and reused afterwards.
// NAMESYM has no Assign, so late-bound code cannot rename a label.
const ClassInfo& HyperLabel::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<HyperLabel>("HYPERLABEL", [](ClassInfo& c) {
    c.Access("NAMESYM", [](Object& self) { return Usual(Self(self).NameSym()); })
        .Access("CAPTION", [](Object& self) { return Usual(Self(self).Caption()); })
        .Assign("CAPTION",
                [](Object& self, const Usual& v) { Self(self).Caption(std::string(v.AsText())); })
        .Access("DESCRIPTION", [](Object& self) { return Usual(Self(self).Description()); })
        .Assign("DESCRIPTION",
                [](Object& self, const Usual& v) {
                  Self(self).Description(std::string(v.AsText()));
                })
        .Access("HELPCONTEXT", [](Object& self) { return Usual(Self(self).HelpContext()); })
        .Assign("HELPCONTEXT",
                [](Object& self, const Usual& v) {
                  Self(self).HelpContext(std::string(v.AsText()));
                });
  });
  return cls;
}

}  // namespace tabrix
