// menu.cpp: MENU and its class table (METHOD HANDLE, APPENDITEM, APPENDSEPARATOR, NAMESYM,
// SHOWASPOPUP, DESTROY).
#include "host/gui/menu.h"

#include <string>

#include "host/gui/point.h"
#include "host/gui/typed_arg.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// SHOWASPOPUP's owner: a window handle, or an object whose HANDLE method answers one.
HWND OwnerHandle(const Usual& owner) {
  if (owner.IsPtr()) return static_cast<HWND>(owner.AsPtr());
  // A null object is turned away here, before anything is sent to it, and ends in the type
  // mismatch below.
  if (owner.IsObject() && !owner.IsNullObject()) {
    // HANDLE is sent by name, so the owner can be an object of any class that has such a method.
    return static_cast<HWND>(PtrArg(Send(owner, "HANDLE"_sym), "MENU:SHOWASPOPUP"));
  }
  throw HostError(ErrorKind::TypeMismatch, "owner window required", "MENU:SHOWASPOPUP", {owner});
}

// SHOWASPOPUP's position: a POINT, or a number holding x in its signed low word and y in its
// signed high word (the form of WM_CONTEXTMENU's lParam).
POINT PopupPosition(const Usual& position) {
  if (position.IsNumeric()) {
    // Each half is sign-extended on its own, because screen positions left of or above the primary
    // monitor are negative: 0xFFF60014 gives x 20 and y -10.
    const auto packed = static_cast<uint32_t>(position.AsLong());
    return POINT{static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
  }
  Ref<Point> point = ObjectArg<Point>(position, "MENU:SHOWASPOPUP");
  if (!point) throw HostError(ErrorKind::Argument, "position required", "MENU:SHOWASPOPUP", {position});
  return point->ToPOINT();
}

Symbol NameArg(const Usual& value) {
  if (value.IsSymbol()) return value.AsSymbol();
  if (value.IsString()) return String2Symbol(value.AsText());
  // NIL becomes the null symbol, so an item can be appended without a name.
  if (value.IsNil()) return Symbol();
  throw HostError(ErrorKind::TypeMismatch, "name symbol required", "MENU:APPENDITEM", {value});
}

}  // namespace

// If CreatePopupMenu fails, handle_ is null and the object behaves like a destroyed menu from the
// start.
Menu::Menu() : handle_(CreatePopupMenu()) {}

Menu::~Menu() {
  if (handle_) DestroyMenu(handle_);
}

void Menu::CheckAlive(const char* operation) const {
  if (!handle_) throw HostError(ErrorKind::Argument, "menu is destroyed", operation);
}

void Menu::AppendItem(int32_t id, std::string_view text, Symbol nameSym) {
  CheckAlive("MENU:APPENDITEM");
  // The id comes back in the 16-bit low word of wParam, so 65537 would arrive as 1 and be taken
  // for another item.
  if (id < 1 || id > 0xFFFF) {
    throw HostError(ErrorKind::Argument, "menu id outside 1 to 65535", "MENU:APPENDITEM", {Usual(id)});
  }
  // NameSym stops at the first match, so a repeated id would hide the name of the later item.
  for (const auto& item : items_) {
    if (item.first == id) {
      throw HostError(ErrorKind::Argument, "menu id already used", "MENU:APPENDITEM", {Usual(id)});
    }
  }
  // A string_view need not end in a zero, which AppendMenuA relies on; the copy supplies it.
  const std::string label(text);
  AppendMenuA(handle_, MF_STRING, static_cast<UINT_PTR>(id), label.c_str());
  items_.emplace_back(id, nameSym);
}

void Menu::AppendSeparator() {
  CheckAlive("MENU:APPENDSEPARATOR");
  // Separators get no entry in items_, since they have no id to look up.
  AppendMenuA(handle_, MF_SEPARATOR, 0, nullptr);
}

Symbol Menu::NameSym(int32_t id) const {
  // Destroy leaves items_ as it is, so a command handled after the menu was destroyed still finds
  // its name.
  for (const auto& item : items_) {
    if (item.first == id) return item.second;
  }
  return Symbol();
}

bool Menu::ShowAsPopup(HWND owner, POINT screen, UINT flags) {
  // A destroyed menu answers false here, where the append methods raise an error.
  if (!handle_) return false;
  // With TPM_RETURNCMD the chosen id would come back as the result, and the comparison with FALSE
  // would reduce it to a bool. TPM_NONOTIFY would keep the owner from being notified.
  flags &= ~(TPM_RETURNCMD | TPM_NONOTIFY);
  return TrackPopupMenu(handle_, flags, screen.x, screen.y, 0, owner, nullptr) != FALSE;
}

void Menu::Destroy() {
  if (handle_) DestroyMenu(handle_);
  // The null handle keeps the destructor from destroying the menu twice and is what CheckAlive and
  // ShowAsPopup test.
  handle_ = nullptr;
}

const ClassInfo& Menu::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Menu>("MENU", [](ClassInfo& c) {
    auto self = [](Object& s) -> Menu& { return static_cast<Menu&>(s); };
    c.Method("HANDLE", [self](Object& s, Args) { return Usual(Ptr{self(s).Handle()}); })
        .Method("APPENDITEM", [self](Object& s, Args a) {
          const Usual& text = Arg(a, 1);
          if (!text.IsString()) throw HostError(ErrorKind::TypeMismatch, "text required", "MENU:APPENDITEM", {text});
          // The arguments are id, text and name. A NIL id becomes 0, which AppendItem rejects.
          self(s).AppendItem(LongArg(Arg(a, 0), 0, "MENU:APPENDITEM"), text.AsText(), NameArg(Arg(a, 2)));
          return Usual(true);
        })
        .Method("APPENDSEPARATOR", [self](Object& s, Args) {
          self(s).AppendSeparator();
          return Usual(true);
        })
        .Method("NAMESYM", [self](Object& s, Args a) {
          return Usual(self(s).NameSym(LongArg(Arg(a, 0), 0, "MENU:NAMESYM")));
        })
        .Method("SHOWASPOPUP", [self](Object& s, Args a) {
          const HWND owner = OwnerHandle(Arg(a, 0));
          const POINT at = PopupPosition(Arg(a, 1));
          // NIL flags become 0, which for TrackPopupMenu means left and top alignment and choosing
          // with the left button.
          return Usual(self(s).ShowAsPopup(owner, at, static_cast<UINT>(LongArg(Arg(a, 2), 0, "MENU:SHOWASPOPUP"))));
        })
        .Method("DESTROY", [self](Object& s, Args) {
          self(s).Destroy();
          return Usual();
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Menu::StaticClass();

}  // namespace

}  // namespace tabrix
