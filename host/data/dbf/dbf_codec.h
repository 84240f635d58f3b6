// dbf_codec.h: field bytes of a DBF record to Usual values and back (every type but the memo text).
#pragma once

#include <cstdint>
#include <string>

#include "host/data/dbf/dbf_field.h"
#include "host/rt/usual.h"

namespace tabrix {

// C: the text with its trailing blanks; N, F: LONG when decimals are 0 and the value fits, else
// FLOAT with the field's length and decimals (blank or unreadable: 0); D: the date (blank or
// malformed: the empty date); L: T, t, Y, y are TRUE; I: the 32-bit little-endian integer. Not for
// M fields.
Usual DecodeValue(const DbfField& field, const char* bytes);

// Writes value into the field's bytes, or throws and leaves them as they were:
// ErrorKind::TypeMismatch for a value of the wrong type, ConversionOverflow for a number too wide
// for the field (or a date outside the years 1 to 9999). Numbers are rounded half away from zero
// to the field's decimals, as the run time rounds them. Texts longer than the field are cut. path
// names the table in errors.
void EncodeValue(const DbfField& field, const Usual& value, char* bytes, const std::string& path);

// The block number an M field holds: 10 ASCII digits (blank is 0), or 4 bytes little endian.
// Answers false for anything else.
bool DecodeMemoBlock(const DbfField& field, const char* bytes, uint32_t& block);
void EncodeMemoBlock(const DbfField& field, uint32_t block, char* bytes);

}  // namespace tabrix
