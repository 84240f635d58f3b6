// activation_watcher.h: ActivationWatcher, which notes the windows of this thread that become
// active and answers each message box with OK, noting what it said.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace tabrix::test {

// Notes every window of this thread that becomes active while it lives, and answers each message
// box with OK as soon as it is active, noting its caption, its text and its owner. Activations
// are noted as they happen, since another process of the session may take the foreground later.
class ActivationWatcher {
 public:
  struct Box {
    std::string caption;
    std::string text;
    HWND owner;
  };

  ActivationWatcher() {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, &Proc, nullptr, GetCurrentThreadId());
  }
  ~ActivationWatcher() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  ActivationWatcher(const ActivationWatcher&) = delete;
  ActivationWatcher& operator=(const ActivationWatcher&) = delete;

  bool Activated(HWND window) const {
    for (HWND h : activated) {
      if (h == window) return true;
    }
    return false;
  }

  std::vector<HWND> activated;
  std::vector<Box> boxes;

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_) current_->Seen(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  void Seen(HWND window) {
    const bool again = Activated(window);
    activated.push_back(window);
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (again || std::strcmp(cls, "#32770") != 0) return;
    char caption[256] = {};
    char text[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
    boxes.push_back({caption, text, GetWindow(window, GW_OWNER)});
    PostMessageA(window, WM_COMMAND, IDOK, 0);
  }

  static inline ActivationWatcher* current_ = nullptr;
  HHOOK hook_ = nullptr;
};

}  // namespace tabrix::test
