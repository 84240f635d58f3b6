// collector.cpp: finaliser registration; the collection entry points are no-ops.
#include "host/rt/collector.h"

#include "host/rt/object.h"

namespace tabrix {

void RegisterAxit(Object& obj) noexcept { obj.axitRegistered_ = true; }
void UnRegisterAxit(Object& obj) noexcept { obj.axitRegistered_ = false; }
void CollectForced() noexcept {}
bool InCollect() noexcept { return false; }
void EnterCGCSection() noexcept {}
void LeaveCGCSection() noexcept {}

}  // namespace tabrix
