// tx_record_append_event.h: TxRecordAppendEvent ("TXRECORDAPPENDEVENT"), a record is about to be
// appended, was appended, or could not be appended.
#pragma once

#include <cstdint>

#include "columns/notification_codes.h"
#include "host/gui/control_event.h"

namespace tabrix {

// MODE: an APPENDMODE_ value. SERVER: the server given at construction, else the server of the
// event's control. The finaliser runs Destruct.
class TxRecordAppendEvent : public ControlEvent {
 public:
  TxRecordAppendEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      Ref<EventContext> window, int32_t mode, Ref<Object> server);
  // TXRECORDAPPENDEVENT{hWnd, uMsg, wParam, lParam, oWindow, nMode, oServer}: an empty oServer
  // (NIL, the null object) stores none; another value that is no object raises HostError.
  explicit TxRecordAppendEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t Mode() const { return mode_; }
  // The stored server; without one, the SERVER of the host object of the window in lParam (for
  // the grid's events, the grid) when it has a SERVER access and answers an object; else null.
  Ref<Object> Server() const;

  // Drops SERVER (nothing is destroyed).
  virtual void Destruct();
  void Axit() override { Destruct(); }

 private:
  int32_t mode_ = 0;
  Ref<Object> server_;
};

}  // namespace tabrix
