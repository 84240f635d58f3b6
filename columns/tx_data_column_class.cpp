// tx_data_column_class.cpp: the class table of TXDATACOLUMN: every member by name, each entry
// calling the C++ virtual with its arguments converted as the typed member takes them.
#include "columns/tx_data_column.h"

#include <limits>

#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Lets callers that know the column only as an Object reach its members by name. A table entry
// casts the object down with Self, converts incoming Usual values with the argument helpers, calls
// the typed member and wraps its result as a Usual. StaticClass fills the table by handing
// RegisterMembers to ClassInfo::Define, and the reference at the end of the file makes that happen
// during static initialization. The cast is unchecked, so an entry may only be run on a
// TxDataColumn or a class derived from it.
TxDataColumn& Self(Object& self) { return static_cast<TxDataColumn&>(self); }

// A whole number 0 .. 2^32 - 1 (NIL: 0); a negative or larger one raises HostError (argument error).
uint32_t UnsignedArg(const Usual& value, const char* operation) {
  // NIL is tested before the type, so assigning NIL to WIDTH, LENGTH or DECIMALS passes 0 on
  // instead of raising a type mismatch.
  if (value.IsNil()) return 0;
  if (!value.IsNumeric()) {
    throw HostError(ErrorKind::TypeMismatch, "number required", operation, {value});
  }
  const double n = value.AsFloat();
  // The test is written as a negated range so that NaN, which fails both comparisons, is rejected
  // too. It has to come before the cast below, because converting an out-of-range double to
  // uint32_t is undefined behaviour.
  if (!(n >= 0 && n <= std::numeric_limits<uint32_t>::max())) {
    throw HostError(ErrorKind::Argument, "a whole number from 0 to 4294967295 required", operation,
                    {value});
  }
  // The cast drops a fraction: 12.7 passes the range test and arrives as 12, while -0.5 has
  // already been refused.
  return static_cast<uint32_t>(n);
}

// A symbol, or a text turned into one (NIL: the null symbol); anything else is a type mismatch.
Symbol SymbolArg(const Usual& value, const char* operation) {
  // Assigning NIL to TEXTFORMAT therefore passes the null symbol on. Transform tests
  // TextFormat().IsNull() before it replaces a string with its "<Memo>" placeholder.
  if (value.IsNil()) return {};
  if (value.IsSymbol()) return value.AsSymbol();
  if (value.IsString()) return String2Symbol(value.AsText());
  throw HostError(ErrorKind::TypeMismatch, "symbol required", operation, {value});
}

// Unlike the two converters above, this one refuses NIL. The result is a view and not a copy, so
// it may be used only while value is alive.
std::string_view TextArg(const Usual& value, const char* operation) {
  if (!value.IsString()) {
    throw HostError(ErrorKind::TypeMismatch, "text required", operation, {value});
  }
  return value.AsText();
}

// The parameter types of these two helpers fix which Usual constructor runs, whatever the type of
// the expression at the call.
Usual Logic(bool v) { return Usual(v); }
Usual Whole(uint32_t v) { return Usual(v); }

// ACCESS and ASSIGN of a logic property.
template <class Get, class Set>
void LogicPair(ClassInfo& c, const char* name, const char* operation, Get get, Set set) {
  // The member pointers and operation are captured by value. For operation that copies only the
  // pointer, so callers must pass text that lives as long as the table, as string literals do. A
  // call through a pointer to a virtual member still dispatches to the override of a derived
  // class.
  c.Access(name, [get](Object& s) { return Logic((Self(s).*get)()); })
      .Assign(name, [set, operation](Object& s, const Usual& v) {
        (Self(s).*set)(LogicArg(v, false, operation));
      });
}

// ACCESS and ASSIGN of a view style (or another object class T).
template <class T, class Get, class Set>
void ObjectPair(ClassInfo& c, const char* name, const char* operation, Get get, Set set) {
  // T appears in no parameter, so each call must name it, while Get and Set are deduced. It is the
  // class ObjectArg is asked to convert the assigned value to.
  c.Access(name, [get](Object& s) { return ObjectOrNull((Self(s).*get)()); })
      .Assign(name, [set, operation](Object& s, const Usual& v) {
        (Self(s).*set)(ObjectArg<T>(v, operation));
      });
}

// Members entered here with Access alone, such as FIELDSYM, SERVER, DELETED and OWNER, get no
// assign handler from this table.
void ValueMembers(ClassInfo& c) {
  // The typed setter returns its argument even when the column is not assignable, and this entry
  // ignores the result. Assigning VALUE to an #EXPRESSION column therefore changes nothing and
  // raises no error here.
  c.Access("VALUE", [](Object& s) { return Self(s).Value(); })
      .Assign("VALUE", [](Object& s, const Usual& v) { Self(s).Value(v); })
      .Access("TEXTVALUE", [](Object& s) { return Usual(Self(s).TextValue()); })
      .Assign("TEXTVALUE", [](Object& s, const Usual& v) {
        // A string_view does not convert to std::string implicitly, so the copy the setter needs
        // is spelled out.
        Self(s).TextValue(std::string(TextArg(v, "TXDATACOLUMN:TEXTVALUE")));
      })
      .Access("VALTYPE", [](Object& s) { return Usual(Self(s).ValType()); })
      .Assign("VALTYPE", [](Object& s, const Usual& v) {
        // Setting the type can also reset length and decimals, so assign VALTYPE before LENGTH and
        // DECIMALS. Without a field spec, LENGTH 50 followed by VALTYPE "M" leaves a length of 10.
        Self(s).ValType(TextArg(v, "TXDATACOLUMN:VALTYPE"));
      })
      .Access("LENGTH", [](Object& s) { return Whole(Self(s).Length()); })
      .Assign("LENGTH", [](Object& s, const Usual& v) {
        // The range is checked for every column, but Length keeps the number only for types C and
        // N. For a date or logic column a valid number is dropped silently.
        Self(s).Length(UnsignedArg(v, "TXDATACOLUMN:LENGTH"));
      })
      .Access("DECIMALS", [](Object& s) { return Whole(Self(s).Decimals()); })
      .Assign("DECIMALS", [](Object& s, const Usual& v) {
        Self(s).Decimals(UnsignedArg(v, "TXDATACOLUMN:DECIMALS"));
      })
      .Access("FIELDSYM", [](Object& s) { return Usual(Self(s).FieldSym()); })
      .Access("FIELDNAME", [](Object& s) { return Usual(Self(s).FieldName()); })
      .Access("FIELDNO", [](Object& s) { return Usual(Self(s).FieldNo()); })
      .Access("SERVER", [](Object& s) { return ObjectOrNull(Self(s).Server()); })
      .Access("SOURCEKIND", [](Object& s) { return Usual(Self(s).SourceKind()); })
      .Access("DELETED", [](Object& s) { return Logic(Self(s).Deleted()); })
      .Access("EXPRESSION", [](Object& s) { return Self(s).Expression(); })
      .Access("OWNER", [](Object& s) { return ObjectOrNull(Self(s).Owner()); })
      .Method("DESTRUCT", [](Object& s, Args) {
        // Destruct's result is not passed on. A method entry has to return a Usual, so the caller
        // receives NIL.
        Self(s).Destruct();
        return Usual();
      });
  // Getter and setter share one name, so a bare &TxDataColumn::FieldSpec would be ambiguous during
  // template deduction. Each static_cast selects one overload by its exact signature, which must
  // change here whenever the declaration changes.
  ObjectPair<FieldSpec>(c, "FIELDSPEC", "TXDATACOLUMN:FIELDSPEC",
                        static_cast<Ref<FieldSpec> (TxDataColumn::*)()>(&TxDataColumn::FieldSpec),
                        static_cast<void (TxDataColumn::*)(Ref<FieldSpec>)>(&TxDataColumn::FieldSpec));
}

void TextMembers(ClassInfo& c) {
  // Transform formats the argument it is given. TEXTVALUE differs in that it first reads the
  // column's own value and then transforms that.
  c.Method("TRANSFORM",
           [](Object& s, Args a) { return Usual(Self(s).Transform(Arg(a, 0))); })
      .Access("TEXTFORMAT", [](Object& s) { return Usual(Self(s).TextFormat()); })
      .Assign("TEXTFORMAT", [](Object& s, const Usual& v) {
        // SymbolArg lets callers write either a symbol or plain text for the format.
        Self(s).TextFormat(SymbolArg(v, "TXDATACOLUMN:TEXTFORMAT"));
      })
      .Access("VIEWVALUEAS", [](Object& s) { return Usual(Self(s).ViewValueAs()); })
      .Assign("VIEWVALUEAS", [](Object& s, const Usual& v) {
        // CalculateWidth compares this symbol with COMBOBOX, COMBOEDIT and PUSHBUTTON: the combo
        // styles add the width of a scroll bar plus 1, a push button adds 4.
        Self(s).ViewValueAs(SymbolArg(v, "TXDATACOLUMN:VIEWVALUEAS"));
      });
  using C = TxDataColumn;
  // With this on, Transform returns an empty text for an empty value before it consults any value
  // list or field spec.
  LogicPair(c, "SUSPENDEMPTYVALUES", "TXDATACOLUMN:SUSPENDEMPTYVALUES",
            static_cast<bool (C::*)()>(&C::SuspendEmptyValues),
            static_cast<void (C::*)(bool)>(&C::SuspendEmptyValues));
}

void PresentationMembers(ClassInfo& c) {
  using C = TxDataColumn;
  // Caption and footer travel as unconverted Usual values because they need not be text.
  // CalculateWidth also measures bitmaps and icons in both, and numbers, dates and logic values in
  // the footer.
  c.Access("CAPTION", [](Object& s) { return Self(s).Caption(); })
      .Assign("CAPTION", [](Object& s, const Usual& v) { Self(s).Caption(v); })
      .Access("FOOTER", [](Object& s) { return Self(s).Footer(); })
      .Assign("FOOTER", [](Object& s, const Usual& v) { Self(s).Footer(v); })
      .Access("WIDTH", [](Object& s) { return Whole(Self(s).Width()); })
      .Assign("WIDTH", [](Object& s, const Usual& v) {
        // CalculateWidth stores its result in width_, so calling it later replaces the width kept
        // there.
        Self(s).Width(UnsignedArg(v, "TXDATACOLUMN:WIDTH"));
      })
      .Access("ALIGNMENT", [](Object& s) { return Usual(Self(s).Alignment()); })
      .Assign("ALIGNMENT", [](Object& s, const Usual& v) {
        // The 0 given to LongArg is also what the Alignment getter reports for a column that has
        // no data view.
        Self(s).Alignment(LongArg(v, 0, "TXDATACOLUMN:ALIGNMENT"));
      })
      .Method("ISHEIGHTVARIABLE", [](Object& s, Args) { return Logic(Self(s).IsHeightVariable()); })
      .Access("HEIGHTVARIABLE", [](Object& s) { return Whole(Self(s).HeightVariable()); })
      .Assign("HEIGHTVARIABLE", [](Object& s, const Usual& v) {
        Self(s).HeightVariable(UnsignedArg(v, "TXDATACOLUMN:HEIGHTVARIABLE"));
      })
      .Method("CALCULATEWIDTH", [](Object& s, Args) { return Whole(Self(s).CalculateWidth()); })
      .Method("CALCULATEHEIGHTOFVALUE",
              [](Object& s, Args) { return Whole(Self(s).CalculateHeightOfValue()); });
  LogicPair(c, "CAPTIONVISIBLE", "TXDATACOLUMN:CAPTIONVISIBLE",
            static_cast<bool (C::*)()>(&C::CaptionVisible),
            static_cast<void (C::*)(bool)>(&C::CaptionVisible));
  LogicPair(c, "FOOTERVISIBLE", "TXDATACOLUMN:FOOTERVISIBLE",
            static_cast<bool (C::*)()>(&C::FooterVisible),
            static_cast<void (C::*)(bool)>(&C::FooterVisible));
  LogicPair(c, "SELECTABLE", "TXDATACOLUMN:SELECTABLE", static_cast<bool (C::*)()>(&C::Selectable),
            static_cast<void (C::*)(bool)>(&C::Selectable));
  LogicPair(c, "MOVABLE", "TXDATACOLUMN:MOVABLE", static_cast<bool (C::*)()>(&C::Movable),
            static_cast<void (C::*)(bool)>(&C::Movable));
  LogicPair(c, "RESIZABLE", "TXDATACOLUMN:RESIZABLE", static_cast<bool (C::*)()>(&C::Resizable),
            static_cast<void (C::*)(bool)>(&C::Resizable));
  LogicPair(c, "EDITABLE", "TXDATACOLUMN:EDITABLE", static_cast<bool (C::*)()>(&C::Editable),
            static_cast<void (C::*)(bool)>(&C::Editable));
  using View = Ref<TxViewStyle>;
  // CalculateWidth takes the font and grid of each area from these views and falls back to the
  // owner's view for whichever is missing. Caption and footer then fall back to the data font, but
  // not to the data grid.
  ObjectPair<TxViewStyle>(c, "CAPTIONVIEW", "TXDATACOLUMN:CAPTIONVIEW",
                          static_cast<View (C::*)()>(&C::CaptionView),
                          static_cast<void (C::*)(View)>(&C::CaptionView));
  ObjectPair<TxViewStyle>(c, "DATAVIEW", "TXDATACOLUMN:DATAVIEW",
                          static_cast<View (C::*)()>(&C::DataView),
                          static_cast<void (C::*)(View)>(&C::DataView));
  ObjectPair<TxViewStyle>(c, "FOOTERVIEW", "TXDATACOLUMN:FOOTERVIEW",
                          static_cast<View (C::*)()>(&C::FooterView),
                          static_cast<void (C::*)(View)>(&C::FooterView));
  ObjectPair<HyperLabel>(c, "HYPERLABEL", "TXDATACOLUMN:HYPERLABEL",
                         static_cast<Ref<HyperLabel> (C::*)()>(&C::HyperLabel),
                         static_cast<void (C::*)(Ref<HyperLabel>)>(&C::HyperLabel));
  // BACKGROUND, FOREGROUND, FONT and GRID are kept in the data view and not in the column itself.
  // Assigning one may create that view, whereas reading one does not.
  ObjectPair<Brush>(c, "BACKGROUND", "TXDATACOLUMN:BACKGROUND",
                    static_cast<Ref<Brush> (C::*)()>(&C::Background),
                    static_cast<void (C::*)(Ref<Brush>)>(&C::Background));
  ObjectPair<Color>(c, "FOREGROUND", "TXDATACOLUMN:FOREGROUND",
                    static_cast<Ref<Color> (C::*)()>(&C::Foreground),
                    static_cast<void (C::*)(Ref<Color>)>(&C::Foreground));
  ObjectPair<Font>(c, "FONT", "TXDATACOLUMN:FONT", static_cast<Ref<Font> (C::*)()>(&C::Font),
                   static_cast<void (C::*)(Ref<Font>)>(&C::Font));
  ObjectPair<TxGrid>(c, "GRID", "TXDATACOLUMN:GRID", static_cast<Ref<TxGrid> (C::*)()>(&C::Grid),
                     static_cast<void (C::*)(Ref<TxGrid>)>(&C::Grid));
}

void ConditionMembers(ClassInfo& c) {
  // Reading COLORCONDITION or FONTCONDITION is not passive: the first read creates the list, and
  // GetColorSpec and GetFontSpec consult it from then on.
  c.Access("COLORCONDITION", [](Object& s) { return ObjectOrNull(Self(s).ColorCondition()); })
      .Access("FONTCONDITION", [](Object& s) { return ObjectOrNull(Self(s).FontCondition()); })
      .Method("GETCOLORSPEC",
              [](Object& s, Args a) { return Usual(Self(s).GetColorSpec(Arg(a, 0), Arg(a, 1))); })
      .Method("GETFONTSPEC",
              [](Object& s, Args a) { return Self(s).GetFontSpec(Arg(a, 0), Arg(a, 1)); })
      .Method("GETCONTEXTMENU",
              [](Object& s, Args a) {
                // Areas count from 1 to 3, so a fallback to 0 in LongArg ends in a null menu.
                return ObjectOrNull(
                    Self(s).GetContextMenu(LongArg(Arg(a, 0), 0, "TXDATACOLUMN:GETCONTEXTMENU")));
              })
      .Method("SETCONTEXTMENU",
              [](Object& s, Args a) {
                // The arguments stay unconverted because SetContextMenu treats an object
                // differently from any other value.
                return Logic(Self(s).SetContextMenu(Arg(a, 0), Arg(a, 1), Arg(a, 2)));
              })
      .Method("PROPERTYGET",
              [](Object& s, Args a) {
                return Self(s).PropertyGet(SymbolArg(Arg(a, 0), "TXDATACOLUMN:PROPERTYGET"),
                                           Arg(a, 1));
              })
      .Method("PROPERTYPUT",
              [](Object& s, Args a) {
                return Logic(Self(s).PropertyPut(SymbolArg(Arg(a, 0), "TXDATACOLUMN:PROPERTYPUT"),
                                                 Arg(a, 1)));
              })
      .Method("PROPERTYDELETE", [](Object& s, Args a) {
        return Logic(
            Self(s).PropertyDelete(SymbolArg(Arg(a, 0), "TXDATACOLUMN:PROPERTYDELETE")));
      });
}

// A new group of members must be called from here, or its names never enter the table.
void RegisterMembers(ClassInfo& c) {
  ValueMembers(c);
  TextMembers(c);
  PresentationMembers(c);
  ConditionMembers(c);
}

}  // namespace

const ClassInfo& TxDataColumn::StaticClass() {
  // The local static runs Define once, on the first call, even with several threads. It also lets
  // static initializers in other source files call StaticClass without depending on initialization
  // order.
  static const ClassInfo& cls = ClassInfo::Define<TxDataColumn>("TXDATACOLUMN", RegisterMembers);
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxDataColumn::StaticClass();

}  // namespace

}  // namespace tabrix
