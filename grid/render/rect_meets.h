// rect_meets.h: whether two rectangles share at least one pixel (the painters' test against the
// update rectangle).
#pragma once

#include <windows.h>

namespace tabrix {

inline bool Meets(const RECT& a, const RECT& b) {
  RECT common{};
  return IntersectRect(&common, &a, &b) != FALSE;
}

}  // namespace tabrix
