// tx_combo_list.cpp: TxComboList and the class TXCOMBOLIST.
#include "host/dadar/tx_combo_list.h"

#include <algorithm>

#include "host/dadar/tx_combo_edit.h"
#include "host/rt/class_info.h"

namespace tabrix {
namespace {

// Runs a Windows list box as a pop-up for an edit. Open creates the window without a size, gives
// it the edit's font and the lines, and calls Place last, which needs both to work out the height
// and then shows the window. From then on the edit moves the mark through CurrentLine, while
// left-button messages are handled here instead of by the list box and end in the edit's
// ChooseItem. Lines count from 1, list box indexes from 0.
constexpr int32_t kMostLines = 8;

}  // namespace

Ref<TxComboList> TxComboList::Open(TxComboEdit& edit, const std::vector<std::string>& lines) {
  if (!edit.Handle()) return nullptr;
  Ref<TxComboList> list(new TxComboList());
  list->SetOwner(Ref<EventContext>(&edit));
  // A pop-up's owner is a top-level window: the edit's own.
  const HWND top = GetAncestor(edit.Handle(), GA_ROOT);
  if (!list->CreateHostWindow(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ListBox", "",
                              WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                              0, 0, 0, 0, top, nullptr)) {
    return nullptr;
  }
  const HWND hwnd = list->Handle();
  SendMessageA(hwnd, WM_SETFONT, SendMessageA(edit.Handle(), WM_GETFONT, 0, 0), FALSE);
  for (const std::string& line : lines) {
    SendMessageA(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  list->Place();
  return list;
}

void TxComboList::Place() {
  const Ref<EventContext>& edit = Owner();
  if (!Handle() || !edit || !edit->Handle()) return;
  RECT field{};
  GetWindowRect(edit->Handle(), &field);
  const auto lineHeight = static_cast<int>(SendMessageA(Handle(), LB_GETITEMHEIGHT, 0, 0));
  const int lines = std::clamp(LineCount(), 1, kMostLines);
  // With 20 lines of 16 pixels and a border of 1, this gives 8 * 16 + 2 = 130. An empty list is
  // still one line high, and the lower bound of 1 also covers LB_ERR, which is negative.
  const int height = lines * std::max(1, lineHeight) + 2 * GetSystemMetrics(SM_CYBORDER);
  SetWindowPos(Handle(), HWND_TOPMOST, field.left, field.bottom, field.right - field.left, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

int32_t TxComboList::LineCount() const {
  if (!Handle()) return 0;
  const LRESULT n = SendMessageA(Handle(), LB_GETCOUNT, 0, 0);
  return n == LB_ERR ? 0 : static_cast<int32_t>(n);
}

std::string TxComboList::Line(int32_t n) const {
  if (n < 1 || n > LineCount()) return {};
  const LRESULT length = SendMessageA(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(n - 1), 0);
  if (length == LB_ERR) return {};
  // LB_GETTEXT writes a terminating null as well, so the buffer is one byte longer than the text
  // until the resize below.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(Handle(), LB_GETTEXT, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

int32_t TxComboList::CurrentLine() const {
  if (!Handle()) return 0;
  const LRESULT index = SendMessageA(Handle(), LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? 0 : static_cast<int32_t>(index) + 1;
}

void TxComboList::CurrentLine(int32_t n) {
  if (Handle()) SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
}

int32_t TxComboList::LineAt(LPARAM point) const {
  const LRESULT hit = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, point);
  if (HIWORD(hit) != 0) return 0;  // outside every line
  return static_cast<int32_t>(LOWORD(hit)) + 1;
}

LRESULT TxComboList::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      // The click is still delivered, but the pop-up is not activated. Otherwise the edit would
      // lose the focus and close the list before the button is released.
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The list box's own press would take the focus from the edit.
      if (const int32_t line = LineAt(lParam)) CurrentLine(line);
      return 0;
    case WM_LBUTTONUP: {
      const int32_t line = LineAt(lParam);
      auto* edit = dynamic_cast<TxComboEdit*>(Owner().get());
      if (line && edit) {
        // ChooseItem closes the list, so this window is destroyed while its own message is still
        // being handled. The reference holds the edit during the call, and no member may be used
        // after it.
        const Ref<TxComboEdit> keep(edit);
        keep->ChooseItem(line);
      }
      return 0;
    }
    default:
      return EventContext::CallDefaultProc(message, wParam, lParam);
  }
}

const ClassInfo& TxComboList::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxComboList, EventContext>("TXCOMBOLIST");
  return cls;
}

}  // namespace tabrix
