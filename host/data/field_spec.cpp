// field_spec.cpp: FieldSpec rules, validation, display text and its class table.
#include "host/data/field_spec.h"

#include "host/data/data_arguments.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/host_error.h"
#include "host/rt/transform.h"

namespace tabrix {
namespace {

using namespace literals;

// Describes a field by label, type, length and decimals plus optional rules, checks values against
// them and formats values for display. The setters and constructors pass types and sizes through
// shared helpers that throw on bad input, so the validation code can rely on an upper-case type
// letter and sizes of 0 or more. A validation stops at the first broken rule and leaves the reason
// in the status label, which the next validation clears. The class table at the end offers the
// same operations to callers that work by name.
std::string TypeLetter(std::string_view type) {
  if (type.size() == 1) {
    switch (type[0]) {
      case 'C': case 'c': return "C";
      case 'N': case 'n': return "N";
      case 'D': case 'd': return "D";
      case 'L': case 'l': return "L";
      case 'M': case 'm': return "M";
    }
  }
  throw HostError(ErrorKind::Argument, "unknown field type \"" + std::string(type) + "\"",
                  "FIELDSPEC:SETTYPE", {Usual(type)});
}

// Hands n back so that constructors and setters can check and store in one expression.
int NotNegative(int n, const char* what) {
  if (n < 0) {
    throw HostError(ErrorKind::Argument, std::string(what) + " must not be negative",
                    "FIELDSPEC", {Usual(n)});
  }
  return n;
}

// Takes an existing label as it is and builds one from a symbol or text. A null object, or an
// object of another class, falls through to the type error.
Ref<HyperLabel> LabelOf(const Usual& name) {
  if (name.IsObject() && !name.IsNullObject()) {
    if (auto label = DynamicRefCast<HyperLabel>(name.AsObject())) return label;
  }
  if (name.IsSymbol()) return MakeRef<HyperLabel>(name.AsSymbol());
  if (name.IsString()) return MakeRef<HyperLabel>(String2Symbol(name.AsText()));
  throw HostError(ErrorKind::TypeMismatch, "a field spec is named by a hyper label, symbol or text",
                  "FIELDSPEC:INIT", {name});
}

// Drops trailing blanks only: "AB   " counts 2, and a text of blanks counts 0.
size_t TrimmedLength(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

// The cast is unchecked: self must really be a FieldSpec, as it is for members called through this
// class's table.
FieldSpec& Self(Object& self) { return static_cast<FieldSpec&>(self); }

}  // namespace

FieldSpec::FieldSpec(Ref<tabrix::HyperLabel> label, std::string_view type, int length,
                     int decimals)
    : label_(std::move(label)),
      type_(TypeLetter(type)),
      length_(NotNegative(length, "the length")),
      decimals_(NotNegative(decimals, "the decimals")) {
  // The rest of the class uses label_ without a null test, so no spec may exist without one.
  if (!label_) {
    throw HostError(ErrorKind::Argument, "a field spec needs a hyper label", "FIELDSPEC:INIT");
  }
}

// Arguments left out give type C, length 10 and 0 decimals; the name has no default.
FieldSpec::FieldSpec(Args args)
    : FieldSpec(LabelOf(Arg(args, 0)), OptionalText(Arg(args, 1), "C"),
                OptionalLong(Arg(args, 2), 10), OptionalLong(Arg(args, 3), 0)) {}

// The label and the status are cloned, so changing them in the copy does not reach the original.
// Only the status can be null.
FieldSpec::FieldSpec(const FieldSpec& other)
    : Object(other),
      label_(other.label_->Clone()),
      type_(other.type_),
      length_(other.length_),
      decimals_(other.decimals_),
      picture_(other.picture_),
      required_(other.required_),
      requiredText_(other.requiredText_),
      minLength_(other.minLength_),
      minLengthText_(other.minLengthText_),
      minimum_(other.minimum_),
      maximum_(other.maximum_),
      rangeText_(other.rangeText_),
      status_(other.status_ ? other.status_->Clone() : nullptr) {}

void FieldSpec::Decimals(int decimals) { decimals_ = NotNegative(decimals, "the decimals"); }

// A negative length throws before the assignment, so the old length stays in force.
void FieldSpec::SetLength(int length) { length_ = NotNegative(length, "the length"); }

void FieldSpec::SetType(std::string_view type) { type_ = TypeLetter(type); }

void FieldSpec::SetRequired(bool required, std::string description) {
  required_ = required;
  requiredText_ = std::move(description);
}

void FieldSpec::SetMinLength(int minLength, std::string description) {
  minLength_ = NotNegative(minLength, "the minimum length");
  minLengthText_ = std::move(description);
}

// A NIL bound leaves that side open, and two NILs remove the range rule.
void FieldSpec::SetRange(Usual minimum, Usual maximum, std::string description) {
  minimum_ = std::move(minimum);
  maximum_ = std::move(maximum);
  rangeText_ = std::move(description);
}

// Returns false so that a check can record its reason and end in one statement. The rule's symbol
// names the status label, and the fallback text serves when the rule was set without a
// description.
bool FieldSpec::Fail(Symbol rule, const std::string& description, std::string fallback) {
  status_ = MakeRef<tabrix::HyperLabel>(rule, label_->Caption(),
                                        description.empty() ? std::move(fallback) : description);
  return false;
}

bool FieldSpec::PerformValidations(const Usual& value) {
  status_.reset();
  const std::string& caption = label_->Caption();
  // An empty value is judged by the required rule alone: when it is optional it passes, whatever
  // the type, minimum length or range say.
  if (Empty(value)) {
    if (required_) return Fail("REQUIRED"_sym, requiredText_, caption + ": a value is required");
    return true;
  }
  std::string letter = tabrix::ValType(value);
  // Memo values arrive as ordinary text, so a C value is accepted for an M field.
  if (letter == "C" && type_ == "M") letter = "M";
  if (letter != type_) {
    return Fail("TYPE"_sym, {}, caption + ": a value of type " + type_ + " is expected");
  }
  if (value.IsString()) {
    const std::string_view text = value.AsText();
    // The maximum applies to C fields only, and a length of 0 means no limit. It counts trailing
    // blanks while the minimum ignores them: with length 5 and minimum 3, "AB   " passes here at 5
    // but fails below at 2.
    if (type_ == "C" && length_ > 0 && text.size() > static_cast<size_t>(length_)) {
      return Fail("MAXLENGTH"_sym, {},
                  caption + ": at most " + std::to_string(length_) + " characters");
    }
    if (TrimmedLength(text) < static_cast<size_t>(minLength_)) {
      return Fail("MINLENGTH"_sym, minLengthText_,
                  caption + ": at least " + std::to_string(minLength_) + " characters");
    }
  }
  // Both bounds are inclusive: for 10 to 20, the values 10 and 20 pass and 9 fails.
  const bool belowMin = !minimum_.IsNil() && Compare(value, minimum_) < 0;
  const bool aboveMax = !maximum_.IsNil() && Compare(value, maximum_) > 0;
  if (belowMin || aboveMax) {
    std::string range = caption + ": the value must be";
    if (!minimum_.IsNil()) range += " at least " + AsString(minimum_);
    // The "and" appears only between two bounds; with a single bound the text names just that one.
    if (!minimum_.IsNil() && !maximum_.IsNil()) range += " and";
    if (!maximum_.IsNil()) range += " at most " + AsString(maximum_);
    return Fail("RANGE"_sym, rangeText_, std::move(range));
  }
  return true;
}

std::string FieldSpec::Transform(const Usual& value) const {
  // Values of other types, NIL and objects among them, display as an empty text.
  switch (value.Type()) {
    case UsualType::String:
    case UsualType::Long:
    case UsualType::Float:
    case UsualType::Date:
    case UsualType::Logic:
      break;
    default:
      return {};
  }
  // A picture takes precedence over length and decimals, which shape numbers only when no picture
  // is set.
  if (!picture_.empty()) return tabrix::Transform(value, picture_);
  if (value.IsNumeric()) return FormatNumber(value, length_, decimals_);
  if (value.IsString()) return std::string(value.AsText());
  return tabrix::Transform(value, {});
}

const ClassInfo& FieldSpec::StaticClass() {
  // The static local makes the definition run once, on the first call; later calls return the same
  // class.
  static const ClassInfo& cls = ClassInfo::Define<FieldSpec>("FIELDSPEC", [](ClassInfo& c) {
    c.Access("HYPERLABEL", [](Object& self) { return Usual(Self(self).HyperLabel()); })
        .Access("NAMESYM", [](Object& self) { return Usual(Self(self).NameSym()); })
        .Access("VALTYPE", [](Object& self) { return Usual(Self(self).ValType()); })
        .Access("LENGTH", [](Object& self) { return Usual(Self(self).Length()); })
        .Access("DECIMALS", [](Object& self) { return Usual(Self(self).Decimals()); })
        .Assign("DECIMALS", [](Object& self, const Usual& v) { Self(self).Decimals(v.AsLong()); })
        .Access("PICTURE", [](Object& self) { return Usual(Self(self).Picture()); })
        .Assign("PICTURE",
                [](Object& self, const Usual& v) { Self(self).Picture(OptionalText(v)); })
        .Access("REQUIRED", [](Object& self) { return Usual(Self(self).Required()); })
        .Access("MINLENGTH", [](Object& self) { return Usual(Self(self).MinLength()); })
        .Access("MINIMUM", [](Object& self) { return Self(self).Minimum(); })
        .Access("MAXIMUM", [](Object& self) { return Self(self).Maximum(); })
        .Access("STATUS",
                [](Object& self) {
                  const auto& status = Self(self).Status();
                  // A missing status is answered as NIL, not as a null object.
                  return status ? Usual(status) : Usual();
                })
        .Method("SETLENGTH",
                [](Object& self, Args a) {
                  Self(self).SetLength(Arg(a, 0).AsLong());
                  return Usual(Self(self).Length());
                })
        .Method("SETTYPE",
                [](Object& self, Args a) {
                  Self(self).SetType(Arg(a, 0).AsText());
                  return Usual(Self(self).ValType());
                })
        .Method("SETREQUIRED",
                [](Object& self, Args a) {
                  // Called without an argument, SETREQUIRED turns the rule on. The NIL test must
                  // come first so that AsLogic is not asked to convert NIL.
                  Self(self).SetRequired(Arg(a, 0).IsNil() || Arg(a, 0).AsLogic(),
                                         OptionalText(Arg(a, 1)));
                  return Usual(Self(self).Required());
                })
        .Method("SETMINLENGTH",
                [](Object& self, Args a) {
                  Self(self).SetMinLength(Arg(a, 0).AsLong(), OptionalText(Arg(a, 1)));
                  return Usual(Self(self).MinLength());
                })
        .Method("SETRANGE",
                [](Object& self, Args a) {
                  // The bounds go in unconverted, so a NIL passed for one of them leaves that side
                  // open.
                  Self(self).SetRange(Arg(a, 0), Arg(a, 1), OptionalText(Arg(a, 2)));
                  return Usual();
                })
        .Method("PERFORMVALIDATIONS",
                [](Object& self, Args a) { return Usual(Self(self).PerformValidations(Arg(a, 0))); })
        .Method("TRANSFORM",
                [](Object& self, Args a) { return Usual(Self(self).Transform(Arg(a, 0))); });
  });
  return cls;
}

}  // namespace tabrix
