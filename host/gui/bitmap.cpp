// bitmap.cpp: BITMAP and its class table (METHOD HANDLE, DESTROY; ACCESS SIZE).
#include "host/gui/bitmap.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

// Holds one GDI bitmap handle together with a flag that says whether this object must delete it.
// Resource arguments go through Load, which sets both members; a pointer argument is stored as it
// comes and stays unowned. Destroy and the destructor delete an owned handle alone, and Destroy
// clears both members, so the destructor then finds nothing left to delete.
Bitmap::Bitmap(const ResourceID& id) { Load(id); }

Bitmap::Bitmap(Args args) {
  const Usual& first = Arg(args, 0);
  if (first.IsPtr()) {
    handle_ = static_cast<HBITMAP>(first.AsPtr());
    return;
  }
  Ref<ResourceID> id = ObjectArg<ResourceID>(first, "BITMAP:INIT");
  if (!id) throw HostError(ErrorKind::Argument, "resource or bitmap handle required", "BITMAP:INIT", {first});
  Load(*id);
}

Bitmap::~Bitmap() {
  if (owned_ && handle_) DeleteObject(handle_);
}

void Bitmap::Load(const ResourceID& id) {
  // With a null module the bitmap is loaded LR_SHARED: Windows keeps that handle and it must not
  // be deleted, so owned_ stays false.
  const bool system = id.Module() == nullptr;
  handle_ = static_cast<HBITMAP>(
      LoadImageA(id.Module(), id.Address(), IMAGE_BITMAP, 0, 0, system ? LR_SHARED : 0));
  owned_ = handle_ && !system;
}

Ref<Dimension> Bitmap::Size() const {
  BITMAP info{};
  if (!Handle() || !GetObjectA(Handle(), sizeof info, &info)) return MakeRef<Dimension>(0, 0);
  // A negative height loses its sign: -32 is answered as 32.
  return MakeRef<Dimension>(info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
}

void Bitmap::Destroy() {
  if (owned_ && handle_) DeleteObject(handle_);
  handle_ = nullptr;
  owned_ = false;
}

const ClassInfo& Bitmap::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Bitmap>("BITMAP", [](ClassInfo& c) {
    auto self = [](Object& s) -> Bitmap& { return static_cast<Bitmap&>(s); };
    c.Method("HANDLE", [self](Object& s, Args) { return Usual(Ptr{self(s).Handle()}); })
        .Method("DESTROY", [self](Object& s, Args) {
          self(s).Destroy();
          return Usual();
        })
        .Access("SIZE", [self](Object& s) { return Usual(self(s).Size()); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Bitmap::StaticClass();

}  // namespace

}  // namespace tabrix
