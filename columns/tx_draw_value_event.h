// tx_draw_value_event.h: TxDrawValueEvent ("TXDRAWVALUEEVENT"), everything needed to draw one
// value into a cell.
#pragma once

#include <cstdint>

#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/control_event.h"
#include "host/gui/font.h"

namespace tabrix {

// VALUE (kept as given), DEVICECONTEXT, AREA (the address of the creator's drawing rectangle,
// not copied), FONT, ALIGNMENT (low byte horizontal, second byte vertical), ENABLED, DELETED,
// SELECTED, CURRENT, FOREGROUND, BACKGROUND. The grid draws every value itself and makes none of
// these; applications may. There is no Destruct: the finaliser drops AREA, FONT, FOREGROUND and
// BACKGROUND, never VALUE.
class TxDrawValueEvent : public ControlEvent {
 public:
  // TXDRAWVALUEEVENT{hWnd, uMsg, wParam, lParam, oWindow, uValue, hDC, pArea, oFont, nAlignment,
  // oForeground, oBackground, lDeleted, lSelected, lEnabled, lCurrent}: missing logic values are
  // FALSE. A font, foreground or background of another class than FONT, COLOR or BRUSH (NIL and
  // the null object aside) raises HostError (type mismatch).
  explicit TxDrawValueEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual Usual Value() const { return value_; }
  virtual HDC DeviceContext() const { return deviceContext_; }
  virtual RECT* Area() const { return area_; }
  virtual Ref<tabrix::Font> Font() const { return font_; }
  virtual int32_t Alignment() const { return alignment_; }
  virtual bool Enabled() const { return enabled_; }
  virtual bool Deleted() const { return deleted_; }
  virtual bool Selected() const { return selected_; }
  virtual bool Current() const { return current_; }
  virtual Ref<Color> Foreground() const { return foreground_; }
  virtual Ref<Brush> Background() const { return background_; }

  void Axit() override;

 private:
  // In the order of the constructor's arguments.
  Usual value_;
  HDC deviceContext_ = nullptr;
  RECT* area_ = nullptr;
  Ref<tabrix::Font> font_;
  int32_t alignment_ = 0;
  Ref<Color> foreground_;
  Ref<Brush> background_;
  bool deleted_ = false;
  bool selected_ = false;
  bool enabled_ = false;
  bool current_ = false;
};

}  // namespace tabrix
