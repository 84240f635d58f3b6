// test_main.cpp: GoogleTest main shared by every test executable: a per-test watchdog and, on
// Windows, an unhandled-exception filter, so a hang or a crash fails with the test's name instead
// of stalling or passing silently.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Runs the tests under a watchdog. A listener stores the running test's name and its deadline, and
// a detached thread compares that deadline with the steady clock about five times a second. The
// name is a string shared between threads, so the mutex guards it; the deadline is a single
// atomic. A passed deadline and an unhandled Windows exception both end in Abort, which prints the
// name and leaves without unwinding.
std::mutex nameMutex;
std::string currentTest = "(no test)";
std::atomic<long long> deadline{0};  // steady-clock milliseconds; 0 = no test running

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string CurrentTest() {
  std::lock_guard lock(nameMutex);
  return currentTest;
}

// A missing, non-numeric, zero or negative setting gives 60: atoi turns "abc" into 0, which fails
// the test for a positive value.
int TimeoutSeconds() {
  const char* env = std::getenv("TABRIX_TEST_TIMEOUT");
  int value = env ? std::atoi(env) : 0;
  return value > 0 ? value : 60;
}

class WatchdogListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& info) override {
    {
      std::lock_guard lock(nameMutex);
      currentTest = std::string(info.test_suite_name()) + "." + info.name();
    }
    // Set after the name, so a timeout reports the test that has just begun.
    deadline = NowMs() + TimeoutSeconds() * 1000LL;
  }
  void OnTestEnd(const testing::TestInfo&) override { deadline = 0; }
};

[[noreturn]] void Abort(const std::string& why, int code) {
  std::fprintf(stdout, "\n%s in test %s\n", why.c_str(), CurrentTest().c_str());
  // Neither exit below flushes the stdio buffers, so without this the message could be lost.
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef _WIN32
  TerminateProcess(GetCurrentProcess(), code);
#endif
  std::_Exit(code);
}

void StartWatchdog() {
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      long long limit = deadline.load();
      if (limit != 0 && NowMs() > limit)
        Abort("WATCHDOG: hung for more than " + std::to_string(TimeoutSeconds()) + " s", 3);
    }
  }).detach();
}

#ifdef _WIN32
LONG WINAPI CrashFilter(EXCEPTION_POINTERS* info) {
  char text[96];
  std::snprintf(text, sizeof text, "CRASH: unhandled exception 0x%08lX at %p",
                static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                info->ExceptionRecord->ExceptionAddress);
  Abort(text, 4);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  SetUnhandledExceptionFilter(CrashFilter);
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
#endif
  testing::InitGoogleMock(&argc, argv);
  // The listener list takes ownership of the pointer and deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener);
  StartWatchdog();
  return RUN_ALL_TESTS();
}
