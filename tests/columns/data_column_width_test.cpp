// data_column_width_test.cpp: CALCULATEWIDTH against widths measured here with txfntSizeText of
// each type's sample text in the column's fonts (own views, the owner's, none), with and without
// grids and combo views; the mended samples and spacings; CALCULATEHEIGHTOFVALUE.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "host/dadar/icon_drawing.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/bitmap.h"
#include "host/gui/icon.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/columns/data_column_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Works out by hand how wide or high a column should be and compares that with what the column
// calculates. Measure and Spacing give the two parts of each expected width, text in a font and
// the room a grid takes, and the largest of data, caption and footer wins. The main test crosses
// every setup of owners, views and footers with one field of each type. The later tests take
// single edges: pictures, decimals beyond the length, huge lengths, negative line widths and the
// height of a value. A font that is null is passed on as a null handle, so the expected and the
// calculated width must rest on the same default.
int Measure(const std::string& text, const Ref<Font>& font) {
  return txfntSizeText(text, font ? font->Handle() : nullptr)->Width();
}

// Two lines plus the space on either side, never below 0. A line width of 1 with spaces of 2 and 2
// gives 6; a width of -10 gives -16 and so 0. No grid gives 0.
int Spacing(const Ref<TxGrid>& grid) {
  return grid ? std::max(0, 2 * grid->Width() + grid->SpaceLeft() + grid->SpaceRight()) : 0;
}

// The fields, one per type, and each one's sample text in the data font (a count of "L"s for
// the types measured by letters).
struct FieldCase {
  const char* field;
  // Null for the types measured by letters. It is a function so that the date sample is taken when
  // it is measured.
  std::function<std::string()> sample;
  int letters;
};

// The number samples follow the definitions in TypesServer: AMOUNT, 8 long with 2 decimals, has 8
// - 2 - 1 = 5 nines, the point and 2 nines. The names and lengths here must stay in step with that
// server.
const std::vector<FieldCase>& Fields() {
  static const std::vector<FieldCase> fields = {
      {"TEXT", nullptr, 12},
      {"AMOUNT", [] { return std::string("99999.99"); }, 0},
      {"COUNT", [] { return std::string("999999"); }, 0},
      {"DAY", [] { return DToC(Usual(Today())); }, 0},
      {"FLAG", nullptr, 1},
      {"NOTES", nullptr, 10},
  };
  return fields;
}

// The order of the fields matters: tests write to TEXT as field 1 and to NOTES as field 6.
Ref<TxArrayServer> TypesServer() {
  return TxArrayServer::Make({{"TEXT", "C", 12, 0},
                              {"AMOUNT", "N", 8, 2},
                              {"COUNT", "N", 6, 0},
                              {"DAY", "D", 8, 0},
                              {"FLAG", "L", 1, 0},
                              {"NOTES", "M", 10, 0}},
                             {{"abc", 1.5, 3, Date{2460000}, true, "memo"}});
}

// Where the fonts and grids come from, and the view kinds.
struct WidthSetup {
  const char* name;
  bool owner;                  // the column has a TestOwner
  bool ownerViews;             // the owner has data, caption and footer views
  bool ownViews;               // the column has views of its own
  Symbol viewValueAs;          // the column's VIEWVALUEAS
  Symbol ownerLogicAs;         // the owner's VIEWLOGICAS
  // NIL leaves no text, but a footer grid still adds its spacing.
  Usual footer;
  Usual caption;               // NIL: the field's caption
};

// The fonts and grids differ from one another, so a column that takes one from the wrong view
// should come out with another width. They are made once and shared by all setups.
class Styles {
 public:
  Ref<Font> ownerData = MakeRef<Font>("Tahoma", 8);
  Ref<Font> ownerCaption = MakeRef<Font>("Tahoma", 14, FONTFLAG_BOLD);
  Ref<Font> ownData = MakeRef<Font>("Courier", 12);
  Ref<Font> ownFooter = MakeRef<Font>("MS Sans Serif", 10);
  Ref<TxGrid> ownerDataGrid = MakeRef<TxGrid>(1);
  Ref<TxGrid> ownerCaptionGrid = MakeRef<TxGrid>(4);
  Ref<TxGrid> ownerFooterGrid = MakeRef<TxGrid>(2);
  Ref<TxGrid> ownDataGrid = MakeRef<TxGrid>(3);
  Ref<TxGrid> ownCaptionGrid = MakeRef<TxGrid>(4);

  Styles() {
    // Both caption grids are made with the same argument; this space is what tells them apart.
    ownCaptionGrid->SpaceLeft(7);
    // Unequal spaces left and right show that each side is counted for itself.
    ownerFooterGrid->SpaceRight(5);
  }
};

TEST(DataColumnWidth, EqualsTheLargestOfTheMeasuredSampleCaptionAndFooter) {
  const Styles st;
  // Room for the drop-down button, taken from the system because the width of a scroll bar depends
  // on the machine.
  const int comboExtra = GetSystemMetrics(SM_CXVSCROLL) + 1;
  const std::vector<WidthSetup> setups = {
      {"no owner", false, false, false, {}, {}, Usual(), Usual()},
      {"owner without views", true, false, false, {}, {}, Usual(), Usual()},
      {"owner's views", true, true, false, {}, {}, Usual("f"), Usual()},
      {"own views over the owner's", true, true, true, {}, {}, Usual("f"), Usual()},
      {"own views, no owner", false, false, true, {}, {}, Usual(), Usual()},
      {"combo box", true, true, false, "COMBOBOX"_sym, {}, Usual(), Usual()},
      {"combo edit", false, false, true, "COMBOEDIT"_sym, {}, Usual(), Usual()},
      {"push button", true, true, false, "PUSHBUTTON"_sym, {}, Usual(), Usual()},
      {"grid shows logic as combo box", true, true, false, "CHECKBOX"_sym, "COMBOBOX"_sym, Usual(), Usual()},
      {"long caption", true, true, true, {}, {}, Usual(), Usual("A caption wider than any sample text")},
      {"long footer", true, true, false, {}, {}, Usual("A footer text wider than any sample of the data"),
       Usual()},
      {"numeric footer", false, false, true, {}, {}, Usual(1234567890), Usual()},
      {"logic footer", true, true, true, {}, {}, Usual(true), Usual()},
      {"date footer", true, true, false, {}, {}, Usual(Date{2460000}), Usual()},
  };
  const Ref<TxArrayServer> server = TypesServer();
  for (const WidthSetup& setup : setups) {
    for (const FieldCase& field : Fields()) {
      SCOPED_TRACE(std::string(setup.name) + ", field " + field.field);
      Ref<TestOwner> owner;
      if (setup.owner) {
        owner = MakeRef<TestOwner>();
        // The owner is complete before the column is made, because the width found at construction
        // is checked as well.
        owner->viewLogicAs = setup.ownerLogicAs;
        if (setup.ownerViews) {
          owner->dataView = MakeRef<TxViewStyle>(nullptr, nullptr, 0, st.ownerData, st.ownerDataGrid);
          owner->captionView =
              MakeRef<TxViewStyle>(nullptr, nullptr, 0, st.ownerCaption, st.ownerCaptionGrid);
          // This view has no font, so the footer must fall back to the data font.
          owner->footerView = MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, st.ownerFooterGrid);
        }
      }
      Ref<TxDataColumn> column =
          NewColumn(owner ? Usual(owner) : Usual(), Usual(server), field.field);
      // Kept before any of the setters below can change it.
      const uint32_t atConstruction = column->Width();
      // The width at construction can equal the expected one only if nothing that enters the
      // measure is set afterwards.
      const bool changedAfter = setup.ownViews || !setup.viewValueAs.IsNull() ||
                                !setup.footer.IsNil() || !setup.caption.IsNil();
      if (setup.ownViews) {
        column->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, st.ownData, st.ownDataGrid));
        // No font here: the column must look further, to the owner's caption view.
        column->CaptionView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, st.ownCaptionGrid));
        // No grid here: the owner's footer grid must serve, if there is one.
        column->FooterView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, st.ownFooter, nullptr));
      }
      column->ViewValueAs(setup.viewValueAs);
      column->Footer(setup.footer);
      if (!setup.caption.IsNil()) column->Caption(setup.caption);

      // The fonts and grids as the column should find them.
      const Ref<Font> dataFont = setup.ownViews ? st.ownData : setup.ownerViews ? st.ownerData : nullptr;
      // The column's own caption view has no font, so the owner's goes first even when the column
      // has views, and the data font comes last.
      const Ref<Font> captionFont = setup.ownerViews ? st.ownerCaption : dataFont;
      // Only the column's own footer view carries a font; the owner's has none.
      const Ref<Font> footerFont = setup.ownViews ? st.ownFooter : dataFont;
      const Ref<TxGrid> dataGrid =
          setup.ownViews ? st.ownDataGrid : setup.ownerViews ? st.ownerDataGrid : nullptr;
      const Ref<TxGrid> captionGrid =
          setup.ownViews ? st.ownCaptionGrid : setup.ownerViews ? st.ownerCaptionGrid : nullptr;
      // The mirror image of the font: only the owner's footer view carries a grid.
      const Ref<TxGrid> footerGrid = setup.ownerViews ? st.ownerFooterGrid : nullptr;

      // Letters count as a multiple of one "L", not as the measured width of a row of them: TEXT
      // is 12 times the width of "L".
      int data = field.sample ? Measure(field.sample(), dataFont)
                              : field.letters * Measure("L", dataFont);
      const bool logic = std::string(field.field) == "FLAG";
      // The owner's setting reaches logic fields only. In that setup the column's own VIEWVALUEAS
      // is #CHECKBOX, so the extra width can only come from the owner.
      if (setup.viewValueAs == "COMBOBOX"_sym || setup.viewValueAs == "COMBOEDIT"_sym ||
          (logic && setup.ownerLogicAs == "COMBOBOX"_sym)) {
        data += comboExtra;
      } else if (setup.viewValueAs == "PUSHBUTTON"_sym) {
        // A push button takes 4 pixels more than its text.
        data += 4;
      }
      data += Spacing(dataGrid);
      const std::string captionText = setup.caption.IsNil() ? field.field : std::string(setup.caption.AsText());
      const int caption = Measure(captionText, captionFont) + Spacing(captionGrid);
      std::string footerText;
      if (setup.footer.IsString()) footerText = setup.footer.AsText();
      // A number is measured without leading blanks, so 1234567890 counts as its ten digits.
      if (setup.footer.IsNumeric()) footerText = NTrim(setup.footer);
      if (setup.footer.IsLogic() || setup.footer.IsDate()) footerText = AsString(setup.footer);
      // An empty footer measures 0 by itself, yet its grid's spacing is still added and could
      // decide the maximum.
      const int footer = (footerText.empty() ? 0 : Measure(footerText, footerFont)) + Spacing(footerGrid);
      const int expected = std::max({data, caption, footer});

      if (!changedAfter) {
        EXPECT_EQ(static_cast<int>(atConstruction), expected) << "at construction";
      }
      // Sets the width wrong on purpose, so that a value left over from construction cannot pass
      // for the new result.
      column->Width(1);
      EXPECT_EQ(Send(Usual(column), "CALCULATEWIDTH"_sym).AsLong(), expected);
      // The calculation must store its result as the column's width as well as answer it.
      EXPECT_EQ(IVarGet(Usual(column), "WIDTH"_sym).AsLong(), expected);
    }
  }
}

TEST(DataColumnWidth, PicturesInCaptionAndFooterMeasureByTheirSize) {
  HBITMAP wide = CreateBitmap(300, 5, 1, 1, nullptr);
  ASSERT_TRUE(wide);
  Ref<Bitmap> bitmap = MakeRef<Bitmap>(wide, true);
  Ref<Icon> icon = MakeRef<Icon>(LoadIcon(nullptr, IDI_APPLICATION), false);
  const int iconWidth = txicoGetSize(Usual(icon))->Width();
  // An icon of width 0 would let the comparison below pass without showing anything.
  ASSERT_GT(iconWidth, 0);
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(), "''", "EXPRESSION"_sym);
  // An empty expression of length 0 gives the data no width, so only the caption or the footer can
  // decide the result.
  column->Length(0);
  column->Caption(Usual(bitmap));
  EXPECT_EQ(column->CalculateWidth(), 300u);
  column->Caption(Usual(icon));
  EXPECT_EQ(column->CalculateWidth(), static_cast<uint32_t>(iconWidth));
  // Takes the icon away, so that the footer alone is measured from here on.
  column->Caption(Usual());
  column->Footer(Usual(bitmap));
  column->FooterView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, MakeRef<TxGrid>(1)));
  // The picture's 300 pixels plus the grid's 2 x 1 + 2 + 2 = 6.
  EXPECT_EQ(column->CalculateWidth(), 300u + 6u);
  column->Footer(Usual(MakeRef<TxGrid>()));  // another object measures 0
  // Only the spacing of the footer grid is left.
  EXPECT_EQ(column->CalculateWidth(), 6u);
}

TEST(DataColumnWidth, DecimalsAtOrAboveTheLengthMeasureNoNegativeSample) {
  // Computed unsigned, LENGTH - DECIMALS - 1 wraps round to about four billion nines.
  const Ref<TxArrayServer> server = TypesServer();
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(server), "AMOUNT");
  // An empty caption does not take the name AMOUNT out of the measure, which is why the expected
  // width below is a maximum of two.
  column->Caption(Usual(""));
  struct Case {
    uint32_t length;
    uint32_t decimals;
    std::string sample;
  };
  // 8 - 7 - 1 gives 0 digits before the point, 8 - 8 - 1 gives -1 and 4 - 9 - 1 gives -6. In each
  // case none is measured, while the decimals keep their full count.
  const std::vector<Case> cases = {
      {8, 7, ".9999999"}, {8, 8, ".99999999"}, {4, 9, ".999999999"}, {1, 1, ".9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    column->Length(c.length);
    column->Decimals(c.decimals);
    // For a short sample such as ".9" the name is the wider of the two.
    const int expected = std::max(Measure(c.sample, nullptr), Measure("AMOUNT", nullptr));
    EXPECT_EQ(static_cast<int>(column->CalculateWidth()), expected);
  }
}

TEST(DataColumnWidth, AHugeLengthMeasuresACappedSample) {
  const Ref<TxArrayServer> server = TypesServer();
  Ref<TxDataColumn> count = NewColumn(Usual(), Usual(server), "COUNT");
  count->Length(100000000);
  // The sample stops at 255 digits, where the length asks for a hundred million.
  EXPECT_EQ(static_cast<int>(count->CalculateWidth()), Measure(std::string(255, '9'), nullptr));
  Ref<TxDataColumn> amount = NewColumn(Usual(), Usual(server), "AMOUNT");
  amount->Length(4000000000u);
  amount->Decimals(1000);
  // The digits before and after the point are capped separately: 3999998999 and 1000 both become
  // 255.
  EXPECT_EQ(static_cast<int>(amount->CalculateWidth()),
            Measure(std::string(255, '9') + "." + std::string(255, '9'), nullptr));
  // A text column of that length stays within a signed pixel count.
  Ref<TxDataColumn> text = NewColumn(Usual(), Usual(server), "TEXT");
  // Text is measured by multiplying the width of one letter and not by building a sample, so here
  // it is the product that needs a limit. It stops at 2147483647.
  text->Length(4000000000u);
  EXPECT_EQ(text->CalculateWidth(), static_cast<uint32_t>(INT32_MAX));
}

TEST(DataColumnWidth, AGridOfNegativeLineWidthAddsNoSpacing) {
  // Summed unsigned, 2 x -10 + 2 + 2 wraps round to a width of about four billion pixels.
  const Ref<TxArrayServer> server = TypesServer();
  Ref<TxGrid> grid = MakeRef<TxGrid>(1);
  grid->Width(-10);
  Ref<TestOwner> owner = MakeRef<TestOwner>();
  owner->dataView = MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, grid);
  owner->captionView = MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, grid);
  owner->footerView = MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, grid);
  Ref<TxDataColumn> column = NewColumn(Usual(owner), Usual(server), "COUNT");
  // The width as found at construction: 2 x -10 + 2 + 2 = -16 counts as 0, which leaves the wider
  // of sample and caption.
  EXPECT_EQ(static_cast<int>(column->Width()),
            std::max(Measure("999999", nullptr), Measure("COUNT", nullptr)));
  // The same grid leaves a memo its whole width to wrap in, never more.
  owner->wordBreakInMemo = true;
  const std::string memo = "several words that need more than one line in a narrow column";
  server->FieldPut(6, Usual(memo));
  Ref<TxDataColumn> notes = NewColumn(Usual(owner), Usual(server), "NOTES");
  notes->Width(60);
  // Subtracting the -16 from the width would give the text 76 pixels to wrap in, more than the
  // column has.
  EXPECT_EQ(static_cast<int>(notes->CalculateHeightOfValue()),
            txfntSizeText(memo, nullptr, true, 0, 60)->Height());
}

TEST(DataColumnWidth, HeightOfValueMeasuresTheTextInTheDataFont) {
  Ref<TxArrayServer> server = TypesServer();
  Ref<TestOwner> owner = MakeRef<TestOwner>();
  const Ref<Font> font = MakeRef<Font>("Tahoma", 12);
  Ref<TxGrid> grid = MakeRef<TxGrid>(1);
  owner->dataView = MakeRef<TxViewStyle>(nullptr, nullptr, 0, font, grid);
  owner->wordBreakInMemo = true;
  const std::string memo = "several words that need more than one line in a narrow column";
  server->FieldPut(6, Usual(memo));
  Ref<TxDataColumn> column = NewColumn(Usual(owner), Usual(server), "NOTES");
  // Set after construction, which has already calculated a width of its own.
  column->Width(60);
  // The grid takes 6 of the 60 pixels, so the text wraps within 54.
  const int expected = txfntSizeText(memo, font->Handle(), true, 0, 60 - 6)->Height();
  const int oneLine = txfntSizeText("x", font->Handle())->Height();
  // Makes sure that the memo really wraps; on a single line the comparison below could not tell a
  // wrapped height from a plain one.
  EXPECT_GT(expected, oneLine);
  EXPECT_EQ(static_cast<int>(Send(Usual(column), "CALCULATEHEIGHTOFVALUE"_sym).AsLong()), expected);
  // Without word break the memo is one line; a text column the same way.
  owner->wordBreakInMemo = false;
  Ref<TxDataColumn> text = NewColumn(Usual(owner), Usual(server), "TEXT");
  EXPECT_EQ(static_cast<int>(text->CalculateHeightOfValue()), oneLine);
  // The height is kept for the value: a new font does not change it until the value changes.
  owner->dataView->Font(MakeRef<Font>("Tahoma", 30));
  EXPECT_EQ(static_cast<int>(text->CalculateHeightOfValue()), oneLine);
  // The new text is also one line, so the greater height below comes from the larger font, which
  // is now measured.
  server->FieldPut(1, Usual("other"));
  EXPECT_GT(static_cast<int>(text->CalculateHeightOfValue()), oneLine);

  // Pictures by their size; other values 0.
  HBITMAP tall = CreateBitmap(4, 37, 1, 1, nullptr);
  Ref<Bitmap> bitmap = MakeRef<Bitmap>(tall, true);
  Ref<Icon> icon = MakeRef<Icon>(LoadIcon(nullptr, IDI_APPLICATION), false);
  struct Case {
    Usual value;
    int height;
  };
  for (const Case& c : std::vector<Case>{{Usual(bitmap), 37},
                                         {Usual(icon), txicoGetSize(Usual(icon))->Height()},
                                         {Usual(42), 0},
                                         {Usual(), 0}}) {
    // The block captures its own copy of the value, so it does not depend on the loop variable.
    const Usual value = c.value;
    // A block as the expression lets the column answer values that no field of the test tables
    // holds, such as pictures.
    Ref<TxDataColumn> picture = NewColumn(
        Usual(), Usual(), Usual(MakeBlock([value](Args) { return value; })), "EXPRESSION"_sym);
    // A number measures 0 and not the height of its text, and NIL does the same.
    EXPECT_EQ(static_cast<int>(picture->CalculateHeightOfValue()), c.height) << AsString(value);
  }
}

}  // namespace
}  // namespace tabrix::test
