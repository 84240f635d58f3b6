// dbf_field.h: DbfField, one field descriptor of a DBF table.
#pragma once

#include <cstdint>
#include <string>

namespace tabrix {

// One field: type C (text), N and F (numbers as text), D (YYYYMMDD), L (logic), M (memo block
// number), I (FoxPro 32-bit integer). offset is the byte of the field in the record (the deleted
// flag is byte 0).
struct DbfField {
  std::string name;
  char type = 'C';
  int length = 0;
  int decimals = 0;
  uint32_t offset = 0;
};

}  // namespace tabrix
