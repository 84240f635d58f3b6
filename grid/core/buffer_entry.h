// buffer_entry.h: RowEntry and CellEntry, the grid's buffered rows and cells.
#pragma once

#include <cstdint>
#include <string>

#include "host/gui/font.h"
#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

// One visible row. A default RowEntry is a row that was never read (read false, the other
// items unset); a read row holds the record number (EOFRECNO for an end-of-file row), the
// deleted and end-of-file flags, the row's colour spec (an array of six, or the null array for
// an end-of-file row), its height in pixels and its font spec (null when none).
struct RowEntry {
  bool read = false;
  int32_t recNo = 0;
  bool deleted = false;
  bool eof = false;
  Usual colorSpec;
  int32_t height = 0;
  Ref<tabrix::Font> fontSpec;

  // Deep equality: colour specs item by item, fonts by identity; two never-read rows are equal.
  friend bool operator==(const RowEntry& a, const RowEntry& b);
};

// One visible cell. A default CellEntry was never read; a read cell holds the column's value,
// its display text, the deleted flag, the cell's colour spec (array or null array) and font spec.
struct CellEntry {
  bool read = false;
  Usual value;
  std::string text;
  bool deleted = false;
  Usual colorSpec;
  Ref<tabrix::Font> fontSpec;

  // Deep equality: values by the host's exact equality, colour specs item by item.
  friend bool operator==(const CellEntry& a, const CellEntry& b);
};

}  // namespace tabrix
