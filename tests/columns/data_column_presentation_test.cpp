// data_column_presentation_test.cpp: the caption chain and its hyper labels, the data view made
// by the first assignment of one of its items, and the stored presentation properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "host/gui/bitmap.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/columns/data_column_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// A server whose FIELDHYPERLABEL answers nothing for its fields.
class UnlabelledServer : public TxArrayServer {
 public:
  UnlabelledServer() : TxArrayServer(PeopleFields(), PeopleRows()) {}
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls =
        ClassInfo::Define<UnlabelledServer, TxArrayServer>("COLUMNTESTUNLABELLEDSERVER");
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  Ref<tabrix::HyperLabel> FieldHyperLabel(int32_t) override { return nullptr; }
};

std::string CaptionText(const Ref<TxDataColumn>& column) {
  return std::string(IVarGet(Usual(column), "CAPTION"_sym).AsText());
}

TEST(DataColumnPresentation, TheCaptionFallsBackThroughTheHyperLabels) {
  Ref<TxArrayServer> server = PeopleServer();
  server->FieldHyperLabel(1)->Caption("Name of the person");
  const Usual s(server);

  // A field column: its FIELDSPEC's label (a copy the server made), then the server's own.
  Ref<TxDataColumn> field = NewColumn(Usual(), s, "NAME");
  EXPECT_EQ(CaptionText(field), "Name of the person");
  field->FieldSpec()->HyperLabel()->Caption("From the spec");
  EXPECT_EQ(CaptionText(field), "From the spec");
  field->FieldSpec(nullptr);
  EXPECT_EQ(CaptionText(field), "Name of the person");
  EXPECT_EQ(field->HyperLabel(), server->FieldHyperLabel(1));

  // The own caption: any non-empty text, blanks included; an empty one falls back.
  for (const char* own : {"Name", "   ", " x "}) {
    field->Caption(Usual(own));
    EXPECT_EQ(CaptionText(field), own);
  }
  field->Caption(Usual(""));
  EXPECT_EQ(CaptionText(field), "Name of the person");
  field->Caption(Usual());
  EXPECT_EQ(CaptionText(field), "Name of the person");
  // A picture is answered as it is.
  Ref<Bitmap> bitmap = MakeRef<Bitmap>(static_cast<HBITMAP>(nullptr), false);
  field->Caption(Usual(bitmap));
  EXPECT_EQ(IVarGet(Usual(field), "CAPTION"_sym).AsObject(), Ref<Object>(bitmap));

  // A member column's own label takes the caption assigned, and falls back to it.
  Ref<TxDataColumn> member = NewColumn(Usual(), Usual(MakeRef<MemberServer>()),
                                       "Total", "ACCESSASSIGN"_sym);
  EXPECT_EQ(CaptionText(member), "Total");
  IVarPut(Usual(member), "CAPTION"_sym, "Sum");
  EXPECT_EQ(member->HyperLabel()->Caption(), "Sum");
  member->Caption(Usual());
  EXPECT_EQ(CaptionText(member), "Sum");
  member->Caption(Usual(""));
  EXPECT_EQ(member->HyperLabel()->Caption(), "") << "an empty text is a text too";

  // Nothing to fall back on: the empty text.
  EXPECT_EQ(CaptionText(NewColumn(Usual(), s, "1", "EXPRESSION"_sym)), "");
  EXPECT_EQ(CaptionText(NewColumn(Usual(), s, "NOFIELD", "FIELD"_sym)), "");
  EXPECT_FALSE(NewColumn(Usual(), s, "1", "EXPRESSION"_sym)->HyperLabel());
}

TEST(DataColumnPresentation, AServerWithoutFieldLabelsGivesAnEmptyCaption) {
  // Read as written, the CAPTION of the missing label is asked of a null object.
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(MakeRef<UnlabelledServer>()), "AGE");
  column->FieldSpec(nullptr);
  EXPECT_EQ(CaptionText(column), "");
  EXPECT_TRUE(IVarGet(Usual(column), "HYPERLABEL"_sym).IsNullObject());
  EXPECT_EQ(column->CalculateWidth(), 0u) << "no type, no length, no caption";
}

TEST(DataColumnPresentation, TheFirstItemAssignedMakesTheDataView) {
  struct Case {
    const char* member;
    Usual value;
  };
  const Ref<Font> font = MakeRef<Font>("Tahoma", 9);
  const Ref<Brush> brush = MakeRef<Brush>(Color(1, 2, 3));
  const Ref<Color> color = MakeRef<Color>(4, 5, 6);
  const Ref<TxGrid> grid = MakeRef<TxGrid>(2);
  const std::vector<Case> cases = {{"FONT", Usual(font)},       {"BACKGROUND", Usual(brush)},
                                   {"FOREGROUND", Usual(color)}, {"ALIGNMENT", TXALIGN_RIGHT},
                                   {"GRID", Usual(grid)},        {"BACKGROUND", Usual()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    Ref<TxDataColumn> column = NewColumn(Usual(), Usual(), "1", "EXPRESSION"_sym);
    const Usual self(column);
    IVarPut(self, String2Symbol(c.member), c.value);
    Ref<TxViewStyle> view = column->DataView();
    ASSERT_TRUE(view);
    const std::string m = c.member;
    EXPECT_EQ(view->Font(), m == "FONT" ? font : nullptr);
    EXPECT_EQ(view->Background(), m == "BACKGROUND" && !c.value.IsNil() ? brush : nullptr);
    EXPECT_EQ(view->Foreground(), m == "FOREGROUND" ? color : nullptr);
    EXPECT_EQ(view->Alignment(), m == "ALIGNMENT" ? TXALIGN_RIGHT : 0);
    EXPECT_EQ(view->Grid(), m == "GRID" ? grid : nullptr);
    // A second item goes into the same view.
    IVarPut(self, "ALIGNMENT"_sym, TXALIGN_CENTER);
    EXPECT_EQ(column->DataView(), view);
    EXPECT_EQ(IVarGet(self, "ALIGNMENT"_sym).AsLong(), TXALIGN_CENTER);
  }
  // Without a data view the items read empty, and a null grid makes no view.
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(), "1", "EXPRESSION"_sym);
  const Usual self(column);
  EXPECT_EQ(IVarGet(self, "ALIGNMENT"_sym).AsLong(), 0);
  for (const char* item : {"FONT", "BACKGROUND", "FOREGROUND", "GRID", "DATAVIEW"}) {
    EXPECT_TRUE(IVarGet(self, String2Symbol(item)).IsNullObject()) << item;
  }
  IVarPut(self, "GRID"_sym, Usual());
  EXPECT_FALSE(column->DataView());
  // The column's views are its own: the owner's are not answered.
  Ref<TestOwner> owner = MakeRef<TestOwner>();
  owner->dataView = MakeRef<TxViewStyle>();
  EXPECT_FALSE(NewColumn(Usual(owner), Usual(), "1", "EXPRESSION"_sym)->DataView());
  EXPECT_THROW(IVarPut(self, "FONT"_sym, Usual(brush)), HostError);
}

TEST(DataColumnPresentation, StoredPropertiesKeepWhatIsAssigned) {
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(PeopleServer()), "NAME");
  const Usual self(column);
  for (const char* name : {"CAPTIONVISIBLE", "FOOTERVISIBLE", "SELECTABLE", "MOVABLE", "RESIZABLE"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IVarGet(self, String2Symbol(name)).AsLogic());
    IVarPut(self, String2Symbol(name), false);
    EXPECT_FALSE(IVarGet(self, String2Symbol(name)).AsLogic());
  }
  EXPECT_TRUE(IVarGet(self, "FOOTER"_sym).IsNil());
  IVarPut(self, "FOOTER"_sym, 42);
  EXPECT_EQ(IVarGet(self, "FOOTER"_sym).AsLong(), 42);
  IVarPut(self, "WIDTH"_sym, 0);
  EXPECT_EQ(IVarGet(self, "WIDTH"_sym).AsLong(), 0) << "stored, not recomputed";
  EXPECT_FALSE(Send(self, "ISHEIGHTVARIABLE"_sym).AsLogic());
  IVarPut(self, "HEIGHTVARIABLE"_sym, 1);
  EXPECT_EQ(IVarGet(self, "HEIGHTVARIABLE"_sym).AsLong(), 2);
  IVarPut(self, "VIEWVALUEAS"_sym, "CHECKBOX"_sym);
  EXPECT_EQ(IVarGet(self, "VIEWVALUEAS"_sym).AsSymbol(), "CHECKBOX"_sym);
  EXPECT_TRUE(IVarGet(self, "TEXTFORMAT"_sym).AsSymbol().IsNull());
  for (const char* view : {"CAPTIONVIEW", "DATAVIEW", "FOOTERVIEW"}) {
    Ref<TxViewStyle> style = MakeRef<TxViewStyle>();
    IVarPut(self, String2Symbol(view), Usual(style));
    EXPECT_EQ(IVarGet(self, String2Symbol(view)).AsObject(), Ref<Object>(style)) << view;
  }
}

}  // namespace
}  // namespace tabrix::test
