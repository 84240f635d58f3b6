// editor_creation.cpp: EDITCREATE, the editor control of a cell: its class, window style,
// rectangle, font, field specification, text limit and picture.
#include <windows.h>

#include <algorithm>
#include <string>

#include "grid/tabrix.h"
#include "host/dadar/tx_check_box.h"
#include "host/dadar/tx_combo_edit.h"
#include "host/gui/button_controls.h"
#include "host/gui/combo_box.h"
#include "host/gui/date_time_picker.h"
#include "host/gui/edit_controls.h"
#include "host/gui/font.h"
#include "host/gui/typed_arg.h"
#include "host/gui/vertical_spinner.h"
#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

// Builds the control that edits one cell. EditCreate settles the class in a fixed order: the
// caller's, the column's EDITCLASS, its view kind, and last its value type. The class family then
// decides the constructor arguments, the window style and any change to the cell's rectangle, and
// the control is created by class name. Font, list, label, field specification, text limit and
// picture follow on the finished control, each only where its class has the member, and the
// default picture comes last because it fills only an empty one.
Symbol Sym(const char* name) { return Symbol::Intern(name); }

// The editor classes are found by name: registered before the first lookup.
void RegisterEditorClasses() {
  SingleLineEdit::StaticClass();
  MultiLineEdit::StaticClass();
  RichEdit::StaticClass();
  CheckBox::StaticClass();
  PushButton::StaticClass();
  tabrix::ComboBox::StaticClass();
  TxCheckBox::StaticClass();
  TxComboEdit::StaticClass();
  VerticalSpinner::StaticClass();
  DateTimePicker::StaticClass();
}

bool IsType(const std::string& type, const char* letter) { return Equals(Usual(type), Usual(letter)); }

bool IsClass(Symbol cls, const char* base) { return ClassDerivesFrom(cls, Sym(base)); }

// Rule 3 and 4 of the class choice: from the column's view kind, else from its type.
Symbol ClassByView(Symbol view, const std::string& type) {
  if (view == Sym("CHECKBOX")) return IsType(type, "N") ? Sym("TXCHECKBOX") : Sym("CHECKBOX");
  if (view == Sym("COMBOBOX")) return IsType(type, "L") ? Sym("COMBOLOGIC") : Sym("COMBOBOX");
  if (view == Sym("COMBOEDIT")) return Sym("TXCOMBOEDIT");
  if (view == Sym("PUSHBUTTON")) return Sym("PUSHBUTTON");
  // The null symbol leaves the choice to ClassByType.
  return Symbol();
}

// Gives a class for every type, so the search for one ends here. A logic column whose view setting
// is none of the three is edited as text.
Symbol ClassByType(const std::string& type, Symbol viewLogicAs, Symbol textFormat) {
  if (IsType(type, "L")) {
    if (viewLogicAs == Sym("CHECKBOX")) return Sym("CHECKBOX");
    if (viewLogicAs == Sym("COMBOBOX")) return Sym("COMBOLOGIC");
    if (viewLogicAs == Sym("PUSHBUTTON")) return Sym("PUSHBUTTON");
    return Sym("SINGLELINEEDIT");
  }
  if (IsType(type, "M")) return textFormat == Sym("RTF") ? Sym("RICHEDIT") : Sym("MULTILINEEDIT");
  return Sym("SINGLELINEEDIT");
}

// The default picture of an edit for the column's type; "" for none.
std::string DefaultPicture(const std::string& type, int32_t length, int32_t decimals) {
  if (IsType(type, "L")) return "L";
  if (IsType(type, "N")) {
    if (decimals == 0) return std::string(static_cast<std::size_t>(std::max(0, length)), '#');
    // One place of the length goes to the separator: length 10 with 2 decimals gives 7 signs, the
    // separator and 2 more. The max keeps a length too short for its decimals from going below
    // zero.
    return std::string(static_cast<std::size_t>(std::max(0, length - 1 - decimals)), '#') +
           SetDecimalSep() + std::string(static_cast<std::size_t>(decimals), '#');
  }
  if (IsType(type, "D")) return "@D";
  // A memo's length is that of its block reference, not of its text: a template of that width
  // would cut the text it shows, and the close would write the cut text back.
  if (IsType(type, "C")) return std::string(static_cast<std::size_t>(std::max(0, length)), 'X');
  return std::string();
}

bool ExactText(const Usual& value, const char* text) {
  return value.IsString() && value.AsText() == text;
}

// A memo field of an "ADSADT" server reported with length 9 is edited with length 10.
bool AdsMemoOfLengthNine(TxDataColumn& column, Object& spec) {
  if (!ExactText(IVarGet(spec, Sym("VALTYPE")), "M")) return false;
  if (!Equals(IVarGet(spec, Sym("LENGTH")), Usual(9))) return false;
  Ref<Object> server = column.Server();
  // The server is asked only if it has both members. It must then confirm the type and length that
  // the field specification gave.
  if (!server || !IsAccess(*server, Sym("RDDNAME")) || !IsMethod(*server, Sym("FIELDINFO"))) {
    return false;
  }
  if (!ExactText(IVarGet(*server, Sym("RDDNAME")), "ADSADT")) return false;
  const Usual field(column.FieldSym());
  return ExactText(Send(*server, Sym("FIELDINFO"), 2, field), "M") &&
         Equals(Send(*server, Sym("FIELDINFO"), 3, field), Usual(9));
}

}  // namespace

// The column must be an open one, counted from 1, or an Argument error is thrown. The control is
// only returned: editControl_ is not set here.
Ref<Control> Tabrix::EditCreate(int32_t nColumn, int32_t nRow, int32_t nRecNo, Symbol symClass,
                                const Usual& style, const Usual& arg6) {
  if (nColumn < 1 || nColumn > columnOpenCount_) {
    throw HostError(ErrorKind::Argument, "open column number required", "TABRIX:EDITCREATE",
                    {Usual(nColumn)});
  }
  RegisterEditorClasses();
  Ref<TxDataColumn> column = columnOpenList_[static_cast<std::size_t>(nColumn - 1)];
  RECT rect{};
  GetEditRect(nColumn, nRow, nRecNo, rect);
  const std::string type = column->ValType();

  Symbol cls = symClass;
  if (cls.IsNull() || cls.Name().empty()) {
    const Usual own = column->PropertyGet(Sym("EDITCLASS"), Usual(Symbol()));
    // A property that is no symbol is ignored, and the choice goes on to the view kind.
    if (own.IsSymbol()) cls = own.AsSymbol();
  }
  if (cls.IsNull() || cls.Name().empty()) cls = ClassByView(column->ViewValueAs(), type);
  if (cls.IsNull() || cls.Name().empty()) cls = ClassByType(type, viewLogicAs_, column->TextFormat());

  Ref<TxGrid> grid = GetColumnGrid(Sym("DATA"), column);
  Ref<tabrix::Font> font = GetColumnFont(Sym("DATA"), column);
  // No font in the data views: the cells are painted in the default font (INITDC), and so is
  // the editor.
  if (!font) font = MakeRef<tabrix::Font>(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), false);
  // These bits are added, not or-ed, so the base styles must not hold them already: 0x40210044
  // becomes 0x403100C4.
  const DWORD memoScroll = wordBreakInMemo_ ? 0 : 0x100080;

  // Family: the class to create, its extra constructor arguments and what follows.
  Symbol create = cls;
  Usual extra1 = style;
  Usual extra2;
  bool setFont = true;
  // Check boxes, combo boxes and classes of no known family take two arguments after the size, the
  // edits and the spinner one.
  bool twoExtras = false;
  int32_t height = -1;  // -1: the rectangle's height
  enum class After { None, LogicList, ValueList, Spinner } after = After::None;
  // A style from the caller replaces the default as a whole; the two are not merged.
  auto styleOr = [&style](DWORD fallback) { return style.IsNil() ? Usual(fallback) : style; };
  // A combo box is widened by the grid's vertical lines, raised by one horizontal line and made
  // 80 pixels high with its list.
  auto comboFamily = [&](After list) {
    if (grid) {
      rect = RECT{rect.left - grid->Width(), rect.top - grid->Height(), rect.right + grid->Width(),
                  rect.bottom};
    }
    height = 80;
    create = Sym("COMBOBOX");
    after = list;
    extra1 = arg6.IsNil() ? Usual(2) : arg6;
    extra2 = styleOr(0x40010040);
    twoExtras = true;
  };
  if (IsClass(cls, "CHECKBOX")) {
    PlaceCheckBox(rect, column.get(), grid.get(), type, true);
    // A numeric column starts from 0x40010006, others from 0x40010003. Without a grid, or with a
    // flat one, a logic column ends at 0x40018003.
    DWORD checkStyle = 0x40010000 + (IsType(type, "N") ? 6 : 3);
    if (!grid || grid->Flat()) checkStyle += 0x8000;
    extra1 = arg6;
    extra2 = styleOr(checkStyle);
    twoExtras = true;
    setFont = false;
  } else if (cls == Sym("COMBOLOGIC")) {
    comboFamily(After::LogicList);
  } else if (IsClass(cls, "RICHEDIT")) {
    extra1 = styleOr(0x40210044 + memoScroll);
  } else if (IsClass(cls, "MULTILINEEDIT")) {
    extra1 = styleOr(0x40210040 + memoScroll);
  } else if (IsClass(cls, "SINGLELINEEDIT")) {
    extra1 = styleOr(0x40010080);
    if (IsClass(cls, "TXCOMBOEDIT")) after = After::ValueList;
  } else if (IsClass(cls, "COMBOBOX")) {
    comboFamily(After::ValueList);
    // comboFamily has set the plain COMBOBOX, so a derived class has to be put back.
    create = cls;
  } else if (IsClass(cls, "VERTICALSPINNER")) {
    setFont = false;
    after = After::Spinner;
  } else {
    // Nothing is known of such a class, so style and arg6 go through as given, without defaults.
    extra2 = arg6;
    twoExtras = true;
  }

  const Usual owner(Ref<Object>(this));
  const Usual origin(MakeRef<Point>(rect.left, rect.top));
  const Usual size(MakeRef<Dimension>(rect.right - rect.left, height >= 0 ? height : rect.bottom - rect.top));
  Ref<Object> made = twoExtras ? CreateInstance(create, owner, EDITCONTROLID, origin, size, extra1, extra2)
                               : CreateInstance(create, owner, EDITCONTROLID, origin, size, extra1);
  // The class is known only by name and may come from the caller or a column property, so whether
  // it is a control shows only after creation.
  Ref<Control> editor = DynamicRefCast<Control>(made);
  if (!editor) {
    throw HostError(ErrorKind::TypeMismatch, "editor class is no control", "TABRIX:EDITCREATE",
                    {Usual(cls)});
  }
  if (setFont && font && IsMethod(*editor, Sym("FONT"))) Send(*editor, Sym("FONT"), font, false);
  switch (after) {
    case After::LogicList:
      // The logic list belongs to the grid, the value list below to the column.
      Send(*editor, Sym("FILLUSING"), PropertyGet(Sym("VIEWLOGICVALUES"), Usual()));
      break;
    case After::ValueList: {
      const Usual list = column->PropertyGet(Sym("VALUETRANSFORMLIST"), Usual(MakeRef<Array>()));
      if (list.IsArray() && list.AsArray() && list.AsArray()->Size() > 0) {
        Send(*editor, Sym("FILLUSING"), list);
      }
      break;
    }
    case After::Spinner:
      if (editor->Handle()) {
        SetWindowPos(editor->Handle(), nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOMOVE | SWP_NOZORDER);
      }
      break;
    case After::None: break;
  }

  if (Ref<tabrix::HyperLabel> label = column->HyperLabel(); label && IsAssign(*editor, Sym("HYPERLABEL"))) {
    IVarPut(*editor, Sym("HYPERLABEL"), Usual(label));
  }
  Ref<tabrix::FieldSpec> spec = column->FieldSpec();
  if (spec && IsAssign(*editor, Sym("FIELDSPEC"))) {
    // The copy belongs to this editor alone, so the length set to 10 below does not reach the
    // column's own specification.
    Ref<tabrix::FieldSpec> copy = spec->Clone();
    if (IsInstanceOf(*editor, Sym("MULTILINEEDIT")) && AdsMemoOfLengthNine(*column, *copy)) {
      copy->SetLength(10);
    }
    IVarPut(*editor, Sym("FIELDSPEC"), Usual(copy));
  } else if (IsAssign(*editor, Sym("TEXTLIMIT")) && IsAccess(*editor, Sym("TEXTLIMIT"))) {
    const Usual limit = IVarGet(*editor, Sym("TEXTLIMIT"));
    const int64_t length = column->Length();
    // The limit is only ever lowered to the column's length: with length 20, a limit of 30000
    // becomes 20 and one of 10 stays. A date is left out, as its text with separators can be
    // longer than the stored field.
    if (limit.IsNumeric() && limit.AsFloat() > static_cast<double>(length) && !IsType(type, "D")) {
      IVarPut(*editor, Sym("TEXTLIMIT"),
              IsInstanceOf(*editor, Sym("MULTILINEEDIT")) ? Usual(60000) : Usual(length));
    }
  }
  // A picture already present is kept. WriteBack reads an edit with a picture through its VALUE
  // and one without through its text, so the default set here also decides how the input is read
  // back.
  if (IsAssign(*editor, Sym("PICTURE")) && IsAccess(*editor, Sym("PICTURE")) &&
      Empty(IVarGet(*editor, Sym("PICTURE")))) {
    const std::string picture = DefaultPicture(type, static_cast<int32_t>(column->Length()),
                                               static_cast<int32_t>(column->Decimals()));
    if (!picture.empty()) IVarPut(*editor, Sym("PICTURE"), Usual(picture));
  }

  editor->SetStyle(WS_BORDER, false);
  editor->SetExStyle(WS_EX_CLIENTEDGE, false);
  if (editor->Handle()) {
    // Windows applies changed frame styles to an existing window only with SWP_FRAMECHANGED.
    // SWP_NOSIZE keeps the height that a combo box needs for its list.
    SetWindowPos(editor->Handle(), HWND_TOPMOST, rect.left, rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
  return editor;
}

void Tabrix::RegisterEditorCreationMembers(ClassInfo& c) {
  c.Method("EDITCREATE", [](Object& o, Args a) {
    const char* op = "TABRIX:EDITCREATE";
    const Usual& cls = Arg(a, 3);
    // A class argument that is no symbol counts as none, and the column decides.
    Symbol symClass = cls.IsSymbol() ? cls.AsSymbol() : Symbol();
    return ObjectOrNull(static_cast<Tabrix&>(o).EditCreate(
        LongArg(Arg(a, 0), 0, op), LongArg(Arg(a, 1), 0, op), LongArg(Arg(a, 2), 0, op), symClass,
        Arg(a, 4), Arg(a, 5)));
  });
}

}  // namespace tabrix
