// configuration_test.cpp: the configuration properties, the switches and queries, the lazily
// created lists, GRID, the repaint of the view-style assignments and the information area.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/dadar/tx_grid.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/handle_values.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Configuration = GridTest;

TEST_F(Configuration, ANewGridHasTheConfigurationDefaults) {
  auto grid = MakeGrid();
  struct Query {
    const char* name;
    bool expected;
  } queries[] = {{"ISCOLUMNMOVABLE", true},     {"ISCOLUMNRESIZABLE", true},
                 {"ISROWRESIZABLE", false},     {"ISCAPTIONCLICKABLE", false},
                 {"ISSELECTORENABLED", false},  {"ISINFOVISIBLE", false}};
  for (const Query& q : queries) {
    SCOPED_TRACE(q.name);
    // The names in the table are plain text and are turned into symbols here for the late-bound
    // call.
    EXPECT_EQ(Send(*grid, Symbol::Intern(q.name)).AsLogic(), q.expected);
  }
  // This one starts as nil, while the colours below start as null objects. The two are different
  // values to a caller.
  EXPECT_TRUE(IVarGet(*grid, "VIEWLOGICAS"_sym).IsNil());
  EXPECT_FALSE(IVarGet(*grid, "GRIDINEMPTYAREA"_sym).AsLogic());
  EXPECT_FALSE(IVarGet(*grid, "WORDBREAKINMEMO"_sym).AsLogic());
  for (const char* colour :
       {"DELETEDFOREGROUND", "CURRENTFOREGROUND", "CURRENTBACKGROUND", "SELECTEDFOREGROUND",
        "SELECTEDBACKGROUND", "INACTIVESELECTEDFOREGROUND", "INACTIVESELECTEDBACKGROUND"}) {
    SCOPED_TRACE(colour);
    EXPECT_TRUE(IVarGet(*grid, Symbol::Intern(colour)).IsNullObject());
  }
}

TEST_F(Configuration, TheSwitchesTakeAnOptionalLogicDefaultingToTrue) {
  auto grid = MakeGrid();
  struct Switch {
    const char* enable;
    const char* query;
  } switches[] = {{"ENABLECAPTIONCLICK", "ISCAPTIONCLICKABLE"},
                  {"ENABLESELECTOR", "ISSELECTORENABLED"},
                  {"ENABLECOLUMNMOVE", "ISCOLUMNMOVABLE"},
                  {"ENABLECOLUMNRESIZE", "ISCOLUMNRESIZABLE"},
                  {"ENABLEROWRESIZE", "ISROWRESIZABLE"}};
  // The flag is needed because omitted and NIL hold the same empty value; only the flag decides
  // whether the argument is passed at all.
  struct Argument {
    const char* name;
    bool given;
    Usual value;
    // Only a missing or nil argument defaults to on. Any other value that is not a logic turns the
    // switch off, so the number 0 and the text "no" both give false.
    bool on;
  } arguments[] = {{"FALSE", true, Usual(false), false}, {"omitted", false, Usual(), true},
                   {"a number", true, Usual(0), false},  {"NIL", true, Usual(), true},
                   {"TRUE", true, Usual(true), true},    {"a text", true, Usual("no"), false}};
  for (const Switch& s : switches) {
    // Up to NIL the arguments go off, on, off, on, so each of those calls after the first must
    // really change the state that the one before it left.
    for (const Argument& a : arguments) {
      SCOPED_TRACE(std::string(s.enable) + " with " + a.name);
      Usual answer = a.given ? Send(*grid, Symbol::Intern(s.enable), a.value)
                             : Send(*grid, Symbol::Intern(s.enable));
      // The switch answers the grid itself, not its old or new state.
      EXPECT_EQ(answer.Identity(), grid.get());
      EXPECT_EQ(Send(*grid, Symbol::Intern(s.query)).AsLogic(), a.on);
    }
  }
}

TEST_F(Configuration, TheListsAreMadeOnceOnTheirFirstRead) {
  auto grid = MakeGrid();
  struct List {
    const char* name;
    const char* cls;
  } lists[] = {{"COLORCONDITION", "TXCOLORCONDITIONLIST"},
               {"FONTCONDITION", "TXFONTCONDITIONLIST"},
               {"KEYCOMMAND", "TXKEYCOMMANDLIST"}};
  for (const List& l : lists) {
    SCOPED_TRACE(l.name);
    // The first read makes the list, and the second one below must give back the same object.
    Usual first = IVarGet(*grid, Symbol::Intern(l.name));
    ASSERT_TRUE(first.IsObject());
    EXPECT_EQ(ClassName(*first.AsObject()), Symbol::Intern(l.cls));
    EXPECT_EQ(IVarGet(*grid, Symbol::Intern(l.name)).Identity(), first.Identity());
  }
  // KEYCOMMAND stores what it is given; a null object makes the next read create a new list.
  Usual before = IVarGet(*grid, "KEYCOMMAND"_sym);
  // Storing a null object drops the list, and the read after it makes another of the same class.
  IVarPut(*grid, "KEYCOMMAND"_sym, Usual::NullObject());
  Usual after = IVarGet(*grid, "KEYCOMMAND"_sym);
  ASSERT_TRUE(after.IsObject());
  EXPECT_NE(after.Identity(), before.Identity());
  EXPECT_EQ(ClassName(*after.AsObject()), "TXKEYCOMMANDLIST"_sym);
  auto own = MakeRef<TxGrid>(2);  // any object is stored as it is
  IVarPut(*grid, "KEYCOMMAND"_sym, own);
  EXPECT_EQ(IVarGet(*grid, "KEYCOMMAND"_sym).Identity(), own.get());
}

TEST_F(Configuration, GridReadsAndSetsTheDataViewsGrid) {
  auto grid = MakeGrid();
  // GRID has no value of its own here; it reads the grid lines object of the data view.
  EXPECT_EQ(IVarGet(*grid, "GRID"_sym).Identity(), grid->dataView_->Grid().get());
  auto lines = MakeRef<TxGrid>(2);
  IVarPut(*grid, "GRID"_sym, lines);
  EXPECT_EQ(grid->dataView_->Grid(), lines);

  // Without a data view a read answers a null object and does not make one.
  grid->dataView_.reset();
  EXPECT_TRUE(IVarGet(*grid, "GRID"_sym).IsNullObject());
  IVarPut(*grid, "GRID"_sym, Usual::NullObject());
  EXPECT_FALSE(grid->dataView_);  // nothing to set and nothing made
  // A real object does make a data view. Only its grid is filled in: the font and the colours stay
  // empty and the alignment is 0.
  IVarPut(*grid, "GRID"_sym, lines);
  ASSERT_TRUE(grid->dataView_);
  EXPECT_EQ(grid->dataView_->Grid(), lines);
  EXPECT_FALSE(grid->dataView_->Font());
  EXPECT_FALSE(grid->dataView_->Foreground());
  EXPECT_FALSE(grid->dataView_->Background());
  EXPECT_EQ(grid->dataView_->Alignment(), 0);
}

TEST_F(Configuration, OnlyTheViewStyleAssignmentsRepaintTheirArea) {
  auto grid = MakeGrid();
  // The areas must be worked out before the loop, since the table points at the grid's own
  // rectangles.
  grid->Recalculate();
  struct Case {
    const char* name;
    Usual value;
    const RECT* area;  // null: nothing is repainted
  } cases[] = {
      {"CAPTIONVIEW", Usual(MakeRef<TxViewStyle>()), &grid->captionArea_},
      {"DATAVIEW", Usual(MakeRef<TxViewStyle>()), &grid->dataArea_},
      {"SELECTEDBACKGROUND", Usual(MakeRef<Brush>(Color(255, 0, 0))), nullptr},
      {"CURRENTFOREGROUND", Usual(MakeRef<Color>(0, 0, 255)), nullptr},
      {"GRIDINEMPTYAREA", Usual(true), nullptr},
      {"VIEWLOGICAS", Usual("CHECKBOX"_sym), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears any repaint still pending, so that the update box afterwards comes from this
    // assignment alone.
    Validate(grid->Handle());
    IVarPut(*grid, Symbol::Intern(c.name), c.value);
    EXPECT_EQ(IVarGet(*grid, Symbol::Intern(c.name)).Identity(), c.value.Identity());
    // The box encloses everything marked for repainting, so equality shows that the whole area was
    // marked and nothing beyond it.
    RECT box = UpdateBox(grid->Handle());
    if (c.area) {
      // An empty area would also equal an empty update box, and the comparison would then pass
      // without any repaint.
      ASSERT_FALSE(IsRectEmpty(c.area));
      EXPECT_TRUE(EqualRect(&box, c.area))
          << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    } else {
      EXPECT_TRUE(IsRectEmpty(&box));
    }
  }
  // The symbol and the logic are not objects, so the identity check in the loop says little about
  // them and their values are checked here.
  EXPECT_EQ(IVarGet(*grid, "VIEWLOGICAS"_sym).AsSymbol(), "CHECKBOX"_sym);
  EXPECT_TRUE(IVarGet(*grid, "GRIDINEMPTYAREA"_sym).AsLogic());
}

TEST_F(Configuration, TypedAssignmentsRefuseAnotherClass) {
  auto grid = MakeGrid();
  EXPECT_THROW(IVarPut(*grid, "CAPTIONVIEW"_sym, MakeRef<TxGrid>(1)), HostError);
  // A colour is refused where a brush is expected, even though both describe a background.
  EXPECT_THROW(IVarPut(*grid, "SELECTEDBACKGROUND"_sym, MakeRef<Color>(1, 2, 3)), HostError);
  EXPECT_THROW(IVarPut(*grid, "WORDBREAKINMEMO"_sym, "yes"), HostError);
  // Nil is accepted by a typed property and reads back as a null object.
  IVarPut(*grid, "DELETEDFOREGROUND"_sym, Usual());
  EXPECT_TRUE(IVarGet(*grid, "DELETEDFOREGROUND"_sym).IsNullObject());
}

TEST_F(Configuration, TheInformationAreaAnswersEmptyValues) {
  auto grid = MakeGrid();
  // The corners start as 1, 2, 3 and 4, so the rectangle is empty afterwards only if the call
  // changed it.
  RECT rect{1, 2, 3, 4};
  EXPECT_FALSE(Send(*grid, "GETINFORECT"_sym, 1, Ptr{&rect}).AsLogic());
  EXPECT_TRUE(IsRectEmpty(&rect));
  // IsRectEmpty also holds for a rectangle with no width at some other place; the sum checks that
  // the corners were set to 0.
  EXPECT_EQ(rect.left + rect.top + rect.right + rect.bottom, 0);
  EXPECT_FALSE(Send(*grid, "SETINFO"_sym, 1, "text").AsLogic());
  // The text passed to SETINFO was not kept, in line with its answer of false.
  EXPECT_EQ(Send(*grid, "GETINFO"_sym, 1).AsText(), "");
  EXPECT_EQ(Send(*grid, "GETINFOALIGNMENT"_sym, 1).AsLong(), 0);
  for (const char* member :
       {"GETINFOBACKGROUND", "GETINFOFONT", "GETINFOFOREGROUND", "GETINFOGRID", "GETINFOVIEW"}) {
    SCOPED_TRACE(member);
    EXPECT_TRUE(Send(*grid, Symbol::Intern(member), 1).IsNullObject());
  }
  EXPECT_FALSE(Send(*grid, "SETINFOVIEW"_sym, 1, MakeRef<TxViewStyle>()).AsLogic());
  EXPECT_FALSE(Send(*grid, "DRAWINFO"_sym, Ptr{}, Ptr{&rect}).AsLogic());
  // The assignment raises no error, but the view is dropped and the next read still gives a null
  // object.
  IVarPut(*grid, "INFOVIEW"_sym, MakeRef<TxViewStyle>());
  EXPECT_TRUE(IVarGet(*grid, "INFOVIEW"_sym).IsNullObject());
}

}  // namespace
}  // namespace tabrix::test
