// combo_edit_test.cpp: TXCOMBOEDIT's drop-down list on a real edit: the list messages, the keys
// that open, walk, take and close it, a click on a line, and the list's end with its edit.
#include "host/dadar/tx_combo_edit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/gui/key_event.h"
#include "host/rt/array.h"
#include "host/rt/compare.h"
#include "host/rt/late_binding.h"
#include "tests/gui/dispatch_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Drives a TxComboEdit through window messages and watches its text, its VALUE and the list window
// that opens below it. SetUp creates the edit and fills it with three items before each test, so
// the tests start with a closed list. Messages go out with SendMessage, which returns only once
// they are handled, and the outcome can be read on the next line. Closing the list destroys its
// window, so ListHandle has to be asked again after each opening.
class ComboEdit : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    edit_ = MakeRef<TxComboEdit>(owner_, Usual(7), Point(10, 10), Dimension(120, 22),
                                 Usual(static_cast<int32_t>(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL)));
    ASSERT_TRUE(edit_->Handle());
    auto items = MakeRef<Array>();
    for (const char* word : {"red", "green", "blue"}) {
      auto pair = MakeRef<Array>();
      pair->Add(Usual(word));
      // The value is the first letter of the text, for example "green" with "g", which keeps the
      // shown text and VALUE distinguishable.
      pair->Add(Usual(std::string(word).substr(0, 1)));
      items->Add(Usual(pair));
    }
    edit_->FillUsing(Usual(items));
  }
  // Inside the fixture's tests this member hides the late-binding function of the same name.
  LRESULT Send(UINT message) { return SendMessageA(edit_->Handle(), message, 0, 0); }
  void Key(UINT key) { SendMessageA(edit_->Handle(), WM_KEYDOWN, key, 1); }
  std::string Text() { return edit_->TextValue(); }

  Ref<TxComboEdit> edit_;
};

TEST_F(ComboEdit, TheListMessagesOpenAndCloseAListOfTheItemsUnderTheField) {
  EXPECT_EQ(Send(CEM_ISLISTSHOWN), 0);
  Send(CEM_SHOWLIST);
  ASSERT_EQ(Send(CEM_ISLISTSHOWN), 1);
  const HWND list = edit_->ListHandle();
  ASSERT_TRUE(list && IsWindowVisible(list));
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  RECT field{};
  RECT drop{};
  GetWindowRect(edit_->Handle(), &field);
  GetWindowRect(list, &drop);
  // A window rectangle's bottom is exclusive, so equal numbers mean that the list touches the
  // field without a gap or overlap.
  EXPECT_EQ(drop.top, field.bottom);
  EXPECT_EQ(drop.left, field.left);
  const Ref<EventContext> object = GetObjectByHandle(list);
  ASSERT_TRUE(object);
  EXPECT_TRUE(ExactEquals(IVarGet(*object, "OWNER"_sym), Usual(Ref<Object>(edit_))))
      << "the list belongs to its edit";
  Send(CEM_HIDELIST);
  EXPECT_EQ(Send(CEM_ISLISTSHOWN), 0);
  EXPECT_FALSE(IsWindow(list));
}

TEST_F(ComboEdit, KeysOpenWalkTakeAndCloseTheList) {
  IVarPut(*edit_, "VALUE"_sym, Usual("g"));
  EXPECT_EQ(Text(), "green") << "an item's value shows its text";
  Key(VK_F4);
  ASSERT_EQ(Send(CEM_ISLISTSHOWN), 1);
  // List box positions count from 0: "green" is the second item.
  EXPECT_EQ(SendMessageA(edit_->ListHandle(), LB_GETCURSEL, 0, 0), 1) << "the field's item is marked";
  Key(VK_DOWN);
  EXPECT_EQ(Text(), "blue");
  Key(VK_DOWN);
  EXPECT_EQ(Text(), "blue") << "the last item stays";
  // Two steps up from position 2 reach position 0.
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(Text(), "red");
  Key(VK_RETURN);
  EXPECT_EQ(Send(CEM_ISLISTSHOWN), 0);
  EXPECT_TRUE(ExactEquals(IVarGet(*edit_, "VALUE"_sym), Usual("r")));
  Key(VK_F4);
  // The list opened on "red", and one step down puts "green" into the field at once. Escape must
  // not bring "red" back.
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_EQ(Send(CEM_ISLISTSHOWN), 0);
  EXPECT_EQ(Text(), "green") << "Escape closes the list and keeps what was taken";
}

TEST_F(ComboEdit, AClickOnALineTakesItAndTheListEndsWithItsEdit) {
  Send(CEM_SHOWLIST);
  HWND list = edit_->ListHandle();
  ASSERT_TRUE(list);
  RECT line{};
  SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&line));
  // LB_GETITEMRECT answers in the list's client coordinates, which are also what the mouse
  // messages expect, so no conversion is needed.
  const LPARAM point = MAKELPARAM((line.left + line.right) / 2, (line.top + line.bottom) / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageA(list, WM_LBUTTONUP, 0, point);
  EXPECT_EQ(Text(), "blue");
  EXPECT_EQ(Send(CEM_ISLISTSHOWN), 0);
  Ref<Selection> selection = edit_->Selection();
  EXPECT_EQ(selection->Start(), 0);
  // The selection covers the four letters of "blue"; Finish lies behind the last one.
  EXPECT_EQ(selection->Finish(), 4) << "the taken text is selected";

  Send(CEM_SHOWLIST);
  list = edit_->ListHandle();
  edit_->Hide();
  EXPECT_FALSE(IsWindow(list)) << "hidden, the edit closes its list";
  edit_->Show();
  Send(CEM_SHOWLIST);
  list = edit_->ListHandle();
  edit_->Destroy();
  EXPECT_FALSE(IsWindow(list));
}

}  // namespace
}  // namespace tabrix::test
