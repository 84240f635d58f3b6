// settings_scope.h: puts back every process-wide setting a test changes.
#pragma once

#include <string>

#include "host/rt/settings.h"

namespace tabrix {

// Saves seven settings by calling each setter without a value, which reads it unchanged, and
// writes them back on destruction. Declare it before the first change; it also restores when an
// ASSERT leaves the test early.
class SettingsScope {
 public:
  SettingsScope()
      : exact_(SetExact()),
        deleted_(SetDeleted()),
        decimals_(SetDecimal()),
        digits_(SetDigit()),
        dateFormat_(SetDateFormat()),
        decimalSep_(SetDecimalSep()),
        thousandSep_(SetThousandSep()) {}
  ~SettingsScope() {
    SetExact(exact_);
    SetDeleted(deleted_);
    SetDecimal(decimals_);
    SetDigit(digits_);
    SetDateFormat(dateFormat_);
    SetDecimalSep(decimalSep_);
    SetThousandSep(thousandSep_);
  }
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;

 private:
  bool exact_;
  bool deleted_;
  int decimals_;
  int digits_;
  std::string dateFormat_;
  char decimalSep_;
  char thousandSep_;
};

// The German convention: decimal comma, thousands point.
inline void UseGermanSeparators() {
  // Coming from the English defaults, both separators are commas until the next line.
  SetDecimalSep(',');
  SetThousandSep('.');
}

}  // namespace tabrix
