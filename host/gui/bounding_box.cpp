// bounding_box.cpp: BOUNDINGBOX and its class table (ORIGIN, EXTENT, LEFT, TOP, RIGHT, BOTTOM,
// WIDTH, HEIGHT, all ACCESS).
#include "host/gui/bounding_box.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

BoundingBox::BoundingBox(Args args) {
  if (Ref<Point> origin = ObjectArg<Point>(Arg(args, 0), "BOUNDINGBOX:INIT")) {
    left_ = origin->X();
    top_ = origin->Y();
  }
  if (Ref<Dimension> extent = ObjectArg<Dimension>(Arg(args, 1), "BOUNDINGBOX:INIT")) {
    width_ = extent->Width();
    height_ = extent->Height();
  }
}

const ClassInfo& BoundingBox::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<BoundingBox>("BOUNDINGBOX", [](ClassInfo& c) {
    auto self = [](Object& s) -> BoundingBox& { return static_cast<BoundingBox&>(s); };
    c.Access("ORIGIN", [self](Object& s) { return Usual(self(s).Origin()); })
        .Access("EXTENT", [self](Object& s) { return Usual(self(s).Extent()); })
        .Access("LEFT", [self](Object& s) { return Usual(self(s).Left()); })
        .Access("TOP", [self](Object& s) { return Usual(self(s).Top()); })
        .Access("RIGHT", [self](Object& s) { return Usual(self(s).Right()); })
        .Access("BOTTOM", [self](Object& s) { return Usual(self(s).Bottom()); })
        .Access("WIDTH", [self](Object& s) { return Usual(self(s).Width()); })
        .Access("HEIGHT", [self](Object& s) { return Usual(self(s).Height()); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = BoundingBox::StaticClass();

}  // namespace

}  // namespace tabrix
