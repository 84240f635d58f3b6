// dispatch_messages_test.cpp: txDispatchMessages waits for one message of one window while
// dispatching the others, gives up after its time, and leaves WM_QUIT for the caller's loop.
#include "host/dadar/dispatch_messages.h"

#include <gtest/gtest.h>

#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

class DispatchMessages : public DispatchTest {
 protected:
  static ULONGLONG CpuMs() {
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto ms = [](FILETIME t) {
      return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
  }
};

TEST_F(DispatchMessages, APostedButtonUpEndsTheWaitWithTrue) {
  Ref<RecordingControl> control = MakeControl();
  PostMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);  // before it: dispatched on the way
  PostMouse(control->Handle(), WM_LBUTTONUP, 4, 4);
  PostMessageA(control->Handle(), WM_KEYDOWN, 'B', 0);  // after it: left in the queue
  EXPECT_TRUE(txDispatchMessages(control->Handle(), WM_LBUTTONUP, 5000));
  std::vector<std::string> members;
  for (const auto& call : control->calls) members.push_back(call.member);
  EXPECT_EQ(members, (std::vector<std::string>{"KEYDOWN", "MOUSEBUTTONUP"}));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, control->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('B'));
}

TEST_F(DispatchMessages, WithoutTheMessageItAnswersFalseAfterItsTime) {
  Ref<RecordingControl> control = MakeControl();
  Ref<RecordingControl> other = MakeControl(2);
  // The message for another window does not end the wait, but is dispatched to it.
  PostMouse(other->Handle(), WM_LBUTTONUP, 1, 1);
  const ULONGLONG start = GetTickCount64();
  const ULONGLONG cpuStart = CpuMs();
  EXPECT_FALSE(txDispatchMessages(control->Handle(), WM_LBUTTONUP, 300));
  const ULONGLONG elapsed = GetTickCount64() - start;
  EXPECT_GE(elapsed, 280u);
  EXPECT_LT(CpuMs() - cpuStart, 150u);  // it slept, it did not spin
  ASSERT_EQ(other->calls.size(), 1u);
  EXPECT_EQ(other->calls[0].member, "MOUSEBUTTONUP");
  EXPECT_TRUE(control->calls.empty());
}

TEST_F(DispatchMessages, MessageZeroIsAPauseThatDispatches) {
  Ref<RecordingControl> control = MakeControl();
  PostMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
  SetTimer(control->Handle(), 1, 50, nullptr);  // arrives during the pause
  EXPECT_FALSE(txDispatchMessages(control->Handle(), 0, 200));
  KillTimer(control->Handle(), 1);
  EXPECT_EQ(control->calls.size(), 1u);
  EXPECT_GE(control->Count(WM_TIMER), 1);
}

TEST_F(DispatchMessages, WMQuitEndsTheWaitAndSurvivesIt) {
  Ref<RecordingControl> control = MakeControl();
  PostQuitMessage(7);
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(txDispatchMessages(control->Handle(), WM_LBUTTONUP, 5000));
  EXPECT_LT(GetTickCount64() - start, 2000u);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
}  // namespace tabrix::test
