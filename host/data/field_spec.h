// field_spec.h: FieldSpec, the host's description of a field: type, length, picture, validation.
#pragma once

#include <string>

#include "host/data/hyper_label.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/usual.h"

namespace tabrix {

class ClassInfo;

// A field's type letter ("C", "N", "D", "L" or "M"), display length and decimals, picture and
// validation rules. Late-bound: HYPERLABEL, NAMESYM, VALTYPE, LENGTH, DECIMALS (assignable),
// PICTURE (assignable), REQUIRED, MINLENGTH, MINIMUM, MAXIMUM, STATUS (accesses); SETLENGTH,
// SETTYPE, SETREQUIRED, SETMINLENGTH, SETRANGE, PERFORMVALIDATIONS, TRANSFORM (methods).
// FIELDSPEC{name or hyper label, type, length, decimals}.
class FieldSpec : public Object {
 public:
  // A type letter other than C, N, D, L, M (any case) or a negative length or decimals raises
  // HostError (argument error).
  FieldSpec(Ref<tabrix::HyperLabel> label, std::string_view type, int length, int decimals = 0);
  explicit FieldSpec(Args args);
  FieldSpec(const FieldSpec& other);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // A copy that shares nothing mutable with this one (its hyper labels are copies too).
  Ref<FieldSpec> Clone() const { return MakeRef<FieldSpec>(*this); }

  const Ref<tabrix::HyperLabel>& HyperLabel() const noexcept { return label_; }
  Symbol NameSym() const noexcept { return label_->NameSym(); }
  const std::string& ValType() const noexcept { return type_; }
  int Length() const noexcept { return length_; }
  int Decimals() const noexcept { return decimals_; }
  void Decimals(int decimals);
  const std::string& Picture() const noexcept { return picture_; }
  void Picture(std::string picture) { picture_ = std::move(picture); }
  void SetLength(int length);
  void SetType(std::string_view type);

  // Validation rules; a description given here replaces the rule's own text in STATUS.
  bool Required() const noexcept { return required_; }
  void SetRequired(bool required, std::string description = {});
  int MinLength() const noexcept { return minLength_; }
  void SetMinLength(int minLength, std::string description = {});
  const Usual& Minimum() const noexcept { return minimum_; }
  const Usual& Maximum() const noexcept { return maximum_; }
  // NIL for either bound leaves that side open.
  void SetRange(Usual minimum, Usual maximum, std::string description = {});

  // Checks value against the rules, in this order: required (not Empty), type (an "M" field
  // takes texts), maximum length (a "C" text no longer than LENGTH), minimum length (trailing
  // blanks do not count), range. An empty value that is not required passes. Answers whether all
  // passed; STATUS then is null, else a hyper label named after the failed rule (#REQUIRED,
  // #TYPE, #MAXLENGTH, #MINLENGTH, #RANGE) whose caption is the field's caption and whose
  // description says what failed.
  bool PerformValidations(const Usual& value);
  const Ref<tabrix::HyperLabel>& Status() const noexcept { return status_; }

  // The display text of value: with a picture by Transform; without one by the value's type: a
  // number right-aligned to LENGTH with DECIMALS, a text as it is, a date by the date format, a
  // logic by Transform's letters. NIL and values of other kinds give "". Never raises.
  std::string Transform(const Usual& value) const;

 private:
  bool Fail(Symbol rule, const std::string& description, std::string fallback);

  Ref<tabrix::HyperLabel> label_;
  std::string type_;
  int length_ = 0;
  int decimals_ = 0;
  std::string picture_;
  bool required_ = false;
  std::string requiredText_;
  int minLength_ = 0;
  std::string minLengthText_;
  Usual minimum_;
  Usual maximum_;
  std::string rangeText_;
  Ref<tabrix::HyperLabel> status_;
};

}  // namespace tabrix
