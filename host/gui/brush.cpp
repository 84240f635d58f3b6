// brush.cpp: BRUSH and its class table (METHOD HANDLE, DESTROY).
#include "host/gui/brush.h"

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Wraps a GDI brush that is either made from a stored colour when first asked for, or held as a
// ready handle. The flags solid_ and owned_ steer its life: solid_ lets Handle create the brush,
// and owned_ lets Destroy and the destructor delete it.
HBRUSH SysBrush(int index) {
  HBRUSH brush = GetSysColorBrush(index);
  if (!brush) {
    throw HostError(ErrorKind::Argument, "unknown system colour", "BRUSH:INIT", {Usual(index)});
  }
  return brush;
}

}  // namespace

Brush::Brush(Args args) {
  const Usual& first = Arg(args, 0);
  if (first.IsPtr()) {
    handle_ = static_cast<HBRUSH>(first.AsPtr());
    // Without a second argument lShared counts as FALSE and the brush takes ownership; a null
    // handle is never owned.
    owned_ = handle_ && !LogicArg(Arg(args, 1), false, "BRUSH:INIT");
    return;
  }
  if (first.IsNumeric()) {
    handle_ = SysBrush(first.AsLong());
    return;
  }
  Ref<Color> color = ObjectArg<Color>(first, "BRUSH:INIT");
  if (!color) throw HostError(ErrorKind::Argument, "colour required", "BRUSH:INIT", {first});
  color_ = color->ColorRef();
  solid_ = true;
}

Ref<Brush> Brush::SysColor(int index) {
  return Ref<Brush>(new Brush(SysBrush(index), false));
}

Brush::~Brush() {
  if (owned_ && handle_) DeleteObject(handle_);
}

HBRUSH Brush::Handle() {
  // solid_ outlives Destroy, so the next call makes a new brush from color_.
  if (!handle_ && solid_) {
    handle_ = CreateSolidBrush(color_);
    owned_ = true;
  }
  return handle_;
}

void Brush::Destroy() {
  if (owned_ && handle_) DeleteObject(handle_);
  // An unowned handle that was passed in stays usable after Destroy, because nothing was deleted.
  if (owned_ || solid_) handle_ = nullptr;
  owned_ = false;
}

const ClassInfo& Brush::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Brush>("BRUSH", [](ClassInfo& c) {
    c.Method("HANDLE", [](Object& s, Args) { return Usual(Ptr{static_cast<Brush&>(s).Handle()}); })
        .Method("DESTROY", [](Object& s, Args) {
          static_cast<Brush&>(s).Destroy();
          return Usual();
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Brush::StaticClass();

}  // namespace

}  // namespace tabrix
