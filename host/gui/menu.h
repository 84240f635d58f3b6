// menu.h: Menu (class MENU), a popup menu whose items carry a command id and a name symbol.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/symbol.h"

namespace tabrix {

// The handle is made by the constructor and destroyed with the object or by Destroy (which may be
// called any number of times). A chosen item arrives at the owner window as WM_COMMAND with the
// item's id in the low word of wParam, a high word of 0 and lParam 0; NameSym(id) then tells the
// item's name symbol.
class Menu : public Object {
 public:
  Menu();
  // MENU{}: an empty popup menu.
  explicit Menu(Args) : Menu() {}
  ~Menu() override;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Null after Destroy.
  virtual HMENU Handle() const { return handle_; }
  // id 1 to 65535, unique in the menu; text as Windows shows it ("&" marks the access key).
  // A bad id, a used id or a destroyed menu raises HostError (argument error).
  virtual void AppendItem(int32_t id, std::string_view text, Symbol nameSym);
  virtual void AppendSeparator();
  // The name symbol of the item with that id; the null symbol when there is none.
  virtual Symbol NameSym(int32_t id) const;
  // Shows the menu at a screen position and tracks it until the user chooses or cancels
  // (TrackPopupMenu with flags; TPM_RETURNCMD and TPM_NONOTIFY are left out, so commands always
  // arrive as messages). Answers TRUE when the menu was shown.
  virtual bool ShowAsPopup(HWND owner, POINT screen, UINT flags);
  virtual void Destroy();

 private:
  void CheckAlive(const char* operation) const;

  HMENU handle_ = nullptr;
  std::vector<std::pair<int32_t, Symbol>> items_;
};

}  // namespace tabrix
