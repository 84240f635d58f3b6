// work_area.cpp: the work-area table and the selection.
#include "host/data/work_area.h"

#include <vector>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Keeps a process-wide table of open servers and their aliases, together with one selected area
// number. Opening takes the lowest free slot and selects it; closing empties the slot but leaves
// the selection, so the selected area may hold no server. Alias lookups scan the table upward and
// answer 0 for no match, which cannot be confused with an area because slot 0 is never filled.
struct Slot {
  RecordServer* server = nullptr;
  Symbol alias;
};

// Index 0 is unused, so that an area's number is its index.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(kMaxWorkAreas + 1);
  return slots;
}

uint32_t current = 1;

uint32_t LowestFree() {
  std::vector<Slot>& slots = Slots();
  for (uint32_t i = 1; i <= kMaxWorkAreas; ++i) {
    // A null server is what marks a slot as free; the alias is not consulted.
    if (!slots[i].server) return i;
  }
  return 0;
}

uint32_t AreaOfAlias(Symbol alias) {
  if (alias.IsNull()) return 0;
  std::vector<Slot>& slots = Slots();
  for (uint32_t i = 1; i <= kMaxWorkAreas; ++i) {
    if (slots[i].server && slots[i].alias == alias) return i;
  }
  return 0;
}

// The text without its leading and trailing blanks (String2Symbol folds the case).
std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

uint32_t RDDGetSelect() noexcept { return current; }

uint32_t RDDSetSelect(uint32_t area) {
  if (area > kMaxWorkAreas) {
    throw HostError(ErrorKind::Argument, "work area " + std::to_string(area) + " does not exist",
                    "RDDSETSELECT", {Usual(area)});
  }
  if (area == 0) {
    // If the table is full, the error leaves before current is assigned, so the selection is kept.
    area = LowestFree();
    if (area == 0) throw HostError(ErrorKind::Data, "no free work area", "RDDSETSELECT");
  }
  current = area;
  return current;
}

uint32_t RDDSymSelect(Symbol alias) {
  const uint32_t area = AreaOfAlias(alias);
  if (area != 0) current = area;
  return area;
}

bool RDDSelect(uint32_t area, uint32_t& previous) {
  // Stored before the selection changes, so the caller has the old area even when RDDSetSelect
  // raises.
  previous = current;
  RDDSetSelect(area);
  return true;
}

uint32_t WorkAreaOf(const Usual& designation) {
  if (designation.IsNil()) return current;
  if (designation.IsSymbol()) return AreaOfAlias(designation.AsSymbol());
  if (designation.IsNumeric()) {
    const int32_t n = designation.AsLong();
    // Negative numbers become 0, which holds no server. Large ones pass through unchecked;
    // WorkAreaServer answers null for them.
    return n < 0 ? 0 : static_cast<uint32_t>(n);
  }
  if (designation.IsString()) {
    const std::string_view text = designation.AsText();
    if (text.size() == 1) {
      const char c = text[0];
      // "C" gives 3 and "J" gives 10. These letters never reach the alias lookup, while "K" does.
      if (c >= 'A' && c <= 'J') return static_cast<uint32_t>(c - 'A' + 1);
      if (c >= 'a' && c <= 'j') return static_cast<uint32_t>(c - 'a' + 1);
      if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    }
    return AreaOfAlias(String2Symbol(Trimmed(text)));
  }
  throw HostError(ErrorKind::TypeMismatch, "a work area is designated by an alias or a number",
                  "SELECT", {designation});
}

RecordServer* WorkAreaServer(uint32_t area) noexcept {
  return area >= 1 && area <= kMaxWorkAreas ? Slots()[area].server : nullptr;
}

Symbol WorkAreaAlias(uint32_t area) noexcept {
  return area >= 1 && area <= kMaxWorkAreas ? Slots()[area].alias : Symbol();
}

bool AliasInUse(Symbol alias) noexcept { return AreaOfAlias(alias) != 0; }

uint32_t OpenWorkArea(RecordServer& server, Symbol alias) {
  if (alias.IsNull()) throw HostError(ErrorKind::Data, "a work area needs an alias", "USE");
  if (AliasInUse(alias)) {
    throw HostError(ErrorKind::Data, "alias " + alias.Name() + " is already in use", "USE",
                    {Usual(alias)});
  }
  const uint32_t area = LowestFree();
  if (area == 0) throw HostError(ErrorKind::Data, "no free work area", "USE");
  // The table holds a plain pointer and does not own the server, so the area must be closed before
  // the server is destroyed.
  Slots()[area] = Slot{&server, alias};
  current = area;
  return area;
}

void CloseWorkArea(uint32_t area) noexcept {
  if (area >= 1 && area <= kMaxWorkAreas) Slots()[area] = Slot{};
}

}  // namespace tabrix
