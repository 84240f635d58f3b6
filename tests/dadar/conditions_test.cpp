// conditions_test.cpp: colour and font condition lists evaluated on the current record of a
// TXARRAYSERVER and of a plain test object, with code blocks and expression texts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/dadar/tx_color_condition_list.h"
#include "host/dadar/tx_font_condition_list.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/txserver/tx_array_server.h"
#include "tests/support/expect_error.h"

namespace tabrix {
namespace {

using namespace literals;

// A record source that is no data server: ACCESS AMOUNT of the record at POS.
class Ledger : public Object {
 public:
  explicit Ledger(std::vector<int32_t> amounts) : amounts_(std::move(amounts)) {}
  static const ClassInfo& StaticClass() {
    // The local static defines the class on the first call and hands out the same description
    // afterwards.
    static const ClassInfo& cls = ClassInfo::Define<Ledger>("CONDITIONTESTLEDGER", [](ClassInfo& c) {
      c.Access("AMOUNT", [](Object& s) {
        auto& self = static_cast<Ledger&>(s);
        // The position is checked by at, which throws when GoTo was given one beyond the last
        // amount.
        return Usual(self.amounts_.at(self.pos_));
      });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  // Counts from 0, unlike the array server in the other tests, whose records start at 1.
  void GoTo(std::size_t pos) { pos_ = pos; }

 private:
  std::vector<int32_t> amounts_;
  std::size_t pos_ = 0;
};

Ref<TxArrayServer> Accounts() {
  // The amounts are chosen by the conditions they meet: 50 meets none, 150 only the one above 100,
  // -5 only the one below 0, and 500 both the one above 100 and the one above 400.
  return TxArrayServer::Make({{"NAME", "C", 10, 0}, {"AMOUNT", "N", 6, 0}},
                             {{"Ann", 50}, {"Bob", 150}, {"Cid", -5}, {"Dora", 500}});
}

// The colours of a spec by identity: entry n of the spec is expected[n].
void ExpectSpec(const Ref<Array>& spec, const std::vector<Usual>& expected, int record) {
  // A spec has six entries. A failed ASSERT leaves only this helper, not the test that called it,
  // but it does prevent reads past the end of the array below.
  ASSERT_EQ(spec->Size(), 6u) << "record " << record;
  for (std::size_t n = 1; n <= 6; ++n) {
    const Usual& want = expected[n - 1];
    // Array items count from 1, while the expected vector counts from 0.
    const Usual& got = spec->Get(n);
    if (want.IsNullObject()) {
      EXPECT_TRUE(got.IsNullObject()) << "record " << record << " entry " << n;
    } else {
      EXPECT_EQ(got.Identity(), want.Identity()) << "record " << record << " entry " << n;
    }
  }
}

class ColorConditions : public testing::Test {
 protected:
  Ref<Color> redColor = MakeRef<Color>(255, 0, 0);
  Ref<Color> blueColor = MakeRef<Color>(0, 0, 255);
  Ref<Brush> yellowBrush = MakeRef<Brush>(Color(255, 255, 0));
  Ref<Brush> greyBrush = MakeRef<Brush>(Color(128, 128, 128));
  // Members are initialised in the order of their declaration, so these wrappers have to stay
  // below the references they are made from.
  Usual red{redColor};
  Usual blue{blueColor};
  Usual yellow{yellowBrush};
  Usual grey{greyBrush};
  Usual defaultFg{MakeRef<Color>(0, 0, 0)};
  Usual defaultBg{MakeRef<Brush>(Color(255, 255, 255))};
  Usual none = Usual::NullObject();
};

TEST_F(ColorConditions, TheFirstConditionMetGivesTheSpecOfEachRecordOfAnArrayServer) {
  Ref<TxArrayServer> server = Accounts();
  Ref<TxColorConditionList> list = MakeRef<TxColorConditionList>();
  list->Server(Usual(server));
  // A condition that raises (no such field) comes first and never counts.
  list->Add(MakeRef<TxColorCondition>(MakeRef<TxCodeBlock>("Server:NOSUCHFIELD > 0"), redColor, nullptr));
  // A block gets the server as its first argument, the same object that expression texts call
  // Server. This condition must be added before the one above 100, or 500 would turn red instead
  // of blue.
  list->Add(MakeRef<TxColorCondition>(
      MakeRef<TxCodeBlock>(MakeBlock([](Args a) { return Usual(IVarGet(Arg(a, 0), "AMOUNT"_sym).AsLong() > 400); })),
      blueColor, greyBrush));
  // The four colours fill entries 1 to 4 of the spec. The null background sets nothing, so entry 2
  // keeps the default.
  list->Add(MakeRef<TxColorCondition>(MakeRef<TxCodeBlock>("Server:AMOUNT > 100"), redColor, nullptr, blueColor,
                                      yellowBrush));
  // The other way round: no foreground, so entry 1 stays at the default while entry 2 becomes
  // yellow.
  list->Add(MakeRef<TxColorCondition>(MakeRef<TxCodeBlock>("Server:AMOUNT < 0"), nullptr, yellowBrush));

  const std::vector<std::vector<Usual>> expected{
      {defaultFg, defaultBg, none, none, none, none},  // 50: no condition met
      {red, defaultBg, blue, yellow, none, none},       // 150: the > 100 condition
      {defaultFg, yellow, none, none, none, none},      // -5: the < 0 condition
      {blue, grey, none, none, none, none},             // 500: the > 400 condition comes before > 100
  };
  for (int record = 1; record <= 4; ++record) {
    // The conditions read the server's current record, so the server has to be moved before the
    // spec is asked for.
    server->GoTo(record);
    ExpectSpec(list->GetColorSpec(defaultFg, defaultBg, 1, record), expected[record - 1], record);
  }
  // Late bound, as the grid calls it; NIL defaults are null objects.
  server->GoTo(1);
  Usual spec = Send(*list, "GETCOLORSPEC"_sym, Usual(), Usual(), 0, 1);
  ExpectSpec(spec.AsArray(), {none, none, none, none, none, none}, 1);
}

TEST_F(ColorConditions, ConditionsSeeTheColumnAndRowAndAnyServerObject) {
  Ref<Ledger> ledger = MakeRef<Ledger>(std::vector<int32_t>{7, 70});
  // The results are dropped: the calls make sure that the classes are defined before
  // CreateInstance looks them up by name.
  TxColorConditionList::StaticClass();
  TxColorCondition::StaticClass();
  Ref<Object> list = CreateInstance("TXCOLORCONDITIONLIST"_sym);
  IVarPut(*list, "SERVER"_sym, Usual(ledger));
  // Arg2 is the column number that GETCOLORSPEC is called with; both halves of the expression must
  // hold.
  Send(*list, "ADD"_sym, CreateInstance("TXCOLORCONDITION"_sym, "Arg2 = 2 .AND. Server:AMOUNT > 10", red));
  // Position 1 holds 70, which is above 10, so the column alone decides: 2 meets the condition and
  // 3 does not. The row number 5 does not move the ledger.
  ledger->GoTo(1);
  ExpectSpec(Send(*list, "GETCOLORSPEC"_sym, defaultFg, defaultBg, 2, 5).AsArray(),
             {red, defaultBg, none, none, none, none}, 2);
  ExpectSpec(Send(*list, "GETCOLORSPEC"_sym, defaultFg, defaultBg, 3, 5).AsArray(),
             {defaultFg, defaultBg, none, none, none, none}, 2);
  // Position 0 holds 7. Now the column fits but the amount does not, and the defaults come back.
  ledger->GoTo(0);
  ExpectSpec(Send(*list, "GETCOLORSPEC"_sym, defaultFg, defaultBg, 2, 5).AsArray(),
             {defaultFg, defaultBg, none, none, none, none}, 1);

  // An empty list answers the defaults; CLEAR empties a list.
  Send(*list, "CLEAR"_sym);
  EXPECT_EQ(Send(*list, "COUNT"_sym).AsLong(), 0);
  ExpectSpec(Send(*list, "GETCOLORSPEC"_sym, defaultFg, defaultBg, 2, 5).AsArray(),
             {defaultFg, defaultBg, none, none, none, none}, 1);
}

TEST_F(ColorConditions, RefusesWhatIsNoConditionOrNoColour) {
  TxColorConditionList list;
  // A bare colour is no condition, so Add refuses it at once and not later during a walk.
  EXPECT_EQ(RaisedKind([&] { list.Add(red); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([&] { CreateInstance("TXCOLORCONDITION"_sym, 42, red); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([&] { CreateInstance("TXCOLORCONDITION"_sym, "Server:A > 1", yellow); }), ErrorKind::TypeMismatch)
      << "a brush where the foreground colour goes";
  // The text is compiled when the condition is created, so a broken expression is reported here,
  // before any record is looked at.
  EXPECT_EQ(RaisedKind([&] { CreateInstance("TXCOLORCONDITION"_sym, "Server:A >", red); }), ErrorKind::Compile);
}

TEST(FontConditions, GiveTheFontOfTheFirstConditionMet) {
  Ref<TxArrayServer> server = Accounts();
  Ref<Font> bold = MakeRef<Font>("Tahoma", 8, FONTFLAG_BOLD);
  Ref<Font> italic = MakeRef<Font>("Tahoma", 8, FONTFLAG_ITALIC);
  TxFontConditionList::StaticClass();
  TxFontCondition::StaticClass();
  Ref<Object> list = CreateInstance("TXFONTCONDITIONLIST"_sym);
  IVarPut(*list, "SERVER"_sym, Usual(server));
  Send(*list, "ADD"_sym, CreateInstance("TXFONTCONDITION"_sym, "Server:AMOUNT < 0", Usual(italic)));
  // Every name that does not begin with 'A' meets this second condition. Cid meets both, with an
  // amount of -5, and gets italic because that condition was added first.
  Send(*list, "ADD"_sym, CreateInstance("TXFONTCONDITION"_sym, MakeBlock([](Args a) {
                                          return Usual(IVarGet(Arg(a, 0), "NAME"_sym).AsText()[0] != 'A');
                                        }),
                                        Usual(bold)));
  // The null pointer stands for Ann, who meets neither condition; the loop then expects the null
  // object. Fonts are compared by identity, so an equal copy would not pass.
  const std::vector<const Font*> expected{nullptr, bold.get(), italic.get(), bold.get()};
  for (int record = 1; record <= 4; ++record) {
    server->GoTo(record);
    Usual font = Send(*list, "GETFONTSPEC"_sym, 1, record);
    if (!expected[record - 1]) {
      EXPECT_TRUE(font.IsNullObject()) << record;
    } else {
      EXPECT_EQ(font.Identity(), expected[record - 1]) << record;
    }
  }
  // A new list without conditions or a server answers the null object and raises nothing.
  EXPECT_TRUE(Send(*CreateInstance("TXFONTCONDITIONLIST"_sym), "GETFONTSPEC"_sym, 1, 1).IsNullObject());
}

TEST(FontConditions, AConditionThatEmptiesItsOwnListEndsTheWalkSafely) {
  Ref<TxFontConditionList> list = MakeRef<TxFontConditionList>();
  // The block captures a plain pointer, since a counted reference would close a circle from list
  // to condition to block and back. The local reference keeps the list alive during the call.
  TxFontConditionList* raw = list.get();
  list->Add(MakeRef<TxFontCondition>(
      MakeRef<TxCodeBlock>(MakeBlock([raw](Args) {
        // Removes the very condition that is being evaluated, while the list is still walking over
        // its entries.
        raw->Clear();
        return Usual(false);
      })),
      nullptr));
  // This condition is always true and has a font. Getting the null object below shows that the
  // walk ended before reaching it.
  list->Add(MakeRef<TxFontCondition>(MakeRef<TxCodeBlock>(".T."), MakeRef<Font>("Tahoma", 8)));
  EXPECT_TRUE(list->GetFontSpec(1, 1).IsNullObject());
  EXPECT_EQ(list->Count(), 0);
}

}  // namespace
}  // namespace tabrix
