// notify_fixture.h: what the server-notification tests share: a grid that notes the requests its
// notification handling makes (handlers, redraws, scrolls, refreshes, the current row, the
// selection, the automatic edit) and can stand in for an open editor, and grids sized to rows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {

// Each noted request is one text: the member's name and its arguments ("REDRAW ROW NIL 3 3 T F",
// trailing NILs left out; logic values T and F), in the order they were made. What SETCURRENTROW
// and REFRESH request inside is not noted.
class NotifyProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  using Tabrix::autoEditMode_;
  using Tabrix::editable_;
  using Tabrix::notifySuspendCount_;
  using Tabrix::refreshPending_;

  bool NotifyRecordChange(const Usual& code, const Usual& skip) override;
  bool NotifyGoTop(const Usual& code, const Usual& description) override;
  bool NotifyGoBottom(const Usual& code, const Usual& description) override;
  bool NotifyDelete(const Usual& code, const Usual& description) override;
  Usual NotifyAppend(const Usual& code, const Usual& description) override;
  Usual NotifyFieldChange(const Usual& code, const Usual& field) override;
  bool Redraw(const Usual& area, const Usual& updateNow, const Usual& a3, const Usual& a4,
              const Usual& a5, const Usual& a6, const Usual& a7, const Usual& a8,
              const Usual& a9) override;
  bool ScrollData(Symbol direction, int32_t pixels) override;
  bool SetCurrentRow(int32_t row, int32_t recNo) override;
  bool Refresh(const Usual& mode) override;
  bool SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo) override;
  bool CellSelect() override;
  bool InEdit() override { return inEdit; }
  bool EditClose() override;
  bool Edit() override;
  bool IsMultipleColorInGrid() override {
    return multipleColor ? *multipleColor : LayoutProbe::IsMultipleColorInGrid();
  }

  // The noted requests whose member name is one of names.
  std::vector<std::string> Events(std::initializer_list<const char*> names) const;
  // The record numbers of the buffered rows that were read (never-read rows are left out).
  std::vector<int32_t> ReadRecNos() const;

  std::vector<std::string> events;
  bool stubHandlers = false;   // the six handlers only note their call (with the grid's state)
  bool inEdit = false;         // an editor stands open
  bool editCloseAnswer = true;
  std::optional<bool> multipleColor;  // set: IsMultipleColorInGrid answers it

 private:
  // What SETCURRENTROW and REFRESH request themselves is theirs, and not noted.
  struct Quiet {
    explicit Quiet(NotifyProbe& probe) : probe_(probe) { ++probe_.quiet_; }
    ~Quiet() { --probe_.quiet_; }
    NotifyProbe& probe_;
  };
  int quiet_ = 0;
  void Note(const std::string& name, std::initializer_list<Usual> args);
};

// "NIL", "T", "F", a number, a symbol's name, a text in quotes.
std::string Describe(const Usual& value);

class NotifyTest : public BindingTest {
 protected:
  // A visible grid whose data area counts `rows` visible rows, the last one partly visible.
  Ref<NotifyProbe> MakeNotifyProbe(int rows, int width = 300);
  // A visible grid whose data area holds exactly `rows` whole rows.
  Ref<NotifyProbe> MakeExactProbe(int rows, int width = 300);
  // The rows 1..n as a list of record numbers from..to.
  static std::vector<int32_t> Records(int32_t from, int32_t to);
};

}  // namespace tabrix::test
