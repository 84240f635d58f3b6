// pointer.cpp: POINTER and its class table (METHOD HANDLE, SHOW, HIDE).
#include "host/gui/pointer.h"

#include <array>

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

HCURSOR StandardCursor(int32_t number) {
  // The IDC_ numbers, in the order of the POINTER... constants.
  static constexpr std::array<WORD, 13> kCursors = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                                    32646, 32644, 32645, 32648, 32649, 32650};
  if (number < 0 || number >= static_cast<int32_t>(kCursors.size())) {
    throw HostError(ErrorKind::Argument, "unknown standard pointer", "POINTER:INIT", {Usual(number)});
  }
  return LoadCursorA(nullptr, MAKEINTRESOURCEA(kCursors[number]));
}

}  // namespace

Pointer::Pointer(int32_t standard) : handle_(StandardCursor(standard)) {}

Pointer::Pointer(const ResourceID& id) : handle_(LoadCursorA(id.Module(), id.Address())) {}

Pointer::Pointer(Args args) {
  const Usual& first = Arg(args, 0);
  if (Ref<ResourceID> id = first.IsObject() ? ObjectArg<ResourceID>(first, "POINTER:INIT") : nullptr) {
    handle_ = LoadCursorA(id->Module(), id->Address());
  } else {
    handle_ = StandardCursor(LongArg(first, POINTERARROW, "POINTER:INIT"));
  }
}

const ClassInfo& Pointer::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Pointer>("POINTER", [](ClassInfo& c) {
    auto self = [](Object& s) -> Pointer& { return static_cast<Pointer&>(s); };
    c.Method("HANDLE", [self](Object& s, Args) { return Usual(Ptr{self(s).Handle()}); })
        .Method("SHOW", [self](Object& s, Args) {
          self(s).Show();
          return Usual();
        })
        .Method("HIDE", [self](Object& s, Args) {
          self(s).Hide();
          return Usual();
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Pointer::StaticClass();

}  // namespace

}  // namespace tabrix
