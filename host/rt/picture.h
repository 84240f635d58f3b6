// picture.h: Picture, a parsed picture (functions and template), shared by Transform and the
// picture edit controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tabrix {

// The functions of a picture: "@" and letters before the template.
enum class PictureFunction : uint16_t {
  Upper = 1 << 0,        // @!  texts in upper case
  LeftJustify = 1 << 1,  // @B  numbers left-justified
  BlankZero = 1 << 2,    // @Z  a zero number as blanks
  Date = 1 << 3,         // @D  dates by the date format
  European = 1 << 4,     // @E  number separators swapped, dates day first (DD/MM/YY)
  Insert = 1 << 5,       // @R  template literals inserted, not taken from the value
  Parens = 1 << 6,       // @(  negative numbers in parentheses
  Credit = 1 << 7,       // @C  " CR" after positive numbers
  Debit = 1 << 8,        // @X  " DB" after negative numbers
};

// Template characters: 9 a digit; # a digit, sign or blank; ! any character, upper-cased; A a
// letter; N a letter or digit; X any character; L a logic as T/F; Y a logic as Y/N. In a number
// template the character equal to the decimal separator setting is the decimal point and the one
// equal to the thousands separator setting a thousands position (templates are written in the
// current convention, as an edit control builds its default one). Every other character is a
// literal.
class Picture {
 public:
  Picture() = default;
  // "@" and function letters (either case) up to the first blank, then the template; a text
  // that does not start with "@" is all template. Unknown function letters are ignored.
  explicit Picture(std::string_view text);

  bool Has(PictureFunction f) const noexcept {
    return (functions_ & static_cast<uint16_t>(f)) != 0;
  }
  uint16_t Functions() const noexcept { return functions_; }
  const std::string& Template() const noexcept { return template_; }
  bool IsEmpty() const noexcept { return functions_ == 0 && template_.empty(); }

  // One of 9 # ! A N X L Y: a position that takes a character of the value.
  static bool IsDataChar(char t) noexcept;
  // Whether c may stand at a position of template character t (never at a literal).
  static bool Accepts(char t, char c) noexcept;
  // c as stored at a position of t: upper case at !, L and Y, and at every position with @!.
  char Convert(char t, char c) const noexcept;

  // Position i of Template() takes a character typed by the user.
  bool IsEditable(std::size_t i) const noexcept {
    return i < template_.size() && IsDataChar(template_[i]);
  }
  // The position of the decimal point in Template() by the current setting, or npos.
  std::size_t DecimalPoint() const noexcept;

  // The template an edit control walks for a value of type letter 'C', 'N', 'D' or 'L': the
  // written one; for a date without one the date format (or with @E the day-first format) with 9
  // for each digit ("99/99/9999"); otherwise "".
  std::string EditTemplate(char type) const;

 private:
  uint16_t functions_ = 0;
  std::string template_;
};

// The day-first format of @E: "DD/MM/YY", or "DD/MM/YYYY" when the date format has four-digit
// years.
std::string EuropeanDateFormat();

}  // namespace tabrix
