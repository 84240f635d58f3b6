// icon.cpp: ICON and its class table (METHOD HANDLE, DESTROY).
#include "host/gui/icon.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

// Keeps an icon handle together with a flag that says whether the object must destroy it. The
// constructor borrows a handle given as a pointer, or loads one from a resource id. Load and Reset
// both call Destroy first, so an owned handle is freed before handle_ and owned_ are set anew.
Icon::Icon(Args args) {
  const Usual& first = Arg(args, 0);
  if (first.IsPtr()) {
    handle_ = static_cast<HICON>(first.AsPtr());
    return;
  }
  Ref<ResourceID> id = ObjectArg<ResourceID>(first, "ICON:INIT");
  if (!id) throw HostError(ErrorKind::Argument, "resource or icon handle required", "ICON:INIT", {first});
  Load(*id, 0, 0);
}

Icon::~Icon() {
  if (owned_ && handle_) DestroyIcon(handle_);
}

void Icon::Load(const ResourceID& id, int width, int height) {
  Destroy();
  const bool system = id.Module() == nullptr;
  // Only 0 x 0 asks for the default size; with 0 x 16 the flag stays off and Windows takes the
  // resource's own width.
  UINT flags = (width == 0 && height == 0) ? LR_DEFAULTSIZE : 0;
  // Windows requires LR_SHARED for its own icons and keeps the handle, so owned_ stays false
  // below.
  if (system) flags |= LR_SHARED;
  handle_ = static_cast<HICON>(LoadImageA(id.Module(), id.Address(), IMAGE_ICON, width, height, flags));
  owned_ = handle_ && !system;
}

void Icon::Reset(HICON handle, bool owned) {
  Destroy();
  handle_ = handle;
  owned_ = handle && owned;
}

void Icon::Destroy() {
  if (owned_ && handle_) DestroyIcon(handle_);
  // Clearing both fields makes a second Destroy, or the destructor afterwards, do nothing.
  handle_ = nullptr;
  owned_ = false;
}

const ClassInfo& Icon::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Icon>("ICON", [](ClassInfo& c) {
    c.Method("HANDLE", [](Object& s, Args) { return Usual(Ptr{static_cast<Icon&>(s).Handle()}); })
        .Method("DESTROY", [](Object& s, Args) {
          static_cast<Icon&>(s).Destroy();
          return Usual();
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Icon::StaticClass();

}  // namespace

}  // namespace tabrix
