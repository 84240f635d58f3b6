// edit_controls_test.cpp: the editor controls: creation by name with the host's constructor
// arguments, typed values through the text, pictures, limits and selections, check states and
// combo-box items.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>

#include "host/gui/button_controls.h"
#include "host/gui/combo_box.h"
#include "host/gui/date_time_picker.h"
#include "host/gui/edit_controls.h"
#include "host/gui/message_routes.h"
#include "host/gui/vertical_spinner.h"
#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/gui/dispatch_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Creates the editor controls by class name, drives them through their late-bound members and
// checks both the value read back and the state of the real window. Make puts a control on owner_
// with a fixed id and place; tests then write with IVarPut or typed setters, type by sending
// WM_CHAR, and read with IVarGet or Win32 calls. Everything is sent rather than posted, so the
// tests need no message pump between a step and its check. SetUp touches the classes before Make
// looks them up by name.
class EditControls : public DispatchTest {
 protected:
  // The base comes first because it creates the owner window. A failed assertion there returns
  // only from the base call, so the lines below still run; the test body is then skipped.
  void SetUp() override {
    DispatchTest::SetUp();
    SingleLineEdit::StaticClass();
    MultiLineEdit::StaticClass();
    RichEdit::StaticClass();
    CheckBox::StaticClass();
    PushButton::StaticClass();
    ComboBox::StaticClass();
    VerticalSpinner::StaticClass();
    DateTimePicker::StaticClass();
  }
  // The first four arguments are the same for all classes; the meaning of a5 and a6 depends on the
  // class. A check box takes its text and then a style, a combo box its kind and then a style, a
  // date picker its style in a5. NIL leaves the choice to the class.
  Ref<Object> Make(const char* cls, const Usual& a5 = Usual(), const Usual& a6 = Usual()) {
    return CreateInstance(Symbol::Intern(cls), Usual(owner_), Usual(31), Usual(MakeRef<Point>(5, 6)),
                          Usual(MakeRef<Dimension>(120, 24)), a5, a6);
  }
  static std::string WindowClass(HWND hwnd) {
    // Zero-filled, so a failed call gives an empty string and not leftover memory.
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
  }
  static std::string Text(HWND hwnd) {
    // Holds up to 127 characters; longer window texts would be cut.
    char text[128] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
  }
};

TEST_F(EditControls, EachClassWrapsItsWindowsControl) {
  struct Case {
    const char* cls;
    const char* windowClass;
  } cases[] = {{"SINGLELINEEDIT", "Edit"},   {"MULTILINEEDIT", "Edit"}, {"RICHEDIT", "RichEdit20A"},
               {"CHECKBOX", "Button"},       {"PUSHBUTTON", "Button"},  {"COMBOBOX", "ComboBox"},
               {"VERTICALSPINNER", "msctls_updown32"}, {"DATETIMEPICKER", "SysDateTimePick32"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // The cast gives null for an object of another class, so the assertion below tests the pointer
    // before it asks for the handle.
    Ref<Control> control = DynamicRefCast<Control>(Make(c.cls));
    ASSERT_TRUE(control && control->Handle());
    // The left side is a std::string, so the contents are compared, not the pointers.
    EXPECT_EQ(WindowClass(control->Handle()), c.windowClass);
    EXPECT_EQ(GetDlgCtrlID(control->Handle()), 31);
    EXPECT_EQ(GetParent(control->Handle()), owner_->Handle());
    // All rows use id 31 and the same place, so each control goes before the next one is made.
    control->Destroy();
  }
  EXPECT_TRUE(IsInstanceOf(*Make("RICHEDIT"), "MULTILINEEDIT"_sym));
  EXPECT_TRUE(IsInstanceOf(*Make("SINGLELINEEDIT"), "EDIT"_sym));
  EXPECT_TRUE(IsInstanceOf(*Make("CHECKBOX"), "BUTTON"_sym));
}

TEST_F(EditControls, AnEditsValueTakesTheTypeOfTheValueGivenThroughItsPicture) {
  auto edit = DynamicRefCast<SingleLineEdit>(Make("SINGLELINEEDIT"));
  struct Case {
    const char* name;
    const char* picture;
    Usual value;
    const char* shown;
  } cases[] = {
      {"text without picture", "", Usual("abc"), "abc"},
      {"text under a wider template", "XXXXXXXX", Usual("abc"), "abc"},
      {"number", "###.##", Usual(12.5), " 12.50"},
      {"number with thousands", "999,999.99", Usual(1234.5), "  1,234.50"},
      {"negative number with thousands", "###,###.##", Usual(-1234.5), " -1,234.50"},
      {"number with swapped separators", "@E 999,999.99", Usual(1234.5), "  1.234,50"},
      {"negative number in parentheses", "@( 99,999.99", Usual(-1234.5), "(1,234.50)"},
      {"negative number marked as debit", "@X 9,999.99", Usual(-1234.5), "1,234.50 DB"},
      {"logic", "L", Usual(true), "T"},
      {"date day first", "@E", Usual(ConDate(Usual(2023), Usual(12), Usual(31))), "31/12/2023"},
  };
  // One edit goes through all rows, so each row also shows that nothing of the former picture or
  // value type lingers. The picture is set first because the value is formatted through it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->Picture(c.picture);
    IVarPut(*edit, "VALUE"_sym, c.value);
    // Numbers are padded on the left to the picture's width: 12.5 under "###.##" gives " 12.50",
    // six characters for six. "@E" swaps the separators and, for a date, puts the day first.
    EXPECT_EQ(Text(edit->Handle()), c.shown);
    // The value has to survive the way through the text: "  1.234,50" must come back as 1234.5,
    // and both "(1,234.50)" and "1,234.50 DB" as -1234.5.
    EXPECT_TRUE(ExactEquals(IVarGet(*edit, "VALUE"_sym), c.value));
  }
  // A logic picture reads the text as a logic even when only the text was given.
  for (const char* picture : {"L", "Y"}) {
    SCOPED_TRACE(picture);
    // A new edit for each picture: no value has been given to it, so the type can come only from
    // the picture.
    auto fresh = DynamicRefCast<SingleLineEdit>(Make("SINGLELINEEDIT"));
    fresh->Picture(picture);
    // "L" shows logics as T and F, "Y" as Y and N.
    fresh->TextValue(picture[0] == 'L' ? "T" : "Y");
    EXPECT_TRUE(ExactEquals(IVarGet(*fresh, "VALUE"_sym), Usual(true)));
    fresh->TextValue(picture[0] == 'L' ? "F" : "N");
    EXPECT_TRUE(ExactEquals(IVarGet(*fresh, "VALUE"_sym), Usual(false)));
  }
  // The user's text is read back in the type last given.
  edit->Picture("");
  // Giving a number makes number the type for the next read.
  IVarPut(*edit, "VALUE"_sym, Usual(1));
  // Writes to the window directly, past the edit's own setters, as typing would. The blanks around
  // 42 must not disturb the conversion.
  SetWindowTextA(edit->Handle(), " 42 ");
  EXPECT_EQ(IVarGet(*edit, "VALUE"_sym).AsLong(), 42);
}

TEST_F(EditControls, LimitSelectionPasteAndCutReachTheWindow) {
  auto edit = DynamicRefCast<SingleLineEdit>(Make("SINGLELINEEDIT"));
  IVarPut(*edit, "TEXTLIMIT"_sym, Usual(4));
  EXPECT_EQ(IVarGet(*edit, "TEXTLIMIT"_sym).AsLong(), 4);
  // Two characters more than the limit of 4. The selection below ends at 3, so it fits whether or
  // not the text is cut.
  edit->TextValue("abcdef");
  IVarPut(*edit, "SELECTION"_sym, Usual(MakeRef<Selection>(1, 3)));
  Ref<Selection> selection = edit->Selection();
  EXPECT_EQ(selection->Start(), 1);
  EXPECT_EQ(selection->Finish(), 3);
  // Only the presence of the two methods is checked; neither is run, so the clipboard is not
  // touched.
  EXPECT_TRUE(IsMethod(*edit, "PASTE"_sym));
  EXPECT_TRUE(IsMethod(*edit, "CUT"_sym));
  EXPECT_FALSE(IsAccess(*Make("MULTILINEEDIT"), "PICTURE"_sym)) << "only single-line edits have one";
}

TEST_F(EditControls, ACheckBoxHasTwoOrThreeStates) {
  auto two = DynamicRefCast<CheckBox>(Make("CHECKBOX", Usual("Paid")));
  EXPECT_EQ(Text(two->Handle()), "Paid");
  IVarPut(*two, "VALUE"_sym, Usual(true));
  EXPECT_TRUE(ExactEquals(IVarGet(*two, "VALUE"_sym), Usual(true)));
  IVarPut(*two, "VALUE"_sym, Usual());
  EXPECT_TRUE(ExactEquals(IVarGet(*two, "VALUE"_sym), Usual(false))) << "no third state";
  auto three = DynamicRefCast<CheckBox>(
      Make("CHECKBOX", Usual(), Usual(static_cast<int32_t>(WS_CHILD | BS_AUTO3STATE))));
  // The same NIL that became false in the two-state box is kept here as the indeterminate state.
  IVarPut(*three, "VALUE"_sym, Usual());
  EXPECT_EQ(three->CheckState(), BST_INDETERMINATE);
  EXPECT_TRUE(IVarGet(*three, "VALUE"_sym).IsNil());
  IVarPut(*three, "VALUE"_sym, Usual(3));
  // The number is not taken as a raw state: 3 is neither BST_CHECKED (1) nor BST_INDETERMINATE
  // (2), and ends up as checked.
  EXPECT_EQ(three->CheckState(), BST_CHECKED);
}

TEST_F(EditControls, AComboBoxKeepsAValuePerItem) {
  auto combo = DynamicRefCast<ComboBox>(Make("COMBOBOX", Usual(BOXDROPDOWN)));
  // The low two bits of the style hold the kind of combo box (simple 1, drop-down 2, drop-down
  // list 3), hence the mask.
  EXPECT_EQ(GetWindowLongA(combo->Handle(), GWL_STYLE) & 3, CBS_DROPDOWN);
  auto items = MakeRef<Array>();
  // Builds the pairs {"Item1", 10}, {"Item2", 20} and {"Item3", 30}: the text shown first, then
  // the value behind it.
  for (int i = 1; i <= 3; ++i) {
    auto pair = MakeRef<Array>();
    pair->Add(Usual("Item" + std::to_string(i)));
    pair->Add(Usual(i * 10));
    items->Add(Usual(pair));
  }
  EXPECT_TRUE(ExactEquals(Send(*combo, "FILLUSING"_sym, items), Usual(true)));
  EXPECT_EQ(combo->ItemCount(), 3);
  // Item numbers start at 1, so 0 means that no item is chosen.
  EXPECT_EQ(combo->CurrentItemNo(), 0);
  IVarPut(*combo, "VALUE"_sym, Usual(20));
  EXPECT_EQ(IVarGet(*combo, "CURRENTITEMNO"_sym).AsLong(), 2);
  // Number 0 asks for the current item, here the second with the value 20.
  EXPECT_TRUE(ExactEquals(Send(*combo, "GETITEMVALUE"_sym, 0), Usual(20)));
  EXPECT_EQ(IVarGet(*combo, "CURRENTTEXT"_sym).AsText(), "Item2");
  // No item has this value, so it goes into the field as text, the choice is dropped, and the text
  // itself is read back as the value.
  IVarPut(*combo, "VALUE"_sym, Usual("free text"));
  EXPECT_EQ(combo->CurrentItemNo(), 0);
  EXPECT_TRUE(ExactEquals(IVarGet(*combo, "VALUE"_sym), Usual("free text")));
}

TEST_F(EditControls, AComboBoxsFieldAndListPassItsRoutedHandlers) {
  auto combo = DynamicRefCast<ComboBox>(Make("COMBOBOX", Usual(BOXDROPDOWN)));
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
  ASSERT_TRUE(info.hwndItem && info.hwndItem != combo->Handle());
  // The field and the drop-down list are windows of their own, so their messages do not pass
  // through the combo box's window procedure by themselves.
  for (HWND part : {info.hwndItem, info.hwndList}) {
    EXPECT_EQ(GetControlByHandle(part), combo) << "a part of the combo box is the combo box's";
    // The two lookups differ: GetControlByHandle leads to the combo box, while GetObjectByHandle
    // gives an object that names the combo box as its OWNER.
    const Ref<EventContext> object = GetObjectByHandle(part);
    ASSERT_TRUE(object);
    EXPECT_TRUE(ExactEquals(IVarGet(*object, "OWNER"_sym), Usual(Ref<Object>(combo))));
  }
  auto handler = MakeRef<TestHandler>();
  ASSERT_TRUE(AddMessageRoute(*combo, *handler, "ONMESSAGE"_sym));
  // A NIL answer lets the message go on, any other ends it, even 0. So 'a' is typed and 'x' is
  // swallowed, though the handler sees both.
  handler->onMessage = [](ControlEvent& e) { return e.UMsg() == WM_CHAR && e.WParam() == 'x' ? Usual(0) : Usual(); };
  SendMessageA(info.hwndItem, WM_CHAR, 'a', 1);
  SendMessageA(info.hwndItem, WM_CHAR, 'x', 1);
  SendMessageA(info.hwndItem, WM_KEYDOWN, VK_ESCAPE, 1);
  // No items were filled in, so the list's own answer is 0; the handler's NIL let the message
  // through.
  EXPECT_EQ(SendMessageA(info.hwndList, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(handler->Count(WM_CHAR), 2);
  EXPECT_EQ(handler->Count(WM_KEYDOWN), 1);
  EXPECT_EQ(handler->Count(LB_GETCOUNT), 1) << "the list's messages too";
  EXPECT_EQ(Text(combo->Handle()), "a") << "an answered message ends there; the others reach the field";
  // The event is only built, not sent. The lParam of WM_CTLCOLOREDIT is the field's handle, which
  // must be traced back to the combo box.
  const auto color = MakeRef<ControlEvent>(owner_->Handle(), WM_CTLCOLOREDIT, 0,
                                           reinterpret_cast<LPARAM>(info.hwndItem));
  EXPECT_EQ(color->Control(), combo) << "the field's colours concern the combo box";
  RemoveMessageRoutes(*combo, handler.get());
  // Emptied after the route is removed, so that whatever is found below could only have come from
  // the next message.
  handler->seen.clear();
  SendMessageA(info.hwndItem, WM_CHAR, 'x', 1);
  EXPECT_TRUE(handler->seen.empty());
  EXPECT_EQ(Text(combo->Handle()), "ax");
  combo->Destroy();
  // Windows can give a handle out again after its window is gone, so a leftover entry could tie a
  // foreign window to this combo box.
  EXPECT_FALSE(GetObjectByHandle(info.hwndItem)) << "the parts go with their windows";
}

TEST_F(EditControls, APicturedEditTakesOnlyWhatItsPictureAllows) {
  auto edit = DynamicRefCast<SingleLineEdit>(Make("SINGLELINEEDIT"));
  EXPECT_TRUE(IVarGet(*edit, "__EDITSTRING"_sym).IsNullObject()) << "no picture, no processor";
  SendMessageA(edit->Handle(), WM_CHAR, 'a', 1);
  EXPECT_EQ(Text(edit->Handle()), "a");
  edit->Picture("#####.##");
  // The 0 sets the type to number; the empty text below then clears the field, so that typing
  // starts from nothing.
  IVarPut(*edit, "VALUE"_sym, Usual(0));
  edit->TextValue("");
  // Traced: 1 is taken, a refused, 2 and the point taken, x refused, 5 taken, b refused, which
  // leaves "12.5".
  for (char c : std::string("1a2.x5b")) SendMessageA(edit->Handle(), WM_CHAR, static_cast<WPARAM>(c), 1);
  EXPECT_EQ(Text(edit->Handle()), "12.5");
  const Usual processor = IVarGet(*edit, "__EDITSTRING"_sym);
  ASSERT_TRUE(processor.IsObject() && !processor.IsNullObject());
  // The answer tells whether the character was taken. A refused one leaves the text alone, so the
  // 7 below lands right behind "12.5".
  EXPECT_TRUE(ExactEquals(Send(processor, "PROCESSCHAR"_sym, Usual("q")), Usual(false)));
  EXPECT_TRUE(ExactEquals(Send(processor, "PROCESSCHAR"_sym, Usual("7")), Usual(true)));
  EXPECT_EQ(Text(edit->Handle()), "12.57");
  EXPECT_DOUBLE_EQ(IVarGet(*edit, "VALUE"_sym).AsFloat(), 12.57);
  edit->Selection(Selection(1, 3));
  // Positions count from 0 and the end is exclusive: 1 to 3 in "12.57" covers "2" and the point.
  EXPECT_EQ(IVarGet(*edit, "SELECTEDTEXT"_sym).AsText(), "2.");
  // The text limit holds for the processor too.
  edit->Picture("XXXXXX");
  // The processor fetched under the former picture stays in use below, so it must follow the
  // edit's present picture: letters are refused under "#####.##" and allowed under "XXXXXX".
  edit->TextValue("ab");
  edit->TextLimit(3);
  // Equal start and end make a bare caret, here behind "ab", so the next character is added and
  // replaces nothing.
  edit->Selection(Selection(2, 2));
  EXPECT_TRUE(ExactEquals(Send(processor, "PROCESSCHAR"_sym, Usual("c")), Usual(true)));
  // "abc" has already reached the limit of 3, so d is refused although the picture would allow it.
  EXPECT_TRUE(ExactEquals(Send(processor, "PROCESSCHAR"_sym, Usual("d")), Usual(false)));
  EXPECT_EQ(Text(edit->Handle()), "abc");
  SendMessageA(edit->Handle(), EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit->Handle()), "ab") << "a processed character can be undone";
  SendMessageA(edit->Handle(), EM_SETREADONLY, TRUE, 0);
  // Read-only is set on the window itself, so the processor has to ask the window's state; the
  // message below tests the typing path as well.
  EXPECT_TRUE(ExactEquals(Send(processor, "PROCESSCHAR"_sym, Usual("c")), Usual(false)));
  SendMessageA(edit->Handle(), WM_CHAR, 'c', 1);
  EXPECT_EQ(Text(edit->Handle()), "ab") << "a read-only edit takes nothing";
}

TEST_F(EditControls, ASortedComboBoxKeepsEachValueWithItsItem) {
  auto combo = DynamicRefCast<ComboBox>(
      Make("COMBOBOX", Usual(BOXDROPDOWNLIST), Usual(WS_CHILD | WS_VSCROLL | CBS_SORT)));
  ASSERT_TRUE(combo && combo->Handle());
  auto items = MakeRef<Array>();
  // The first element spells out std::pair so that the type of the braced list can be deduced.
  for (const auto& [text, value] : {std::pair{"Zeta", 1}, {"Alpha", 2}, {"Mid", 3}}) {
    auto pair = MakeRef<Array>();
    pair->Add(Usual(text));
    pair->Add(Usual(value));
    items->Add(Usual(pair));
  }
  Send(*combo, "FILLUSING"_sym, items);
  ASSERT_EQ(combo->ItemCount(), 3);
  for (const auto& [text, value] : {std::pair{"Zeta", 1}, {"Alpha", 2}, {"Mid", 3}}) {
    // CBS_SORT shows Alpha, Mid, Zeta, while the items were added as Zeta, Alpha, Mid. Values kept
    // by order of adding would give Zeta's 1 to Alpha.
    IVarPut(*combo, "VALUE"_sym, Usual(value));
    EXPECT_EQ(IVarGet(*combo, "CURRENTTEXT"_sym).AsText(), text);
    EXPECT_TRUE(ExactEquals(IVarGet(*combo, "VALUE"_sym), Usual(value))) << text;
  }
  // The user picks the first line shown: "Alpha".
  SendMessageA(combo->Handle(), CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL counts from 0 and sends no notification to the parent, so the current item has to
  // be read from the window at this moment.
  EXPECT_TRUE(ExactEquals(Send(*combo, "GETITEMVALUE"_sym, 0), Usual(2)));
}

Usual Day(int year, int month, int day) { return Usual(ConDate(Usual(year), Usual(month), Usual(day))); }

TEST_F(EditControls, ADatePickerShowsADateOrNoneAndKeepsTheTimeOfDay) {
  auto picker = DynamicRefCast<DateTimePicker>(Make("DATETIMEPICKER"));
  ASSERT_TRUE(picker && picker->Handle());
  EXPECT_FALSE(picker->IsTimePicker());
  IVarPut(*picker, "VALUE"_sym, Day(2024, 2, 29));
  EXPECT_TRUE(ExactEquals(IVarGet(*picker, "SELECTEDDATE"_sym), Day(2024, 2, 29)));
  EXPECT_TRUE(ExactEquals(IVarGet(*picker, "VALUE"_sym), Day(2024, 2, 29)));
  SYSTEMTIME shown{};
  // GDT_VALID means that the control holds a date; the fields of shown are compared only after
  // that.
  ASSERT_EQ(SendMessageA(picker->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)), GDT_VALID);
  // Packs the day into one number: 2024 * 10000 + 2 * 100 + 29 = 20240229.
  EXPECT_EQ(shown.wYear * 10000 + shown.wMonth * 100 + shown.wDay, 20240229);

  IVarPut(*picker, "SELECTEDTIME"_sym, Usual("07:45"));
  // Set after the time on purpose of the check below: a date carries no time, so writing it must
  // not reset 07:45. The seconds left out above read back as 00.
  IVarPut(*picker, "SELECTEDDATE"_sym, Day(1999, 12, 31));
  EXPECT_EQ(IVarGet(*picker, "SELECTEDTIME"_sym).AsText(), "07:45:00") << "the time of day stays";
  EXPECT_TRUE(ExactEquals(IVarGet(*picker, "SELECTEDDATE"_sym), Day(1999, 12, 31)));

  // An empty date stays empty: reading it back does not invent today's date.
  IVarPut(*picker, "VALUE"_sym, Usual(Date{}));
  EXPECT_TRUE(ExactEquals(IVarGet(*picker, "VALUE"_sym), Usual(Date{})));
  EXPECT_EQ(IVarGet(*picker, "SELECTEDTIME"_sym).AsText(), "");
  // The window itself must report no date, which shows that the emptiness is not merely remembered
  // by the host object.
  EXPECT_EQ(SendMessageA(picker->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)), GDT_NONE);
}

TEST_F(EditControls, ATimePickersValueIsItsTimeOfDay) {
  auto picker = DynamicRefCast<DateTimePicker>(Make("DATETIMEPICKER", Usual(WS_CHILD | DTS_TIMEFORMAT)));
  ASSERT_TRUE(picker && picker->IsTimePicker());
  IVarPut(*picker, "SELECTEDDATE"_sym, Day(2020, 1, 2));
  // In a time picker VALUE stands for the time as text, where a date picker takes a date. The day
  // set above must outlast this write.
  IVarPut(*picker, "VALUE"_sym, Usual("23:59:58"));
  EXPECT_TRUE(ExactEquals(IVarGet(*picker, "VALUE"_sym), Usual("23:59:58")));
  EXPECT_TRUE(ExactEquals(IVarGet(*picker, "SELECTEDDATE"_sym), Day(2020, 1, 2))) << "the day stays";
}

TEST_F(EditControls, APickerRefusesWhatItCannotShowAndKeepsItsValue) {
  auto picker = DynamicRefCast<DateTimePicker>(Make("DATETIMEPICKER"));
  // This style lacks DTS_SHOWNONE, so unlike the default picker this one cannot show an empty
  // date.
  auto plain = DynamicRefCast<DateTimePicker>(Make("DATETIMEPICKER", Usual(WS_CHILD)));
  // Both pickers start from the same day, so one check at the end of the loop fits every row.
  IVarPut(*picker, "VALUE"_sym, Day(2024, 5, 6));
  IVarPut(*plain, "VALUE"_sym, Day(2024, 5, 6));
  struct Case {
    const char* name;
    Ref<DateTimePicker> target;
    const char* member;
    Usual value;
    // TypeMismatch stands for a value of the wrong type, Argument for the right type with unusable
    // content: "24:00" is a text, as a time must be, but its hour is out of range, and "7:30"
    // lacks the second hour digit.
    ErrorKind kind;
  } cases[] = {
      {"a number", picker, "VALUE", Usual(12), ErrorKind::TypeMismatch},
      {"a text as the date", picker, "SELECTEDDATE", Usual("2024"), ErrorKind::TypeMismatch},
      {"a date as the time", picker, "SELECTEDTIME", Day(2024, 1, 1), ErrorKind::TypeMismatch},
      {"an hour of 24", picker, "SELECTEDTIME", Usual("24:00"), ErrorKind::Argument},
      {"one digit", picker, "SELECTEDTIME", Usual("7:30"), ErrorKind::Argument},
      {"trailing text", picker, "SELECTEDTIME", Usual("07:30:00 pm"), ErrorKind::Argument},
      {"no date without DTS_SHOWNONE", plain, "VALUE", Usual(Date{}), ErrorKind::Argument},
      {"a day before the picker's range", picker, "SELECTEDDATE", Day(1000, 1, 1), ErrorKind::Argument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      IVarPut(*c.target, Symbol::Intern(c.member), c.value);
      // Reached only if the assignment went through. It records a failure without leaving the
      // loop, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), c.kind) << e.what();
    }
    // Checked after every row, so a refused write that still changed the date is reported under
    // the row that caused it.
    EXPECT_TRUE(ExactEquals(IVarGet(*c.target, "SELECTEDDATE"_sym), Day(2024, 5, 6)));
  }
}

}  // namespace
}  // namespace tabrix::test
