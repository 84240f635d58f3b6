// value_objects_test.cpp: POINT, DIMENSION, PAIR, RANGE, SELECTION, BOUNDINGBOX and RESOURCEID
// through their constructors and their class tables.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/gui/bounding_box.h"
#include "host/gui/dimension.h"
#include "host/gui/pair.h"
#include "host/gui/point.h"
#include "host/gui/range.h"
#include "host/gui/resource_id.h"
#include "host/gui/selection.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/support/expect_error.h"

namespace tabrix {
namespace {

using namespace literals;

// A class of two whole numbers and the names of its two members.
struct TwoNumbers {
  const char* cls;
  const char* first;
  const char* second;
  std::vector<const char*> bases;  // classes it is also an instance of
};

class TwoNumberClass : public testing::TestWithParam<TwoNumbers> {};

// Runs the same steps for each row of the table below. The two numbers differ in value and sign,
// so swapped members or a lost minus sign would show.
TEST_P(TwoNumberClass, MadeFromItsSymbolReadsAndAssignsBothNumbers) {
  // The classes register themselves on first use; C++ code names them before late binding does.
  Point::StaticClass();
  Dimension::StaticClass();
  Range::StaticClass();
  Selection::StaticClass();
  const TwoNumbers& c = GetParam();
  Ref<Object> obj = CreateInstance(Symbol::Intern(c.cls), 5, -7);
  // The names come from the row at run time, so they are interned here; the _sym literal takes
  // only text written in the source.
  const Symbol first = Symbol::Intern(c.first);
  const Symbol second = Symbol::Intern(c.second);
  EXPECT_EQ(IVarGet(*obj, first).AsLong(), 5);
  EXPECT_EQ(IVarGet(*obj, second).AsLong(), -7);
  IVarPut(*obj, first, 40);
  IVarPut(*obj, second, 2.9);  // a FLOAT is taken as a whole number, truncated
  // Read again only after the second number was put, which shows that the two members do not share
  // storage.
  EXPECT_EQ(IVarGet(*obj, first).AsLong(), 40);
  EXPECT_EQ(IVarGet(*obj, second).AsLong(), 2);
  for (const char* base : c.bases) EXPECT_TRUE(IsInstanceOf(*obj, Symbol::Intern(base))) << base;

  // Text is not converted, even when it reads as a number.
  EXPECT_EQ(RaisedKind([&] { IVarPut(*obj, first, "7"); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(IVarGet(*CreateInstance(Symbol::Intern(c.cls)), first).AsLong(), 0) << "NIL parts are 0";
}

// The RANGE and SELECTION rows also list PAIR, so the instance check covers their base class as
// well as their own name.
INSTANTIATE_TEST_SUITE_P(
    Values, TwoNumberClass,
    testing::Values(TwoNumbers{"POINT", "X", "Y", {"POINT"}},
                    TwoNumbers{"DIMENSION", "WIDTH", "HEIGHT", {"DIMENSION"}},
                    TwoNumbers{"PAIR", "FIRST", "SECOND", {"PAIR"}},
                    TwoNumbers{"RANGE", "MIN", "MAX", {"RANGE", "PAIR"}},
                    TwoNumbers{"SELECTION", "START", "FINISH", {"SELECTION", "PAIR"}}));

TEST(Range, KeepsItsNumbersAsGivenAndSharesThemWithThePairNames) {
  // The first number is larger than the second; 9 and 3 are neither swapped nor refused.
  Ref<Range> range = MakeRef<Range>(9, 3);
  EXPECT_EQ(range->Min(), 9);
  EXPECT_EQ(range->Max(), 3);
  EXPECT_EQ(IVarGet(*range, "FIRST"_sym).AsLong(), 9);
  // SECOND and MAX are two names for one number, so putting 12 through the PAIR name changes what
  // Max() answers.
  IVarPut(*range, "SECOND"_sym, 12);
  EXPECT_EQ(range->Max(), 12);
}

TEST(BoundingBox, IsMadeOfAPointAndADimensionWithExclusiveRightAndBottom) {
  Usual origin(MakeRef<Point>(10, 20));
  Usual extent(MakeRef<Dimension>(30, 40));
  BoundingBox::StaticClass();
  Ref<Object> box = CreateInstance("BOUNDINGBOX"_sym, origin, extent);
  struct Member {
    const char* name;
    int32_t value;
  };
  // RIGHT is LEFT + WIDTH, 10 + 30 = 40, and BOTTOM is TOP + HEIGHT, 20 + 40 = 60. Both name the
  // first position outside the box, as in a Windows RECT.
  for (const Member& m : {Member{"LEFT", 10}, Member{"TOP", 20}, Member{"RIGHT", 40},
                          Member{"BOTTOM", 60}, Member{"WIDTH", 30}, Member{"HEIGHT", 40}}) {
    EXPECT_EQ(IVarGet(*box, Symbol::Intern(m.name)).AsLong(), m.value) << m.name;
  }
  const RECT r = static_cast<BoundingBox&>(*box).ToRect();
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 60);

  // ORIGIN and EXTENT are copies: changing them leaves the box as it was.
  Usual copy = IVarGet(*box, "ORIGIN"_sym);
  // The put goes to the Point that ORIGIN handed out. LEFT is read from the box afterwards and is
  // still 10.
  IVarPut(copy, "X"_sym, 99);
  EXPECT_EQ(IVarGet(*box, "LEFT"_sym).AsLong(), 10);
  EXPECT_EQ(IVarGet(IVarGet(*box, "EXTENT"_sym), "HEIGHT"_sym).AsLong(), 40);

  // The way back from a RECT: the height is bottom minus top, 7 - 2 = 5.
  EXPECT_EQ(BoundingBox::FromRect(RECT{1, 2, 11, 7})->Height(), 5);
  // The same two objects in the wrong order: each argument is checked for its own class.
  EXPECT_EQ(RaisedKind([&] { CreateInstance("BOUNDINGBOX"_sym, extent, origin); }), ErrorKind::TypeMismatch);
}

TEST(ResourceID, NamesAResourceByTextOrNumber) {
  HINSTANCE exe = GetModuleHandleA(nullptr);
  ResourceID byName("TXPTRROWRESIZE", exe);
  EXPECT_STREQ(byName.Address(), "TXPTRROWRESIZE");
  // A resource named by text answers 0 as its number. No numbered resource can answer that, since
  // 0 is refused below.
  EXPECT_EQ(byName.Id(), 0);

  ResourceID::StaticClass();
  Ref<Object> byNumber = CreateInstance("RESOURCEID"_sym, 120);
  EXPECT_EQ(IVarGet(*byNumber, "ID"_sym).AsLong(), 120);
  EXPECT_EQ(IVarGet(*byNumber, "MODULE"_sym).AsPtr(), exe) << "no module: the executable";
  // A numbered resource travels as a pointer whose value is the number itself, the form
  // MAKEINTRESOURCE makes. Windows tells it from a text address by the upper bits being zero, so
  // it must not be read as a string.
  EXPECT_TRUE(IS_INTRESOURCE(static_cast<ResourceID&>(*byNumber).Address()));
  // A null pointer given explicitly stays null and is not replaced by the executable. With a null
  // module Windows looks among its own resources.
  Ref<Object> system = CreateInstance("RESOURCEID"_sym, 32512, Ptr{nullptr});
  EXPECT_EQ(IVarGet(*system, "MODULE"_sym).AsPtr(), nullptr);

  // A resource number has to lie between 1 and 65535: 0 is below that and 70000 above it. Empty
  // text and NIL name nothing, and they give the same kind of error.
  for (const Usual& bad : {Usual(0), Usual(70000), Usual(""), Usual()}) {
    EXPECT_EQ(RaisedKind([&] { CreateInstance("RESOURCEID"_sym, bad); }), ErrorKind::Argument);
  }
}

}  // namespace
}  // namespace tabrix
