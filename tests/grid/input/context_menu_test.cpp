// context_menu_test.cpp: CONTEXTMENUSHOW on a laid-out grid: which menu each place gives, where
// the popup opens (keyboard and mouse, packed or as a POINT by host version), what is remembered.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "host/gui/point.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/tx_host_version.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// A menu whose SHOWASPOPUP records its arguments instead of running a modal popup.
class RecordingMenu : public Menu {
 public:
  // The class is defined once, on the first call, and the static reference is handed out from then
  // on. SHOWASPOPUP is registered by name, so a late-bound call from the grid lands in the
  // recorder.
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls =
        ClassInfo::Define<RecordingMenu, Menu>("TESTRECORDINGMENU", [](ClassInfo& c) {
          // Argument 0 is the owner, 1 the position and 2 the flags. They are appended, one entry
          // a call, so the three vectors keep equal lengths and back() is the latest popup.
          c.Method("SHOWASPOPUP", [](Object& o, Args a) {
            auto& self = static_cast<RecordingMenu&>(o);
            self.owners.push_back(Arg(a, 0).AsObject());
            self.positions.push_back(Arg(a, 1));
            self.flags.push_back(Arg(a, 2));
            return Usual(self.answer);
          });
        });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  std::vector<Ref<Object>> owners;
  std::vector<Usual> positions;
  std::vector<Usual> flags;
  // What SHOWASPOPUP returns; a test sets false to play a popup that failed to open.
  bool answer = true;
};

// Every place of the grid gets a separate menu object, so the menu whose vectors grew tells which
// place the grid took the point for.
class ContextMenus : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeProbe(300, 200);
    // The fixed sizes make the literal coordinates of the tests valid: x 5 is within the 20 pixel
    // selector, y 10 within the 25 pixel caption row and y 60 among the data rows.
    FixLayout(*grid_, {.selector = 20, .caption = 25, .footer = 15, .row = 20});
    grid_->Use(MakeRef<TxArrayServer>(WideStructure(3), WideRows(20, 3)));
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(80);
    grid_->Recalculate();
    // Column 2 has no menus of its own, so where the current column decides, the grid's data menu
    // answers.
    grid_->currentColumn_ = 2;
    for (auto& m : gridMenus_) m = MakeRef<RecordingMenu>();
    grid_->SetContextMenu(Usual(gridMenus_[0]), Usual(gridMenus_[1]), Usual(gridMenus_[2]),
                          Usual(gridMenus_[3]));
  }
  void TearDown() override {
    SetHostVersionForTest("", "");
    BindingTest::TearDown();
  }
  // WM_CONTEXTMENU at client point (x, y), or from the keyboard.
  Usual AskAt(int x, int y) {
    POINT p{x, y};
    ClientToScreen(grid_->Handle(), &p);
    // Each coordinate is cut to its low 16 bits, as the message carries it; a negative one keeps
    // its sign bit within its word.
    return Ask(MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  }
  // The lParam goes in unchanged: -1 stands for the keyboard, and a packed value is a screen
  // position. The call is by name, through the grid's class table.
  Usual Ask(LPARAM lParam) {
    Ref<ControlEvent> event = MakeRef<ControlEvent>(grid_->Handle(), WM_CONTEXTMENU,
                                                    reinterpret_cast<WPARAM>(grid_->Handle()), lParam);
    return Send(Usual(Ref<Object>(grid_)), "CONTEXTMENUSHOW"_sym, Usual(event));
  }
  // n counts from 1, the list from 0; n must be an open column.
  Ref<TxDataColumn> Column(int n) { return grid_->columnOpenList_[static_cast<std::size_t>(n - 1)]; }
  Ref<LayoutProbe> grid_;
  std::array<Ref<RecordingMenu>, 4> gridMenus_;  // caption, data, footer, selector
};

TEST_F(ContextMenus, EachPlaceGivesItsMenu) {
  Ref<RecordingMenu> column3Data = MakeRef<RecordingMenu>();
  // Only the data menu is set; the caption and footer of column 3 stay without one.
  Column(3)->SetContextMenu(Usual(), Usual(column3Data), Usual());
  // Three columns of 80 pixels cover offsets 0 to 239 of the data area: 40 is in the first, 200 in
  // the third (160 to 239), and 260 lies past them but still inside the grid.
  const int x1 = grid_->dataArea_.left + 40;    // column 1
  const int x3 = grid_->dataArea_.left + 200;   // column 3
  const int right = grid_->dataArea_.left + 260; // no column under the point
  struct Case {
    const char* name;
    int x, y;
    Ref<RecordingMenu> menu;
  };
  const std::vector<Case> cases = {
      {"the selector beside the caption row is tested first", 5, 5, gridMenus_[3]},
      {"the selector beside a data row", 5, 60, gridMenus_[3]},
      {"a caption", x1, 10, gridMenus_[0]},
      {"a footer", x1, grid_->footerArea_.top + 2, gridMenus_[2]},
      {"a data cell of a column without menus", x1, 60, gridMenus_[1]},
      {"a data cell of a column with its own", x3, 60, column3Data},
      {"the caption row's bottom edge counts as data", x3, grid_->captionArea_.bottom, column3Data},
      {"right of the last column the current column decides", right, 60, gridMenus_[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases share a menu, so the count is compared with the one before the call and not
    // with 1.
    const size_t before = c.menu->positions.size();
    EXPECT_PRED2(ExactEquals, AskAt(c.x, c.y), Usual(0));
    // Fatal on purpose, since back() below needs at least one entry.
    ASSERT_EQ(c.menu->positions.size(), before + 1);
    EXPECT_EQ(c.menu->owners.back(), Ref<Object>(grid_));
    EXPECT_PRED2(ExactEquals, c.menu->flags.back(), Usual(2));
    EXPECT_EQ(grid_->activeContextMenu_, Ref<Menu>(c.menu));
  }
  // The current column's own data menu answers right of the last column.
  grid_->currentColumn_ = 3;
  EXPECT_PRED2(ExactEquals, AskAt(right, 60), Usual(0));
  // Two of the cases above went to this menu, the data cell and the caption's bottom edge; this
  // call is the third.
  EXPECT_EQ(column3Data->positions.size(), 3u);
}

TEST_F(ContextMenus, TheKeyboardOpensItAtTheCurrentCell) {
  grid_->currentRow_ = 3;
  // Row and record number have to name the same row: row 3 is entry 2 of the buffer, which counts
  // from 0.
  grid_->currentRecNo_ = grid_->rowBuffer_[2].recNo;
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(2, 3, grid_->currentRecNo_, cell));
  // The cell is 80 by 20 pixels, so 10 pixels in from its top left corner is still inside it.
  POINT expected{cell.left + 10, cell.top + 10};
  ClientToScreen(grid_->Handle(), &expected);
  EXPECT_PRED2(ExactEquals, Ask(-1), Usual(0));
  ASSERT_EQ(gridMenus_[1]->positions.size(), 1u);
  EXPECT_PRED2(ExactEquals, gridMenus_[1]->positions[0],
            Usual(static_cast<int32_t>(MAKELONG(static_cast<WORD>(expected.x), static_cast<WORD>(expected.y)))));
  // Without a current column the popup opens 10 pixels in from the client origin.
  grid_->currentColumn_ = 0;
  // The data menu answers here too, though no column is current; its second entry holds this
  // position.
  POINT origin{10, 10};
  ClientToScreen(grid_->Handle(), &origin);
  EXPECT_PRED2(ExactEquals, Ask(-1), Usual(0));
  EXPECT_PRED2(ExactEquals, gridMenus_[1]->positions[1],
            Usual(static_cast<int32_t>(MAKELONG(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)))));
}

TEST_F(ContextMenus, OlderHostsGetAPointAndNewerOnesThePackedPosition) {
  // The low word becomes 0xFFFB and the high word 0x012C. Read without a sign the x would be
  // 65531, so the POINT cases below also prove that the grid extends the sign.
  const LPARAM packed = MAKELPARAM(static_cast<WORD>(-5), static_cast<WORD>(300));  // a screen left of 0
  struct Case {
    const char* version;
    const char* build;
    bool point;
  };
  // The switch lies between builds 2734 and 2735 of 2.7. The outer cases show that the version
  // counts before the build: 2.6 gets a POINT despite its higher build, 2.8 the packed value
  // despite its low one.
  const std::vector<Case> cases = {{"2.6", "2999", true}, {"2.7", "2734", true}, {"2.7", "2735", false},
                                   {"2.8", "0001", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.build);
    SetHostVersionForTest(c.version, c.build);
    EXPECT_PRED2(ExactEquals, Ask(packed), Usual(0));
    // The same menu collects the popups of all cases, so the last entry is the one of this case.
    const Usual position = gridMenus_[1]->positions.back();
    if (c.point) {
      Ref<Point> p = DynamicRefCast<Point>(position.AsObject());
      ASSERT_TRUE(p);
      EXPECT_EQ(p->X(), -5);
      EXPECT_EQ(p->Y(), 300);
    } else {
      EXPECT_PRED2(ExactEquals, position, Usual(static_cast<int32_t>(packed)));
    }
  }
}

TEST_F(ContextMenus, WithoutAMenuTheGridItselfIsTheAnswerAndAFailedPopupIsForgotten) {
  // This grid never gets a SetContextMenu call, and so has nothing to show or remember.
  Ref<LayoutProbe> bare = MakeProbe(200, 100);
  Ref<ControlEvent> event = MakeRef<ControlEvent>(bare->Handle(), WM_CONTEXTMENU, 0, -1);
  EXPECT_PRED2(ExactEquals, Send(Usual(Ref<Object>(bare)), "CONTEXTMENUSHOW"_sym, Usual(event)), Usual(Ref<Object>(bare)));
  EXPECT_FALSE(bare->activeContextMenu_);

  // A popup that works comes first, so that a menu is remembered; otherwise the empty field at the
  // end would not show that the failure cleared it.
  EXPECT_PRED2(ExactEquals, Ask(-1), Usual(0));
  EXPECT_EQ(grid_->activeContextMenu_, Ref<Menu>(gridMenus_[1]));
  gridMenus_[0]->answer = false;
  // y 10 is in the caption row, so the failing menu is asked. The answer is 0 as for a popup that
  // opened; only the remembered menu tells the two apart.
  EXPECT_PRED2(ExactEquals, AskAt(grid_->dataArea_.left + 5, 10), Usual(0));
  EXPECT_FALSE(grid_->activeContextMenu_);
}

}  // namespace
}  // namespace tabrix::test
