// tx_data_column.h: TxDataColumn (class TXDATACOLUMN), one column of the grid: where its values
// come from and go to, how they become text, how the column looks, and what it keeps.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/dadar/tx_color_condition_list.h"
#include "host/dadar/tx_font_condition_list.h"
#include "host/dadar/tx_grid.h"
#include "host/dadar/tx_view_style.h"
#include "host/data/field_spec.h"
#include "host/data/hyper_label.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/font.h"
#include "host/gui/menu.h"
#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// The column reads and writes the server's current record at the moment of each call; it keeps
// no record position. Every member is a C++ virtual and an entry of the class table under its
// name (see tx_data_column_class.cpp), so an application subclass meets the library's calls too.
// The server and the owner are reached by name only (Send, IVarGet), so any object that answers
// the members used serves: the server FIELDGET, FIELDPUT, FIELDSYM, FIELDPOS, FIELDSPEC,
// FIELDHYPERLABEL, FCOUNT, USED, DELETED, READONLY; the owner DATAVIEW, CAPTIONVIEW, FOOTERVIEW,
// VIEWLOGICAS, WORDBREAKINMEMO (accesses) and PROPERTYGET (method), each only when it has it.
//
// TXDATACOLUMN{owner, server, designator, kind, arg5, arg6, arg7, arg8}. The kind (#FIELD,
// #ACCESS, #ACCESSASSIGN, #EXPRESSION; NIL: decided from the server) fixes SOURCEKIND:
//   #FIELD        the designator is a field number, a field name (text or symbol) or a FIELDSPEC;
//                 VALUE reads FIELDGET(FIELDNO), the assign writes FIELDPUT(FIELDNO).
//   #ACCESS       the designator names a server member; VALUE reads it (or the field of that name
//                 when the server has no such ACCESS); the assign writes the field of that name
//                 when the server has one, else nothing.
//   #ACCESSASSIGN as #ACCESS, but the assign writes the member's ASSIGN when the server has one.
//   #EXPRESSION   the designator is an expression text (compiled once as the body of a block
//                 with the parameters Server, Arg2 .. Arg5), a code block or an object answering
//                 EVAL; VALUE evaluates it with {SERVER, arg5 .. arg8}; the assign writes nothing.
// A field number outside 1..FCOUNT gives a column without field (FIELDNO 0): it reads NIL, writes
// nothing and is not editable. Construction raises HostError for an expression text that does not
// compile, a #FIELD column on a server that does not answer FIELDPOS or FIELDSYM, a FIELDSPEC(n)
// answer that is no FIELDSPEC, and (with a NIL kind) a designator that is no text, number or
// symbol.
class TxDataColumn : public Object {
 public:
  explicit TxDataColumn(Args args);
  static Ref<TxDataColumn> Make(const Usual& owner, const Usual& server, const Usual& designator,
                                const Usual& kind = Usual(),
                                std::initializer_list<Usual> arguments = {});
  ~TxDataColumn() override;
  TxDataColumn(const TxDataColumn&) = delete;
  TxDataColumn& operator=(const TxDataColumn&) = delete;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Runs Destruct when the last reference goes.
  void Axit() override;

  // ---- Value source (tx_data_column_value.cpp) ----

  // The value for the server's current record; NIL when there is none or reading raises (the
  // column's own error handler catches it; the application's handler is back afterwards).
  virtual Usual Value();
  // Writes value while the server is USED: by SOURCEKIND as described above. No guard: errors of
  // the server's FIELDPUT or ASSIGN reach the caller. Answers value.
  virtual Usual Value(const Usual& value);
  // The VALUE assign reaches a server in use: not an expression, a field or a member assign.
  bool Assignable();
  // Transform(Value()).
  virtual std::string TextValue();
  // The text converted by VALTYPE ("C"/"M" as it is, "L" TRUE for one of the words T .T. TRUE Y
  // YES J JA in any letter case, "D" by CToD, "N" by Val) and written through Value(v); other
  // types write nothing. Answers text.
  virtual std::string TextValue(const std::string& text);
  // The FIELDSPEC's type letter while one is set, else the column's own.
  virtual std::string ValType();
  // Sets the type letter (upper case) and the length and decimals that go with it; with a
  // FIELDSPEC its SETTYPE is called and the own letter stays. Answers the letter.
  virtual std::string ValType(std::string_view type);
  virtual uint32_t Length();
  // Only for VALTYPE "C" or "N" (into the FIELDSPEC while one is set); answers length.
  virtual uint32_t Length(uint32_t length);
  virtual uint32_t Decimals();
  virtual uint32_t Decimals(uint32_t decimals);
  virtual Ref<tabrix::FieldSpec> FieldSpec() { return fieldSpec_; }
  virtual void FieldSpec(Ref<tabrix::FieldSpec> spec) { fieldSpec_ = std::move(spec); }
  virtual Symbol FieldSym() { return fieldSym_; }
  virtual std::string FieldName() { return fieldSym_.Name(); }
  virtual int32_t FieldNo() { return fieldNo_; }
  virtual Ref<Object> Server() { return server_; }
  virtual Symbol SourceKind() { return sourceKind_; }
  // The server's DELETED; FALSE without a server.
  virtual bool Deleted();
  virtual Usual Expression() { return expression_; }
  virtual Ref<Object> Owner() { return owner_; }
  // Lets go of the owner, server, expression, views, labels, conditions, menus and properties;
  // the column then reads NIL. May run any number of times.
  virtual void Destruct();

  // ---- Display text (tx_data_column_text.cpp) ----

  // The cell text of value, by the first rule that applies: SUSPENDEMPTYVALUES and an empty value
  // give ""; TEXTFORMAT and a text give "<Memo>" ("" for an empty text); the column's
  // #VALUETRANSFORMLIST, then for a logic the owner's #VIEWLOGICVALUES, then the column's
  // #VIEWVALUES ({text, value} entries, the first whose value equals wins; malformed entries are
  // skipped, a text that is no text goes through AsString); the FIELDSPEC's picture; else by type
  // (texts without trailing blanks, numbers by NTrim, logic "J"/"N" for a German user and "Y"/"N"
  // otherwise, the rest by AsString). Never raises for a value or list of the column.
  virtual std::string Transform(const Usual& value);
  virtual bool SuspendEmptyValues() { return suspendEmptyValues_; }
  virtual void SuspendEmptyValues(bool on) { suspendEmptyValues_ = on; }
  virtual Symbol TextFormat() { return textFormat_; }
  virtual void TextFormat(Symbol format) { textFormat_ = format; }
  virtual Symbol ViewValueAs() { return viewValueAs_; }
  virtual void ViewValueAs(Symbol view) { viewValueAs_ = view; }

  // ---- Presentation (tx_data_column_presentation.cpp) ----

  // The own caption when it is a non-empty text or an object; else the caption of the own hyper
  // label, of the FIELDSPEC's hyper label, or of the server's FIELDHYPERLABEL(FIELDNO); else "".
  virtual Usual Caption();
  // Stores the caption; a text also becomes the own hyper label's caption.
  virtual void Caption(const Usual& caption);
  virtual bool CaptionVisible() { return captionVisible_; }
  virtual void CaptionVisible(bool on) { captionVisible_ = on; }
  virtual Usual Footer() { return footer_; }
  virtual void Footer(const Usual& footer) { footer_ = footer; }
  virtual bool FooterVisible() { return footerVisible_; }
  virtual void FooterVisible(bool on) { footerVisible_ = on; }
  // The column's own view styles; null: the grid's apply.
  virtual Ref<TxViewStyle> CaptionView() { return captionView_; }
  virtual void CaptionView(Ref<TxViewStyle> view) { captionView_ = std::move(view); }
  virtual Ref<TxViewStyle> DataView() { return dataView_; }
  virtual void DataView(Ref<TxViewStyle> view) { dataView_ = std::move(view); }
  virtual Ref<TxViewStyle> FooterView() { return footerView_; }
  virtual void FooterView(Ref<TxViewStyle> view) { footerView_ = std::move(view); }
  // The own hyper label; else, with a field, the server's FIELDHYPERLABEL(FIELDNO); else null.
  virtual Ref<tabrix::HyperLabel> HyperLabel();
  virtual void HyperLabel(Ref<tabrix::HyperLabel> label) { hyperLabel_ = std::move(label); }
  // The data view's items (0 or null without a data view). Assigning one to a column without data
  // view first makes a view with only that item (GRID only for a non-null grid).
  virtual int32_t Alignment();
  virtual void Alignment(int32_t alignment);
  virtual Ref<Brush> Background();
  virtual void Background(Ref<Brush> brush);
  virtual Ref<Color> Foreground();
  virtual void Foreground(Ref<Color> color);
  virtual Ref<tabrix::Font> Font();
  virtual void Font(Ref<tabrix::Font> font);
  virtual Ref<TxGrid> Grid();
  virtual void Grid(Ref<TxGrid> grid);
  virtual uint32_t Width() { return width_; }
  virtual void Width(uint32_t width) { width_ = width; }
  virtual bool Selectable() { return selectable_; }
  virtual void Selectable(bool on) { selectable_ = on; }
  virtual bool Movable() { return movable_; }
  virtual void Movable(bool on) { movable_ = on; }
  virtual bool Resizable() { return resizable_; }
  virtual void Resizable(bool on) { resizable_ = on; }
  // A column whose VALUE cannot be assigned is never editable.
  virtual bool Editable() { return editable_ && Assignable(); }
  virtual void Editable(bool on) { editable_ = on; }
  // No rows of variable height: always FALSE and 2; the assign stores nothing.
  virtual bool IsHeightVariable() { return false; }
  virtual uint32_t HeightVariable() { return 2; }
  virtual uint32_t HeightVariable(uint32_t value) { return value; }

  // ---- Width and height (tx_data_column_width.cpp) ----

  // WIDTH := the largest of the data, caption and footer widths in pixels, measured with
  // txfntSizeText in the column's fonts (its own views', else the owner's), each with its grid's
  // spacing. Answers the new width.
  virtual uint32_t CalculateWidth();
  // The pixel height of the current value's text (or picture), cached by value.
  virtual uint32_t CalculateHeightOfValue();

  // ---- Conditions, context menus, properties (tx_data_column_conditions.cpp) ----

  // Made empty on the first access (its SERVER the column's server); from then on GetColorSpec
  // and GetFontSpec go through it.
  virtual Ref<TxColorConditionList> ColorCondition();
  virtual Ref<TxFontConditionList> FontCondition();
  // The cell's six-item COLORSPEC for (column, row): from the colour conditions when they exist,
  // else the data view's foreground and background and four null objects.
  virtual Ref<Array> GetColorSpec(const Usual& column, const Usual& row);
  // The font conditions' FONT for the cell, or the null object without font conditions.
  virtual Usual GetFontSpec(const Usual& column, const Usual& row);
  // Menu 1 caption, 2 data, 3 footer; null for another number.
  virtual Ref<Menu> GetContextMenu(int32_t area);
  // Each argument that is an object (the null object included) replaces its menu; NIL leaves it.
  // An object that is no MENU raises HostError (type mismatch). Answers TRUE.
  virtual bool SetContextMenu(const Usual& caption, const Usual& data, const Usual& footer);
  virtual Usual PropertyGet(Symbol name, const Usual& fallback = Usual());
  virtual bool PropertyPut(Symbol name, const Usual& value);
  virtual bool PropertyDelete(Symbol name);

 protected:
  // The owner's ACCESS name, NIL without owner or without such a member.
  Usual OwnerAccess(Symbol name);

 private:
  void DecideSource(const Usual& designator, Symbol kind, Args args);
  void InitExpression(const Usual& designator, Args args);
  void InitMember(const Usual& designator, Symbol kind);
  void InitField(const Usual& designator);
  // FIELDNO := n when the server's FCOUNT admits it (or the server has no FCOUNT), else 0.
  int32_t CheckedFieldNo(int32_t n);
  Ref<tabrix::FieldSpec> ServerFieldSpec(int32_t n);
  bool ServerWritable();
  // VALUETYPE, LENGTH and DECIMALS from the value read now.
  void TypeFromFirstValue();
  Usual ReadValue();
  Ref<TxViewStyle> EnsureDataView();

  Ref<Object> owner_;
  Ref<tabrix::HyperLabel> hyperLabel_;
  Usual caption_;
  bool captionVisible_ = true;
  Ref<TxViewStyle> captionView_;
  Ref<TxViewStyle> dataView_;
  Ref<TxViewStyle> footerView_;
  Ref<TxFontConditionList> fontCondition_;
  Ref<TxColorConditionList> colorCondition_;
  uint32_t width_ = 0;
  Ref<Object> server_;
  Symbol sourceKind_;
  int32_t fieldNo_ = 0;
  Symbol fieldSym_;
  bool serverHasAccess_ = false;
  bool serverHasAssign_ = false;
  Usual expression_;
  std::array<Usual, 5> expressionArguments_;
  Symbol viewValueAs_;
  Symbol textFormat_;
  Ref<tabrix::FieldSpec> fieldSpec_;
  std::string valueType_;
  uint32_t length_ = 0;
  uint32_t decimals_ = 0;
  bool selectable_ = true;
  bool movable_ = true;
  bool resizable_ = true;
  bool editable_ = false;
  bool suspendEmptyValues_ = false;
  Usual heightCacheValue_;
  uint32_t heightCache_ = 0;
  Usual footer_;
  bool footerVisible_ = true;
  std::array<Ref<Menu>, 3> contextMenuList_;
  Ref<Array> propertyList_;
};

}  // namespace tabrix
