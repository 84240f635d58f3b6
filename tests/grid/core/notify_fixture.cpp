// notify_fixture.cpp: the noting grid and the sized grids of the server-notification tests.
#include "tests/grid/core/notify_fixture.h"

#include "host/rt/symbol.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// Turns the requests a grid makes while it handles server notifications into texts, so that tests
// can compare their order and arguments. The overridden members call Note, which formats through
// Describe and appends to events; they then go on to the base class, except for stubbed handlers,
// Edit and EditClose, which answer by themselves. Note and the Quiet guard share a counter that
// mutes whatever runs inside SetCurrentRow and Refresh. Events and ReadRecNos read the outcome
// back, and the NotifyTest helpers make the shown grids.
std::string Describe(const Usual& value) {
  if (value.IsNil()) return "NIL";
  if (value.IsLogic()) return value.AsLogic() ? "T" : "F";
  if (value.IsNumeric()) return std::to_string(value.AsLong());
  if (value.IsSymbol()) return value.AsSymbol().Name();
  if (value.IsString()) return "\"" + std::string(value.AsText()) + "\"";
  return "?";
}

void NotifyProbe::Note(const std::string& name, std::initializer_list<Usual> args) {
  if (quiet_ > 0) return;
  // A NIL between other arguments stays, so positions remain readable: ROW, NIL, 5, 5, TRUE, FALSE
  // and three NILs become "ROW NIL 5 5 T F".
  std::vector<Usual> list(args);
  while (!list.empty() && list.back().IsNil()) list.pop_back();
  std::string text = name;
  for (const Usual& arg : list) text += " " + Describe(arg);
  events.push_back(text);
}

// A stubbed handler notes its arguments, INTERNALMOVE and the depth of the walk it runs in.
#define NOTIFY_PROBE_HANDLER(Type, Member, NAME)                                                \
  Type NotifyProbe::Member(const Usual& code, const Usual& description) {                      \
    if (!stubHandlers) {                                                                        \
      Note(NAME, {code, description});                                                          \
      return LayoutProbe::Member(code, description);                                            \
    }                                                                                           \
    Note(NAME, {code, description, Usual(Symbol::Intern(internalMove_ ? "IM" : "NOIM")), Usual(sequenceDepth_)}); \
    return Type();                                                                              \
  }

// With stubs on, the symbol and the depth come last and are not NIL, so a NIL description stays in
// the text. The answer is then a default value: false, or NIL for the two Usual handlers.
NOTIFY_PROBE_HANDLER(bool, NotifyRecordChange, "NOTIFYRECORDCHANGE")
NOTIFY_PROBE_HANDLER(bool, NotifyGoTop, "NOTIFYGOTOP")
NOTIFY_PROBE_HANDLER(bool, NotifyGoBottom, "NOTIFYGOBOTTOM")
NOTIFY_PROBE_HANDLER(bool, NotifyDelete, "NOTIFYDELETE")
NOTIFY_PROBE_HANDLER(Usual, NotifyAppend, "NOTIFYAPPEND")
NOTIFY_PROBE_HANDLER(Usual, NotifyFieldChange, "NOTIFYFIELDCHANGE")

#undef NOTIFY_PROBE_HANDLER

bool NotifyProbe::Redraw(const Usual& area, const Usual& updateNow, const Usual& a3, const Usual& a4,
                         const Usual& a5, const Usual& a6, const Usual& a7, const Usual& a8,
                         const Usual& a9) {
  Note("REDRAW", {area, updateNow, a3, a4, a5, a6, a7, a8, a9});
  return LayoutProbe::Redraw(area, updateNow, a3, a4, a5, a6, a7, a8, a9);
}

bool NotifyProbe::ScrollData(Symbol direction, int32_t pixels) {
  Note("SCROLLDATA", {Usual(direction), Usual(pixels)});
  return LayoutProbe::ScrollData(direction, pixels);
}

bool NotifyProbe::SetCurrentRow(int32_t row, int32_t recNo) {
  Note("SETCURRENTROW", {Usual(row), Usual(recNo)});
  // Taken after the note, so the call itself is listed. The guard counts, so the end of a nested
  // guard does not unmute the outer call.
  Quiet quiet(*this);
  return LayoutProbe::SetCurrentRow(row, recNo);
}

bool NotifyProbe::Refresh(const Usual& mode) {
  Note("REFRESH", {mode});
  Quiet quiet(*this);
  return LayoutProbe::Refresh(mode);
}

bool NotifyProbe::SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo) {
  Note("SELECTIONCHANGE", {Usual(static_cast<int32_t>(flags)), Usual(column), Usual(row), Usual(recNo)});
  return LayoutProbe::SelectionChange(flags, column, row, recNo);
}

bool NotifyProbe::CellSelect() {
  Note("CELLSELECT", {});
  return LayoutProbe::CellSelect();
}

bool NotifyProbe::EditClose() {
  Note("EDITCLOSE", {});
  // A refused close leaves inEdit set, so the grid goes on seeing an open editor.
  if (editCloseAnswer) inEdit = false;
  return editCloseAnswer;
}

bool NotifyProbe::Edit() {
  Note("EDIT", {});
  return false;
}

std::vector<std::string> NotifyProbe::Events(std::initializer_list<const char*> names) const {
  std::vector<std::string> result;
  for (const std::string& entry : events) {
    // An entry without arguments has no blank; find then gives npos and substr keeps the whole
    // text, as for "CELLSELECT".
    const std::string word = entry.substr(0, entry.find(' '));
    for (const char* name : names) {
      if (word == name) {
        result.push_back(entry);
        // An entry is taken once, even if names repeats a word.
        break;
      }
    }
  }
  return result;
}

std::vector<int32_t> NotifyProbe::ReadRecNos() const {
  std::vector<int32_t> records;
  for (const RowEntry& row : rowBuffer_) {
    if (row.read) records.push_back(row.recNo);
  }
  return records;
}

Ref<NotifyProbe> NotifyTest::MakeNotifyProbe(int rows, int width) {
  auto grid = MakeRef<NotifyProbe>(owner_, Usual(100), Point(0, 0), Dimension(width, 100),
                                   Usual(static_cast<int32_t>(WS_CHILD)));
  // An EXPECT, since the fatal ASSERT macros cannot stand in a function that returns a value.
  EXPECT_TRUE(grid->Handle());
  grid->Show();
  SizeGrid(*grid, width, HeightForRows(*grid, rows));
  EXPECT_EQ(grid->visibleRowCount_, rows);
  return grid;
}

Ref<NotifyProbe> NotifyTest::MakeExactProbe(int rows, int width) {
  Ref<NotifyProbe> grid = MakeNotifyProbe(rows, width);
  // Sized a second time because the caption and row heights are read from the finished grid: a
  // caption of 20 and 5 rows of 16 give a height of 100.
  SizeGrid(*grid, width, grid->captionHeight_ + rows * grid->rowHeight_);
  EXPECT_EQ(grid->dataArea_.bottom - grid->dataArea_.top, rows * grid->rowHeight_);
  return grid;
}

std::vector<int32_t> NotifyTest::Records(int32_t from, int32_t to) {
  std::vector<int32_t> r;
  // Both ends count: 2 to 11 gives ten numbers; from above to gives an empty list.
  for (int32_t i = from; i <= to; ++i) r.push_back(i);
  return r;
}

}  // namespace tabrix::test
