// cell_colors_test.cpp: the grid's row colour and font specs, the text colour and background of a
// painted cell by its spec and state, row stripes, and the shared system colour objects.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/dadar/tx_brush.h"
#include "host/dadar/tx_color_condition.h"
#include "host/dadar/tx_font_condition.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/tx_code_block.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Each call makes a new object. The tests compare identity, so two brushes of equal colour would
// still be told apart.
Ref<Brush> SolidBrush(int r, int g, int b) { return MakeRef<Brush>(Color(r, g, b)); }

// The grid starts without a server. Most tests call the colour methods directly with a state of
// their choice; those that need rows bind them themselves.
class CellColors : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeProbe();
  }
  Ref<LayoutProbe> grid_;
};

TEST_F(CellColors, ARowSpecWithoutConditionsHoldsTheDataViewsColours) {
  const Ref<Color> red = MakeRef<Color>(255, 0, 0);
  const Ref<Brush> white = SolidBrush(255, 255, 255);
  grid_->DataView(MakeRef<TxViewStyle>(red, white, 0, nullptr, MakeRef<TxGrid>(1)));
  Ref<Array> spec = grid_->GetColorSpec(0, 1);
  // A spec has six places, text colour and brush by turns: 1 and 2 for an ordinary cell, 3 and 4
  // for a selected one, 5 and 6 for a selection shown as inactive. Without conditions the data
  // view fills the first pair.
  ASSERT_EQ(spec->Size(), 6u);
  EXPECT_EQ(spec->Get(1).Identity(), red.get());
  EXPECT_EQ(spec->Get(2).Identity(), white.get());
  for (std::size_t n = 3; n <= 6; ++n) EXPECT_TRUE(spec->Get(n).IsNullObject()) << n;

  // Without a data view the array keeps its six places, all null objects, so readers can index it
  // as before. The call by name must give the same shape.
  grid_->DataView(nullptr);
  Usual late = Send(*Ref<Object>(grid_), "GETCOLORSPEC"_sym, 0, 1);
  ASSERT_TRUE(late.IsArray());
  ASSERT_EQ(late.AsArray()->Size(), 6u);
  for (const Usual& entry : *late.AsArray()) EXPECT_TRUE(entry.IsNullObject());
  EXPECT_TRUE(Send(*Ref<Object>(grid_), "GETFONTSPEC"_sym, 0, 1).IsNullObject()) << "no font conditions";
}

// The buffer fill stores each row's spec and font from the grid's condition lists, evaluated on
// that row's record, the data view's colours as the defaults.
TEST_F(CellColors, TheFillStoresTheConditionsAnswerForEachRow) {
  const Ref<Color> black = MakeRef<Color>(0, 0, 0);
  const Ref<Color> blue = MakeRef<Color>(0, 0, 255);
  const Ref<Brush> white = SolidBrush(255, 255, 255);
  const Ref<Font> bold = MakeRef<Font>("Tahoma", 8, FONTFLAG_BOLD);
  grid_->DataView(MakeRef<TxViewStyle>(black, white, 0, nullptr, MakeRef<TxGrid>(1)));
  Ref<TxArrayServer> server = MakeArrayServer(4);
  // Each condition list gets the server first, since the code blocks refer to it as Server when
  // they are evaluated.
  grid_->ColorCondition()->Server(Usual(server));
  // The condition gives a colour but no brush. Row 2 therefore takes blue from it and still keeps
  // the white brush of the data view, as the loop below checks for every row.
  grid_->ColorCondition()->Add(
      MakeRef<TxColorCondition>(MakeRef<TxCodeBlock>("Server:ID = 2"), blue, nullptr));
  grid_->FontCondition()->Server(Usual(server));
  grid_->FontCondition()->Add(MakeRef<TxFontCondition>(MakeRef<TxCodeBlock>("Server:ID >= 3"), bold));
  // USE empties the lists of a grid that had a server before; this one had none.
  grid_->Use(server);
  // Guards the indexing below, which would run past the buffer if fewer than four rows had been
  // filled.
  ASSERT_GE(grid_->rowBuffer_.size(), 4u);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const RowEntry& row = grid_->rowBuffer_[static_cast<std::size_t>(k - 1)];
    ASSERT_TRUE(row.colorSpec.IsArray());
    const Ref<Array> spec = row.colorSpec.AsArray();
    // Record 2 alone meets the first condition: row 2 holds the blue object, rows 1, 3 and 4 the
    // black default. The cast gives both branches of the conditional one pointer type.
    EXPECT_EQ(spec->Get(1).Identity(), k == 2 ? static_cast<const void*>(blue.get()) : black.get());
    EXPECT_EQ(spec->Get(2).Identity(), white.get());
    // The font condition starts at record 3, so rows 3 and 4 hold the bold font. Rows 1 and 2 hold
    // null, not a default font.
    EXPECT_EQ(row.fontSpec.get(), k >= 3 ? bold.get() : nullptr);
  }
}

// What a cell's state and settings give as its text colour and its background.
enum class Want {
  // Null means that no colour object is returned. The system values are checked by what they hold,
  // the remaining ones by object identity.
  Null, GrayText, HighlightText, WindowText,            // text colours
  Highlight, ButtonFace, Window,                        // system brushes
  Deleted, Current, Selected, InactiveSelected,         // the grid's colour settings
  CurrentBrush, SelectedBrush, InactiveSelectedBrush, ControlBrush, DataViewBrush,
  Entry1, Entry2, Entry3, Entry4, Entry5, Entry6,       // spec entries
};

// Which of the grid's settings are set for a case.
enum Settings : unsigned {
  // One bit for each setting, so a case can leave out a single one, as in kAll & ~kCurrentBg. The
  // nine bits add up to 511; a new setting needs the next power of two and a larger kAll.
  kDeletedFg = 1, kCurrentFg = 2, kSelectedFg = 4, kInactiveFg = 8,
  kCurrentBg = 16, kSelectedBg = 32, kInactiveBg = 64, kControlBg = 128, kDataViewBg = 256,
  kAll = 511,
};

// None is a null array and Empty an array of no entries. OnlyEntry1 has all six places but just
// the first one filled. Together they cover a missing spec, a short one and one with gaps.
enum class Spec { None, Empty, Full, OnlyEntry1 };

// One row of the tables below, shared by the text colour and background suites. The name becomes
// part of the test name, so it must be unique and made of letters and digits. A null view stands
// for an empty symbol.
struct State {
  const char* name;
  unsigned settings;
  Spec spec;
  bool inactiveSelection;  // INACTIVESELECTIONENABLED
  const char* view;
  bool active, selected, deleted, enabled, current;
  Want want;
};

class CellState : public CellColors, public testing::WithParamInterface<State> {
 protected:
  void SetUp() override {
    // The base class has to run first, because it makes the grid whose settings are filled in
    // here.
    CellColors::SetUp();
    const State& s = GetParam();
    const auto set = [&](unsigned bit) { return (s.settings & bit) != 0; };
    // A setting without its bit is written as null, not left alone, so a case does not depend on
    // what a new grid starts with.
    grid_->DeletedForeground(set(kDeletedFg) ? deleted_ : nullptr);
    grid_->CurrentForeground(set(kCurrentFg) ? current_ : nullptr);
    grid_->SelectedForeground(set(kSelectedFg) ? selected_ : nullptr);
    grid_->InactiveSelectedForeground(set(kInactiveFg) ? inactive_ : nullptr);
    grid_->CurrentBackground(set(kCurrentBg) ? currentBrush_ : nullptr);
    grid_->SelectedBackground(set(kSelectedBg) ? selectedBrush_ : nullptr);
    grid_->InactiveSelectedBackground(set(kInactiveBg) ? inactiveBrush_ : nullptr);
    grid_->Background(set(kControlBg) ? controlBrush_ : nullptr);
    // The data view exists in every case; its bit decides just whether it has a brush. Its text
    // colour is null, so it cannot supply the wanted colour.
    grid_->DataView(MakeRef<TxViewStyle>(nullptr, set(kDataViewBg) ? dataViewBrush_ : nullptr, 0, nullptr,
                                         MakeRef<TxGrid>(1)));
    grid_->inactiveSelectionEnabled_ = s.inactiveSelection;
    const Usual none = Usual::NullObject();
    switch (s.spec) {
      case Spec::None: break;
      case Spec::Empty: spec_ = MakeRef<Array>(); break;
      case Spec::Full:
        // Colours and brushes are interleaved to match the order of a spec: entry 1, 3 and 5 come
        // from the first array, entry 2, 4 and 6 from the second.
        spec_ = MakeArray({Usual(entries_[0]), Usual(brushEntries_[0]), Usual(entries_[1]), Usual(brushEntries_[1]),
                           Usual(entries_[2]), Usual(brushEntries_[2])});
        break;
      case Spec::OnlyEntry1: spec_ = MakeArray({Usual(entries_[0]), none, none, none, none, none}); break;
    }
  }
  // The object a Want stands for.
  const Object* Expected(Want w) {
    // Odd entries are colours and even ones brushes, so Entry5 is the third colour and Entry4 the
    // second brush. System values end in the default branch and give null, which is why callers
    // ask SysIndex first.
    switch (w) {
      case Want::Null: return nullptr;
      case Want::Deleted: return deleted_.get();
      case Want::Current: return current_.get();
      case Want::Selected: return selected_.get();
      case Want::InactiveSelected: return inactive_.get();
      case Want::CurrentBrush: return currentBrush_.get();
      case Want::SelectedBrush: return selectedBrush_.get();
      case Want::InactiveSelectedBrush: return inactiveBrush_.get();
      case Want::ControlBrush: return controlBrush_.get();
      case Want::DataViewBrush: return dataViewBrush_.get();
      case Want::Entry1: return entries_[0].get();
      case Want::Entry3: return entries_[1].get();
      case Want::Entry5: return entries_[2].get();
      case Want::Entry2: return brushEntries_[0].get();
      case Want::Entry4: return brushEntries_[1].get();
      case Want::Entry6: return brushEntries_[2].get();
      default: return nullptr;
    }
  }
  // A system colour: its value now, and the same object on every call.
  static int SysIndex(Want w) {
    // The result -1 marks a value that is no system colour. Valid indexes start at 0, so callers
    // test for 0 or more.
    switch (w) {
      case Want::GrayText: return COLOR_GRAYTEXT;
      case Want::HighlightText: return COLOR_HIGHLIGHTTEXT;
      case Want::WindowText: return COLOR_WINDOWTEXT;
      case Want::Highlight: return COLOR_HIGHLIGHT;
      case Want::ButtonFace: return COLOR_BTNFACE;
      case Want::Window: return COLOR_WINDOW;
      default: return -1;
    }
  }
  Ref<Color> Foreground() {
    const State& s = GetParam();
    // Position 1 with a null grid argument: no stripes can take part, and the answer depends on
    // the spec, the settings and the state.
    return grid_->GetValueForeground(1, spec_, nullptr, s.view ? Symbol::Intern(s.view) : Symbol(), s.active,
                                     s.selected, s.deleted, s.enabled, s.current);
  }
  Ref<Brush> Background() {
    const State& s = GetParam();
    // The background call takes one more flag than the text call, for rows past the data. It
    // stands before the current flag, where swapping the two would still compile.
    return grid_->GetValueBackground(1, spec_, nullptr, s.view ? Symbol::Intern(s.view) : Symbol(), s.active,
                                     s.selected, s.deleted, s.enabled, false, s.current);
  }

  // These members are initialised before SetUp runs, so it can hand them to the grid. Their red
  // parts differ from one another, which helps to tell them apart when a check fails.
  Ref<Color> deleted_ = MakeRef<Color>(1, 0, 0), current_ = MakeRef<Color>(2, 0, 0),
             selected_ = MakeRef<Color>(3, 0, 0), inactive_ = MakeRef<Color>(4, 0, 0);
  Ref<Brush> currentBrush_ = SolidBrush(5, 0, 0), selectedBrush_ = SolidBrush(6, 0, 0),
             inactiveBrush_ = SolidBrush(7, 0, 0), controlBrush_ = SolidBrush(8, 0, 0),
             dataViewBrush_ = SolidBrush(9, 0, 0);
  // The red part is the place in the spec plus 10: 11, 13 and 15 here, and 12, 14 and 16 for the
  // brushes below.
  Ref<Color> entries_[3] = {MakeRef<Color>(11, 0, 0), MakeRef<Color>(13, 0, 0), MakeRef<Color>(15, 0, 0)};
  Ref<Brush> brushEntries_[3] = {SolidBrush(12, 0, 0), SolidBrush(14, 0, 0), SolidBrush(16, 0, 0)};
  // Stays null for Spec::None, so the colour methods are also called without any array.
  Ref<Array> spec_;
};

std::string CaseName(const testing::TestParamInfo<State>& info) { return info.param.name; }

// A class of its own gives this suite its own table of states; the backgrounds need other
// expectations for the same kind of state.
class TextColors : public CellState {};

TEST_P(TextColors, FollowTheFirstRuleThatGivesOne) {
  const Want want = GetParam().want;
  const Ref<Color> color = Foreground();
  // A system colour is compared by value, and a second call must return the same object. Any other
  // answer must be the very object that was set, since an equal copy would not show which rule
  // supplied it.
  if (const int index = SysIndex(want); index >= 0) {
    ASSERT_TRUE(color);
    EXPECT_EQ(color->ColorRef(), GetSysColor(index));
    EXPECT_EQ(Foreground().get(), color.get()) << "one shared object";
  } else {
    EXPECT_EQ(color.get(), Expected(want));
  }
}

// With kAll and a full spec every source offers a colour, so the wanted one shows which rule comes
// first; with 0 and no spec the last fallback shows. A selected current cell takes the current
// colour ahead of entry 3, but the inactive look goes to entry 5 even for the current cell. A
// selected push button keeps its ordinary colour. For an unselected cell the current colour needs
// an active grid.
INSTANTIATE_TEST_SUITE_P(
    ByState, TextColors,
    testing::Values(
        // name, settings, spec, inactive selection, view, active, selected, deleted, enabled, current
        State{"DisabledIsGreyEvenSelected", kAll, Spec::Full, false, nullptr, true, true, false, false, true, Want::GrayText},
        State{"DisabledUnselected", kAll, Spec::Full, false, nullptr, true, false, false, false, false, Want::GrayText},
        State{"DeletedAlsoWhenSelected", kAll, Spec::Full, false, nullptr, true, true, true, true, true, Want::Deleted},
        State{"DeletedWithoutItsColourIsGrey", 0, Spec::Full, false, nullptr, true, false, true, true, false, Want::GrayText},
        State{"SelectedCurrent", kAll, Spec::Full, false, nullptr, true, true, false, true, true, Want::Current},
        State{"SelectedTakesEntry3", kAll, Spec::Full, false, nullptr, true, true, false, true, false, Want::Entry3},
        State{"SelectedSetting", kAll, Spec::OnlyEntry1, false, nullptr, true, true, false, true, false, Want::Selected},
        State{"SelectedNothingSet", 0, Spec::Empty, false, nullptr, true, true, false, true, false, Want::HighlightText},
        State{"SelectedPushButtonKeepsEntry1", 0, Spec::OnlyEntry1, false, "PUSHBUTTON", true, true, false, true, false, Want::Entry1},
        State{"SelectedPushButtonNoColour", 0, Spec::None, false, "PUSHBUTTON", true, true, false, true, false, Want::Null},
        State{"InactiveTakesEntry5", kAll, Spec::Full, true, nullptr, false, true, false, true, true, Want::Entry5},
        State{"InactiveSetting", kAll, Spec::OnlyEntry1, true, nullptr, false, true, false, true, false, Want::InactiveSelected},
        State{"InactiveNothingSet", 0, Spec::None, true, nullptr, false, true, false, true, false, Want::WindowText},
        State{"InactiveLookOffKeepsTheActiveLook", 0, Spec::None, false, nullptr, false, true, false, true, false, Want::HighlightText},
        State{"UnselectedCurrentOfAnActiveGrid", kAll, Spec::Full, false, nullptr, true, false, false, true, true, Want::Current},
        State{"UnselectedCurrentOfAnInactiveGrid", kAll, Spec::Full, false, nullptr, false, false, false, true, true, Want::Entry1},
        State{"UnselectedNothingSet", kAll & ~kCurrentFg, Spec::Empty, false, nullptr, true, false, false, true, true, Want::Null}),
    CaseName);

class Backgrounds : public CellState {};

TEST_P(Backgrounds, FollowTheFirstRuleThatGivesOne) {
  const Want want = GetParam().want;
  const Ref<Brush> brush = Background();
  // Stops here on null, as the handle is read from the brush next. Text colours may be null,
  // backgrounds may not.
  ASSERT_TRUE(brush) << "never null";
  if (const int index = SysIndex(want); index >= 0) {
    // The handle must be the one the system hands out for this index, not a new brush of the same
    // colour.
    EXPECT_EQ(brush->Handle(), GetSysColorBrush(index));
    EXPECT_TRUE(IsInstanceOf(*brush, "TXBRUSH"_sym));
    EXPECT_EQ(Background().get(), brush.get()) << "one shared object";
  } else {
    EXPECT_EQ(brush.get(), Expected(want));
  }
}

// Selection comes before the disabled state here, unlike with text: a disabled selected cell keeps
// the highlight although the control has a brush. A disabled unselected cell passes over entry 2
// and the data view and takes the control's brush or the window colour. An enabled one tries entry
// 2, the data view, the control and then the window colour. The current brush needs a selected
// cell, and being deleted changes nothing.
INSTANTIATE_TEST_SUITE_P(
    ByState, Backgrounds,
    testing::Values(
        State{"SelectedCurrent", kAll, Spec::Full, false, nullptr, true, true, false, true, true, Want::CurrentBrush},
        State{"SelectedTakesEntry4", kAll, Spec::Full, false, nullptr, true, true, false, true, false, Want::Entry4},
        State{"SelectedSetting", kAll & ~kCurrentBg, Spec::OnlyEntry1, false, nullptr, true, true, false, true, true, Want::SelectedBrush},
        State{"SelectedNothingSet", 0, Spec::None, false, nullptr, true, true, false, true, false, Want::Highlight},
        State{"SelectedWhileDisabledKeepsTheSelection", kControlBg, Spec::None, false, nullptr, true, true, false, false, false, Want::Highlight},
        State{"InactiveTakesEntry6", kAll, Spec::Full, true, nullptr, false, true, false, true, true, Want::Entry6},
        State{"InactiveSetting", kAll, Spec::OnlyEntry1, true, nullptr, false, true, false, true, false, Want::InactiveSelectedBrush},
        State{"InactiveNothingSet", 0, Spec::None, true, nullptr, false, true, false, true, false, Want::ButtonFace},
        State{"DisabledTakesTheControlsBackground", kAll, Spec::Full, false, nullptr, true, false, false, false, false, Want::ControlBrush},
        State{"DisabledNothingSet", kAll & ~kControlBg, Spec::Full, false, nullptr, true, false, false, false, false, Want::Window},
        State{"UnselectedTakesEntry2", kAll, Spec::Full, false, nullptr, true, false, false, true, false, Want::Entry2},
        State{"DeletedIsIgnored", kAll, Spec::Full, false, nullptr, true, false, true, true, false, Want::Entry2},
        State{"CurrentBackgroundPaintsOnlySelectedCells", kAll, Spec::OnlyEntry1, false, nullptr, true, false, false, true, true, Want::DataViewBrush},
        State{"ThenTheControlsBackground", kControlBg, Spec::Empty, false, nullptr, true, false, false, true, false, Want::ControlBrush},
        State{"ThenTheWindowColour", 0, Spec::None, false, nullptr, true, false, false, true, false, Want::Window}),
    CaseName);

class Stripes : public CellColors {
 protected:
  // Asks for an active, enabled cell that is neither selected nor current, so that no state rule
  // gets in ahead of the stripes. A spec argument that is no array is passed on as null.
  Ref<Brush> At(int position, const Usual& spec = Usual(), bool emptyRow = false) {
    return grid_->GetValueBackground(position, spec.IsArray() ? spec.AsArray() : nullptr, data_, Symbol(), true,
                                     false, false, true, emptyRow, false);
  }
  // Passed straight to the call, so its brushes count even while it does not belong to the grid's
  // data view.
  Ref<TxGrid> data_ = MakeRef<TxGrid>(1);
  Ref<Brush> a_ = SolidBrush(10, 20, 30), b_ = SolidBrush(40, 50, 60), c_ = SolidBrush(70, 80, 90);
};

TEST_F(Stripes, FollowTheRowPositionInTurn) {
  data_->BackgroundList()->Add(Usual(a_));
  data_->BackgroundList()->Add(Usual(b_));
  const std::vector<Brush*> two{a_.get(), b_.get(), a_.get(), b_.get(), a_.get()};
  // The position counts from 1 and wraps round: with two brushes, position 5 gives (5 - 1) % 2 =
  // 0, the first brush again.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(At(k).get(), two[static_cast<std::size_t>(k - 1)]) << k;
  // A third brush changes the turn at once, with no call in between to refresh anything. Position
  // 6 now gives (6 - 1) % 3 = 2, the third brush.
  data_->BackgroundList()->Add(Usual(c_));
  const std::vector<Brush*> three{a_.get(), b_.get(), c_.get(), a_.get(), b_.get(), c_.get()};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(At(k).get(), three[static_cast<std::size_t>(k - 1)]) << k;
  // Through the method table, as the painters may call it.
  EXPECT_EQ(Send(*Ref<Object>(grid_), "GETVALUEBACKGROUND"_sym, 2, Usual::NullArray(), Usual(data_), Symbol(), true,
                 false, false, true, false, false)
                .Identity(),
            b_.get());
}

TEST_F(Stripes, ASpecBrushOverridesThemAnEmptySpecDoesNot) {
  data_->BackgroundList()->Add(Usual(a_));
  const Ref<Brush> own = SolidBrush(1, 1, 1);
  const Usual none = Usual::NullObject();
  // The brush stands in place 2, the one for ordinary cells, and beats the stripe.
  EXPECT_EQ(At(1, Usual(MakeArray({none, Usual(own), none, none, none, none}))).get(), own.get());
  EXPECT_EQ(At(1, Usual(MakeArray({none, none, none, none, none, none}))).get(), a_.get());
  // An array of length 0 must not be indexed at place 2; it counts like a missing spec.
  EXPECT_EQ(At(1, Usual(MakeRef<Array>())).get(), a_.get());
  EXPECT_EQ(At(1).get(), a_.get());
}

TEST_F(Stripes, RowsPastTheDataTakeThemOnlyWithGridInEmptyArea) {
  data_->BackgroundList()->Add(Usual(a_));
  const Ref<Brush> view = SolidBrush(2, 2, 2);
  // The data view holds both a plain brush and the striped grid, so the two possible answers can
  // be told apart.
  grid_->DataView(MakeRef<TxViewStyle>(nullptr, view, 0, nullptr, data_));
  grid_->gridInEmptyArea_ = false;
  // The last argument marks a row past the data. With the option off such a row shows the plain
  // brush of the view; with it on, position 3 takes the stripe, which is the first brush as the
  // list has just one.
  EXPECT_EQ(At(3, Usual(), true).get(), view.get());
  grid_->gridInEmptyArea_ = true;
  EXPECT_EQ(At(3, Usual(), true).get(), a_.get());
}

TEST_F(Stripes, AButtonGridGivesTheButtonFace) {
  Ref<TxGrid> buttons = MakeRef<TxGrid>(4);
  // The view gets a brush of its own, so that the button face has something to win against in data
  // rows and something to give way to in empty ones.
  grid_->DataView(MakeRef<TxViewStyle>(nullptr, SolidBrush(3, 3, 3), 0, nullptr, buttons));
  const auto background = [&](bool emptyRow) {
    return grid_->GetValueBackground(1, nullptr, buttons, Symbol(), true, false, false, true, emptyRow, false);
  };
  EXPECT_EQ(background(false)->Handle(), GetSysColorBrush(COLOR_BTNFACE));
  grid_->gridInEmptyArea_ = false;
  // With the option off, an empty row is not drawn as buttons and shows the brush of the data
  // view.
  EXPECT_EQ(background(true).get(), grid_->DataView()->Background().get());
  grid_->gridInEmptyArea_ = true;
  EXPECT_EQ(background(true)->Handle(), GetSysColorBrush(COLOR_BTNFACE));
}

TEST_F(Stripes, AnEntryOfTheWrongClassIsReported) {
  const Usual none = Usual::NullObject();
  // A brush stands in place 1, where the text colour of an ordinary cell is read.
  Ref<Array> wrong = MakeArray({Usual(SolidBrush(1, 1, 1)), none, none, none, none, none});
  try {
    grid_->GetValueForeground(1, wrong, nullptr, Symbol(), true, false, false, true, false);
    // Reached when nothing was thrown. The error is caught by hand instead of with a plain throw
    // check, so that its kind can be tested as well.
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch);
  }
}

TEST_F(CellColors, SystemColoursAreSharedByAllGrids) {
  // A second grid under the same owner, with its own child number. It has its own settings but
  // must hand out the same system colour objects.
  Ref<LayoutProbe> other = MakeRef<LayoutProbe>(owner_, Usual(101), Point(0, 0), Dimension(50, 50),
                                                Usual(static_cast<int32_t>(WS_CHILD)));
  const Ref<Color> first = grid_->GetValueForeground(1, nullptr, nullptr, Symbol(), true, false, false, false, false);
  // Reaches grey with almost every flag turned round and at another position, so the shared object
  // does not hang on one state or one grid.
  const Ref<Color> second = other->GetValueForeground(2, nullptr, nullptr, Symbol(), false, true, true, false, true);
  EXPECT_EQ(first.get(), second.get());
  // The three parts are compared one by one with the system colour as it is now, not with a fixed
  // grey.
  EXPECT_EQ(first->Red(), GetRValue(GetSysColor(COLOR_GRAYTEXT)));
  EXPECT_EQ(first->Green(), GetGValue(GetSysColor(COLOR_GRAYTEXT)));
  EXPECT_EQ(first->Blue(), GetBValue(GetSysColor(COLOR_GRAYTEXT)));
  // The window colour is reached by two ways: here as the last fallback of an enabled cell, below
  // as the fallback of a disabled one without a control brush.
  const Ref<Brush> window = grid_->GetValueBackground(1, nullptr, nullptr, Symbol(), true, false, false, true, false, false);
  const Ref<Brush> disabled = other->GetValueBackground(1, nullptr, nullptr, Symbol(), true, false, false, false, false, false);
  EXPECT_EQ(window.get(), disabled.get()) << "one COLOR_WINDOW brush for both rules";
  other->Destroy();
  // The shared brush wraps the system's own handle, which lives on.
  EXPECT_EQ(GetObjectType(window->Handle()), static_cast<DWORD>(OBJ_BRUSH));
}

// Stripes tie colours to screen rows: the painters and the scrolling ask whether any are shown.
class MultipleColors : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeProbe(300, 200);
    grid_->horizontalScrollBarMode_ = "NONE"_sym;
    grid_->verticalScrollBarMode_ = "NONE"_sym;
    // Eight columns of 100 pixels in a grid 300 wide leave most of them out of view. Freezing the
    // first one then makes the scrolling part begin at column 2.
    grid_->Use(MakeRef<TxArrayServer>(WideStructure(8), WideRows(10, 8)));
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(100);
    grid_->Freeze(1);
    grid_->Recalculate();
  }
  // One brush in the list is enough to count as stripes. Both plain settings of the style are
  // null, so the list is what makes the difference.
  static Ref<TxViewStyle> Striped() {
    Ref<TxGrid> grid = MakeRef<TxGrid>(1);
    grid->BackgroundList()->Add(Usual(SolidBrush(1, 2, 3)));
    return MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, grid);
  }
  // Asks the typed method and the one called by name, which must agree. A mismatch is recorded
  // without stopping the test, and the typed answer is returned.
  bool Multiple() {
    const bool typed = grid_->IsMultipleColorInGrid();
    EXPECT_EQ(Send(*Ref<Object>(grid_), "ISMULTIPLECOLORINGRID"_sym).AsLogic(), typed);
    return typed;
  }
  Ref<LayoutProbe> grid_;
};

TEST_F(MultipleColors, TheDataViewsStripesCount) {
  EXPECT_FALSE(Multiple());
  grid_->DataView(Striped());
  EXPECT_TRUE(Multiple());
  grid_->DataView(nullptr);
  EXPECT_FALSE(Multiple()) << "no data view";
}

TEST_F(MultipleColors, AColumnsStripesCountOnlyWhileItIsVisible) {
  ASSERT_EQ(grid_->firstVisibleColumn_, 2);
  const int last = grid_->lastVisibleColumn_;
  // The test needs column 8 to start out of view; a wider window would make its first check
  // meaningless.
  ASSERT_LT(last, 8);
  grid_->columnOpenList_[7]->DataView(Striped());
  EXPECT_FALSE(Multiple()) << "column 8 is scrolled out of view";
  // Scrolls column 8 into view and, two steps later, out again. The answer follows both times
  // without a change to any style, so it is worked out from the columns now showing.
  grid_->SetLastColumn(8);
  EXPECT_TRUE(Multiple());
  grid_->SetFirstColumn(2);
  EXPECT_FALSE(Multiple());
  // Column 1 lies outside the range of first to last visible column, which covers the scrolling
  // part, and must still be counted.
  grid_->columnOpenList_[0]->DataView(Striped());
  EXPECT_TRUE(Multiple()) << "the frozen column";
}

// Painted: stripes follow the screen rows, so after scrolling by one row the first visible row
// again takes the first brush.
TEST_F(MultipleColors, PaintedStripesFollowTheScreenRows) {
  const COLORREF colors[2] = {RGB(200, 10, 10), RGB(10, 200, 10)};
  Ref<TxGrid> lines = MakeRef<TxGrid>(1);
  // The colour values are split into their parts because the helper takes red, green and blue
  // separately.
  for (COLORREF c : colors) lines->BackgroundList()->Add(Usual(SolidBrush(GetRValue(c), GetGValue(c), GetBValue(c))));
  grid_->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, lines));
  grid_->Recalculate();
  RECT client{};
  GetClientRect(grid_->Handle(), &client);
  // The second pass starts at row 2. If stripes followed the records, its top row would show the
  // second colour; following the screen, it shows the first.
  for (int first : {1, 2}) {
    SCOPED_TRACE(first);
    grid_->SetFirstRow(first);
    ASSERT_EQ(grid_->firstVisibleRowNo_, first);
    Capture capture(client.right, client.bottom);
    // The state is saved around the drawing because InitDC sets up the context for the grid.
    // InitDC has to come before DrawData, and the restore hands the context back as it was.
    const int saved = SaveDC(capture.Dc());
    grid_->InitDC(capture.Dc());
    grid_->DrawData(capture.Dc(), grid_->dataArea_);
    RestoreDC(capture.Dc(), saved);
    for (int k = 1; k <= 4; ++k) {
      RECT cell{};
      // Cells are asked for by row and record, so screen row k is first + k - 1: with first at 2,
      // the top one is row 2.
      ASSERT_TRUE(grid_->GetCellRect(2, first + k - 1, first + k - 1, cell));
      // Near the cell's right edge, clear of the text and of the grid line.
      EXPECT_EQ(capture.Pixel(cell.right - 5, (cell.top + cell.bottom) / 2), colors[(k - 1) % 2]) << "row " << k;
    }
    // The first row is part of the name, so the second pass does not write over the picture of the
    // first.
    capture.SaveIfFailed("stripes_first_row_" + std::to_string(first));
  }
}

}  // namespace
}  // namespace tabrix::test
