// configuration.cpp: the grid's configuration properties (view styles, colours, logic views,
// grid lines, the condition and key-command lists), its switches and the information area.
#include "grid/core/member_args.h"
#include "grid/tabrix.h"
#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

// Null is accepted and takes the view away. After destruction the call is ignored, so no new
// reference is stored and nothing is drawn.
void Tabrix::CaptionView(Ref<TxViewStyle> view) {
  if (Destructed()) return;
  captionView_ = std::move(view);
  Redraw("CAPTION"_sym);
}

// The data view also carries the TxGrid, so replacing it changes what Grid() answers.
void Tabrix::DataView(Ref<TxViewStyle> view) {
  if (Destructed()) return;
  dataView_ = std::move(view);
  Redraw("DATA"_sym);
}

// Follows the same rules as the caption view, with a redraw of the footer area only.
void Tabrix::FooterView(Ref<TxViewStyle> view) {
  if (Destructed()) return;
  footerView_ = std::move(view);
  Redraw("FOOTER"_sym);
}

// The grid lines are not stored in Tabrix itself. They are read through the data view, and without
// one the answer is null.
Ref<TxGrid> Tabrix::Grid() const { return dataView_ ? dataView_->Grid() : nullptr; }

// Writes to the same place the getter reads. A null with no data view does nothing, so clearing
// the lines never creates an empty view.
void Tabrix::Grid(Ref<TxGrid> grid) {
  if (dataView_) {
    // The existing view object is changed in place, so whoever else holds that view sees the new
    // lines as well.
    dataView_->Grid(std::move(grid));
  } else if (grid && !Destructed()) {
    // The new view is given nothing but the lines; its other arguments are null or zero.
    dataView_ = MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, std::move(grid));
  }
}

// The list is made on first access and kept, so later calls return the same object. After
// destruction none is created, and a caller may then get null. The type is the general Object
// because the assignment accepts objects of other classes too.
Ref<Object> Tabrix::KeyCommand() {
  if (!keyCommand_ && !Destructed()) keyCommand_ = MakeRef<TxKeyCommandList>();
  return keyCommand_;
}

// Created on first use like the key-command list. Scripts can read it but not replace it, as only
// an access is registered, so they configure the list they are given.
Ref<TxColorConditionList> Tabrix::ColorCondition() {
  if (!colorCondition_ && !Destructed()) {
    colorCondition_ = MakeRef<TxColorConditionList>();
    // Done once, straight after creation, so the list has been through LendServer before a caller
    // sees it.
    LendServer(*colorCondition_, colorConditionServerLent_);
  }
  return colorCondition_;
}

// Works as the colour list does, but with a flag of its own, so the lending of one list is
// recorded independently of the other.
Ref<TxFontConditionList> Tabrix::FontCondition() {
  if (!fontCondition_ && !Destructed()) {
    fontCondition_ = MakeRef<TxFontConditionList>();
    LendServer(*fontCondition_, fontConditionServerLent_);
  }
  return fontCondition_;
}

// SwitchArg turns the argument into the stored setting, and the grid is returned so that calls can
// be chained. The four switches below follow the same pattern, each with its own flag.
Tabrix& Tabrix::EnableCaptionClick(const Usual& enable) {
  captionClickEnabled_ = SwitchArg(enable);
  return *this;
}

Tabrix& Tabrix::EnableSelector(const Usual& enable) {
  selectorEnabled_ = SwitchArg(enable);
  return *this;
}

Tabrix& Tabrix::EnableColumnMove(const Usual& enable) {
  columnMoveEnabled_ = SwitchArg(enable);
  return *this;
}

Tabrix& Tabrix::EnableColumnResize(const Usual& enable) {
  columnResizeEnabled_ = SwitchArg(enable);
  return *this;
}

Tabrix& Tabrix::EnableRowResize(const Usual& enable) {
  rowResizeEnabled_ = SwitchArg(enable);
  return *this;
}

// The area number is ignored. The rectangle is zeroed before FALSE is returned, so a caller that
// reads it anyway finds zeros and not leftover values.
bool Tabrix::GetInfoRect(int32_t, RECT& rect) {
  rect = RECT{};
  return false;
}

namespace {

// The cast is unchecked and relies on these handlers being registered for Tabrix objects only.
Tabrix& Self(Object& o) { return static_cast<Tabrix&>(o); }
// Wraps the grid in a counted reference, so the value a script receives keeps the grid alive as
// long as it is held.
Usual SelfValue(Tabrix& grid) { return Usual(Ref<Tabrix>(&grid)); }

// An object-valued property of class T: access and typed assignment.
template <class T>
void ObjectProperty(ClassInfo& c, const char* name, Ref<T> (Tabrix::*get)() const,
                    void (Tabrix::*set)(Ref<T>)) {
  // The handlers keep the name as a plain pointer, so it has to outlive the registration. The
  // calls below pass string literals, which do.
  c.Access(name, [get](Object& o) { return ObjectOrNull((Self(o).*get)()); })
      .Assign(name, [set, name](Object& o, const Usual& v) {
        (Self(o).*set)(ObjectArg<T>(v, name));
      });
}

void LogicProperty(ClassInfo& c, const char* name, bool (Tabrix::*get)() const,
                   void (Tabrix::*set)(bool)) {
  // The same scheme for logic values. The name goes along to LogicArg with FALSE as the fallback,
  // and must also be a literal or live as long.
  c.Access(name, [get](Object& o) { return Usual((Self(o).*get)()); })
      .Assign(name, [set, name](Object& o, const Usual& v) {
        (Self(o).*set)(LogicArg(v, false, name));
      });
}

// Script arguments are ignored; the answer depends on the grid alone.
void Query(ClassInfo& c, const char* name, bool (Tabrix::*query)()) {
  c.Method(name, [query](Object& o, Args) { return Usual((Self(o).*query)()); });
}

void Switch(ClassInfo& c, const char* name, Tabrix& (Tabrix::*enable)(const Usual&)) {
  // The first argument is handed on unconverted, so the switch itself decides what an omitted or
  // odd value means. The result is the grid, which lets scripts chain calls as C++ code can.
  c.Method(name, [enable](Object& o, Args a) { return SelfValue((Self(o).*enable)(Arg(a, 0))); });
}

}  // namespace

void Tabrix::RegisterConfigurationMembers(ClassInfo& c) {
  // Getter and setter share one name. The parameter types of ObjectProperty pick the right
  // overload for each of the two pointers, so a changed signature fails to compile here.
  ObjectProperty<TxViewStyle>(c, "CAPTIONVIEW", &Tabrix::CaptionView, &Tabrix::CaptionView);
  ObjectProperty<TxViewStyle>(c, "DATAVIEW", &Tabrix::DataView, &Tabrix::DataView);
  ObjectProperty<TxViewStyle>(c, "FOOTERVIEW", &Tabrix::FooterView, &Tabrix::FooterView);
  // This pair goes through the data view, so assigning GRID to a grid without one creates it.
  ObjectProperty<TxGrid>(c, "GRID", &Tabrix::Grid, &Tabrix::Grid);
  ObjectProperty<Color>(c, "DELETEDFOREGROUND", &Tabrix::DeletedForeground,
                        &Tabrix::DeletedForeground);
  ObjectProperty<Color>(c, "CURRENTFOREGROUND", &Tabrix::CurrentForeground,
                        &Tabrix::CurrentForeground);
  ObjectProperty<Brush>(c, "CURRENTBACKGROUND", &Tabrix::CurrentBackground,
                        &Tabrix::CurrentBackground);
  ObjectProperty<Color>(c, "SELECTEDFOREGROUND", &Tabrix::SelectedForeground,
                        &Tabrix::SelectedForeground);
  ObjectProperty<Brush>(c, "SELECTEDBACKGROUND", &Tabrix::SelectedBackground,
                        &Tabrix::SelectedBackground);
  ObjectProperty<Color>(c, "INACTIVESELECTEDFOREGROUND", &Tabrix::InactiveSelectedForeground,
                        &Tabrix::InactiveSelectedForeground);
  ObjectProperty<Brush>(c, "INACTIVESELECTEDBACKGROUND", &Tabrix::InactiveSelectedBackground,
                        &Tabrix::InactiveSelectedBackground);
  LogicProperty(c, "GRIDINEMPTYAREA", &Tabrix::GridInEmptyArea, &Tabrix::GridInEmptyArea);
  LogicProperty(c, "WORDBREAKINMEMO", &Tabrix::WordBreakInMemo, &Tabrix::WordBreakInMemo);
  c.Access("VIEWLOGICAS",
           [](Object& o) {
             Symbol s = Self(o).ViewLogicAs();
             // An unset symbol is reported as NIL, not as a null symbol.
             return s.IsNull() ? Usual() : Usual(s);
           })
      .Assign("VIEWLOGICAS",
              [](Object& o, const Usual& v) {
                Self(o).ViewLogicAs(GridSymbolArg(v, "VIEWLOGICAS"));
              })
      .Access("KEYCOMMAND", [](Object& o) { return ObjectOrNull(Self(o).KeyCommand()); })
      .Assign("KEYCOMMAND",
              [](Object& o, const Usual& v) {
                // Any object class is let through here, unlike the typed view and colour
                // properties above.
                Self(o).KeyCommand(ObjectArg<Object>(v, "KEYCOMMAND"));
              })
      .Access("COLORCONDITION", [](Object& o) { return ObjectOrNull(Self(o).ColorCondition()); })
      .Access("FONTCONDITION", [](Object& o) { return ObjectOrNull(Self(o).FontCondition()); });
  Query(c, "ISCAPTIONCLICKABLE", &Tabrix::IsCaptionClickable);
  Query(c, "ISSELECTORENABLED", &Tabrix::IsSelectorEnabled);
  Query(c, "ISCOLUMNMOVABLE", &Tabrix::IsColumnMovable);
  Query(c, "ISCOLUMNRESIZABLE", &Tabrix::IsColumnResizable);
  Query(c, "ISROWRESIZABLE", &Tabrix::IsRowResizable);
  Switch(c, "ENABLECAPTIONCLICK", &Tabrix::EnableCaptionClick);
  Switch(c, "ENABLESELECTOR", &Tabrix::EnableSelector);
  Switch(c, "ENABLECOLUMNMOVE", &Tabrix::EnableColumnMove);
  Switch(c, "ENABLECOLUMNRESIZE", &Tabrix::EnableColumnResize);
  Switch(c, "ENABLEROWRESIZE", &Tabrix::EnableRowResize);

  // The information area: nothing is stored, every answer is empty.
  c.Access("INFOVIEW", [](Object& o) { return ObjectOrNull(Self(o).InfoView()); })
      .Assign("INFOVIEW", [](Object& o, const Usual& v) { Self(o).InfoView(v); })
      .Method("SETINFO",
              [](Object& o, Args a) {
                const Usual& text = Arg(a, 1);
                // A text argument that is not a string is passed on as an empty string.
                return Usual(Self(o).SetInfo(LongArg(Arg(a, 0), 0, "SETINFO"),
                                             text.IsString() ? std::string(text.AsText()) : std::string()));
              })
      .Method("GETINFO",
              [](Object& o, Args a) {
                return Usual(Self(o).GetInfo(LongArg(Arg(a, 0), 0, "GETINFO")));
              })
      .Method("GETINFOALIGNMENT",
              [](Object& o, Args a) {
                return Usual(Self(o).GetInfoAlignment(LongArg(Arg(a, 0), 0, "GETINFOALIGNMENT")));
              })
      .Method("GETINFOBACKGROUND",
              [](Object& o, Args a) {
                return ObjectOrNull(
                    Self(o).GetInfoBackground(LongArg(Arg(a, 0), 0, "GETINFOBACKGROUND")));
              })
      .Method("GETINFOFONT",
              [](Object& o, Args a) {
                return ObjectOrNull(Self(o).GetInfoFont(LongArg(Arg(a, 0), 0, "GETINFOFONT")));
              })
      .Method("GETINFOFOREGROUND",
              [](Object& o, Args a) {
                return ObjectOrNull(
                    Self(o).GetInfoForeground(LongArg(Arg(a, 0), 0, "GETINFOFOREGROUND")));
              })
      .Method("GETINFOGRID",
              [](Object& o, Args a) {
                return ObjectOrNull(Self(o).GetInfoGrid(LongArg(Arg(a, 0), 0, "GETINFOGRID")));
              })
      .Method("GETINFOVIEW",
              [](Object& o, Args a) {
                return ObjectOrNull(Self(o).GetInfoView(LongArg(Arg(a, 0), 0, "GETINFOVIEW")));
              })
      .Method("SETINFOVIEW",
              [](Object& o, Args a) {
                return Usual(
                    Self(o).SetInfoView(LongArg(Arg(a, 0), 0, "SETINFOVIEW"), Arg(a, 1)));
              })
      .Method("GETINFORECT",
              [](Object& o, Args a) {
                RECT rect{};
                bool answer = Self(o).GetInfoRect(LongArg(Arg(a, 0), 0, "GETINFORECT"), rect);
                // The caller's pointer is optional. If given it must point to a writable RECT, and
                // it is filled even when the answer is FALSE, so it then receives the zeros set by
                // GetInfoRect.
                if (auto* target = static_cast<RECT*>(PtrArg(Arg(a, 1), "GETINFORECT"))) {
                  *target = rect;
                }
                return Usual(answer);
              })
      .Method("DRAWINFO",
              [](Object& o, Args a) {
                // Both values arrive as raw pointers and are cast without a check of what they
                // point to, so the script must pass a device context and a RECT in this order.
                return Usual(Self(o).DrawInfo(
                    static_cast<HDC>(PtrArg(Arg(a, 0), "DRAWINFO")),
                    static_cast<const RECT*>(PtrArg(Arg(a, 1), "DRAWINFO"))));
              })
      .Method("ISINFOVISIBLE", [](Object& o, Args) { return Usual(Self(o).IsInfoVisible()); });
}

}  // namespace tabrix
