// menu_test.cpp: MENU items with name symbols, refused ids, the end of its handle, and popups
// whose chosen command reaches the owner window as WM_COMMAND.
#include "host/gui/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/gui/point.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/support/gui.h"
#include "tests/support/expect_error.h"

namespace tabrix {
namespace {

using namespace literals;

// A top-level window that records the wParam of each WM_COMMAND it gets.
class CommandWindow {
 public:
  // The object's address is stored only after CreateWindowExA has returned. Messages sent during
  // creation therefore find null in GWLP_USERDATA, and Proc passes them on unrecorded.
  CommandWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MenuTestOwner";
    // When a second CommandWindow is made in the same process the class already exists.
    // RegisterClassA then fails, its result is not looked at, and the window is made from the
    // existing class.
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "MenuTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                            300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // The window's last messages arrive during this call, while the commands vector that Proc writes
  // to still exists.
  ~CommandWindow() { DestroyWindow(hwnd_); }
  HWND Handle() const { return hwnd_; }
  std::vector<WPARAM> commands;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CommandWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_COMMAND && self) self->commands.push_back(wParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  HWND hwnd_;
};

// An owner object of the kind SHOWASPOPUP accepts: its HANDLE method answers the window.
class OwnerObject : public Object {
 public:
  explicit OwnerObject(HWND hwnd) : hwnd_(hwnd) {}
  static const ClassInfo& StaticClass() {
    // The static reference makes Define run once, on the first call. The tests here construct the
    // object in C++, so late binding needs only its HANDLE method, reached through Class().
    static const ClassInfo& cls = ClassInfo::Define<OwnerObject>("MENUTESTOWNER", [](ClassInfo& c) {
      c.Method("HANDLE", [](Object& s, Args) { return Usual(Ptr{static_cast<OwnerObject&>(s).hwnd_}); });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  HWND hwnd_;
};

// Builds four entries: 101, a separator, 102 and 103. The popup tests rely on this order, since
// one down key reaches 101 and one up key reaches 103.
Ref<Menu> ThreeItems() {
  Ref<Menu> menu = MakeRef<Menu>();
  menu->AppendItem(101, "&Refresh", "REFRESH"_sym);
  menu->AppendSeparator();
  menu->AppendItem(102, "&Open", "OPENREPORT"_sym);
  menu->AppendItem(103, "No name", Symbol());
  return menu;
}

TEST(Menu, ItemsCarryTheirNameSymbols) {
  Ref<Menu> menu = ThreeItems();
  // The separator counts as an entry, so three named or unnamed items give 4.
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 4);
  EXPECT_EQ(menu->NameSym(101), "REFRESH"_sym);
  EXPECT_EQ(menu->NameSym(102), "OPENREPORT"_sym);
  // An item without a name and an id that is not in the menu give the same answer, the null
  // symbol.
  EXPECT_TRUE(menu->NameSym(103).IsNull());
  EXPECT_TRUE(menu->NameSym(999).IsNull());

  Menu::StaticClass();
  Ref<Object> late = CreateInstance("MENU"_sym);
  // The name is given as text here, and the lower-case "seven" comes back as the symbol SEVEN.
  Send(*late, "APPENDITEM"_sym, 7, "Seven", "seven");
  EXPECT_EQ(Send(*late, "NAMESYM"_sym, 7).AsSymbol(), "SEVEN"_sym);

  EXPECT_EQ(RaisedKind([&] { menu->AppendItem(0, "zero", Symbol()); }), ErrorKind::Argument);
  // WM_COMMAND carries the id in the 16-bit low word of wParam. 0x10000 is the first number that
  // does not fit there; its low word is 0.
  EXPECT_EQ(RaisedKind([&] { menu->AppendItem(0x10000, "big", Symbol()); }), ErrorKind::Argument);
  // NameSym finds an item by its id alone, so an id may stand in a menu only once.
  EXPECT_EQ(RaisedKind([&] { menu->AppendItem(101, "again", Symbol()); }), ErrorKind::Argument);
  EXPECT_EQ(RaisedKind([&] { Send(*late, "APPENDITEM"_sym, 8, 8); }), ErrorKind::TypeMismatch);
}

TEST(Menu, DestroyEndsTheHandleOnceAndTheObjectEndsItToo) {
  Ref<Menu> menu = ThreeItems();
  // Kept apart, because Handle() answers null after Destroy and the old value is needed to ask
  // Windows whether the menu is gone.
  HMENU handle = menu->Handle();
  menu->Destroy();
  EXPECT_FALSE(IsMenu(handle));
  EXPECT_EQ(menu->Handle(), nullptr);
  menu->Destroy();  // again: nothing happens
  EXPECT_EQ(RaisedKind([&] { menu->AppendItem(5, "late", Symbol()); }), ErrorKind::Argument);
  // Showing a destroyed menu answers false at once, where adding an item to it is an error.
  EXPECT_FALSE(menu->ShowAsPopup(GetDesktopWindow(), POINT{0, 0}, 0));

  {
    Ref<Menu> other = ThreeItems();
    handle = other->Handle();
  }
  EXPECT_FALSE(IsMenu(handle));
}

TEST(Menu, AChosenItemReachesTheOwnerAsACommand) {
  CommandWindow owner;
  Ref<Menu> menu = ThreeItems();
  // The popup's modal loop reads these keys: down to the first item, then choose it.
  PostMessageA(owner.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(owner.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  // The keys have to be in the queue beforehand, because ShowAsPopup returns only when the menu
  // has closed. Posted after this line they would come too late to close it.
  EXPECT_TRUE(menu->ShowAsPopup(owner.Handle(), POINT{150, 150}, TPM_LEFTALIGN | TPM_RIGHTBUTTON));
  // The chosen command can still be waiting in the queue when the popup returns, so the queue is
  // emptied before the vector is read.
  test::PumpUntilIdle();
  ASSERT_EQ(owner.commands.size(), 1u);
  EXPECT_EQ(LOWORD(owner.commands[0]), 101);
  // A high word of 0 marks a menu as the source of the command; an accelerator would give 1.
  EXPECT_EQ(HIWORD(owner.commands[0]), 0);
  EXPECT_EQ(menu->NameSym(LOWORD(owner.commands[0])), "REFRESH"_sym);
}

TEST(Menu, LateBoundPopupTakesAnOwnerObjectAndAPackedOrPointPosition) {
  CommandWindow owner;
  Ref<Menu> menu = ThreeItems();
  Usual ownerObject(MakeRef<OwnerObject>(owner.Handle()));
  // The packed form has x in the low word and y in the high word: 150 + 150 * 65536 = 9830550.
  const int32_t packed = MAKELONG(150, 150);
  PostMessageA(owner.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(Send(*menu, "SHOWASPOPUP"_sym, ownerObject, packed, TPM_RIGHTBUTTON).AsLogic());
  // Pumped even though nothing is expected, so that a command wrongly sent would be in the vector
  // before the check.
  test::PumpUntilIdle();
  EXPECT_TRUE(owner.commands.empty()) << "cancelled: no command";

  PostMessageA(owner.Handle(), WM_KEYDOWN, VK_UP, 0);  // up from nothing: the last item
  PostMessageA(owner.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  Usual at(MakeRef<Point>(120, 130));
  // The other argument forms: the owner as a plain window handle and the position as a Point
  // object.
  EXPECT_TRUE(Send(*menu, "SHOWASPOPUP"_sym, Ptr{owner.Handle()}, at, TPM_RETURNCMD).AsLogic())
      << "TPM_RETURNCMD is left out: the command still comes as a message";
  test::PumpUntilIdle();
  ASSERT_EQ(owner.commands.size(), 1u);
  EXPECT_EQ(LOWORD(owner.commands[0]), 103);

  // Text is neither a window handle nor an object with a HANDLE method, so it is refused before a
  // popup opens; no closing key is posted for this call.
  EXPECT_EQ(RaisedKind([&] { Send(*menu, "SHOWASPOPUP"_sym, "owner", packed, 0); }), ErrorKind::TypeMismatch);
}

}  // namespace
}  // namespace tabrix
