// settings.h: the run time's process-wide settings; each setter answers the previous value.
#pragma once

#include <string>
#include <string_view>

namespace tabrix {

// The settings are plain process-wide values: set them on the thread that uses the run time.

// The exact mode of ordinary equality (see compare.h). Off by default.
bool SetExact() noexcept;
bool SetExact(bool on) noexcept;

// Whether data servers hide deleted records. Off by default.
bool SetDeleted() noexcept;
bool SetDeleted(bool hide) noexcept;

// The decimals Str shows for a FLOAT that carries none of its own: 0 to 30, 2 by default.
// Another count raises HostError (argument error).
int SetDecimal() noexcept;
int SetDecimal(int decimals);

// The integer digits Str gives a number without a width of its own: 1 to 30, 10 by default.
// Another count raises HostError (argument error).
int SetDigit() noexcept;
int SetDigit(int digits);

// The date format of DToC and CToD: "DD", "MM" and "YY" or "YYYY" once each (letters in either
// case, stored upper case), any other characters literal; "MM/DD/YYYY" by default. A format
// without all three parts, or with a run of D, M or Y of another length, raises HostError
// (argument error).
std::string SetDateFormat();
std::string SetDateFormat(std::string_view format);
// The current date format (the host's name for the query).
std::string GetDateFrmt();

// Whether the date format shows four-digit years; switching rewrites its year part.
bool SetCentury() noexcept;
bool SetCentury(bool on);

// The decimal and thousands separators of number texts and pictures: '.' and ',' by default.
// A digit raises HostError (argument error).
char SetDecimalSep() noexcept;
char SetDecimalSep(char separator);
char SetThousandSep() noexcept;
char SetThousandSep(char separator);

}  // namespace tabrix
