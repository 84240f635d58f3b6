// collector.h: the host's collector functions, as a reference-counted host can do them.
#pragma once

namespace tabrix {

class Object;

// Asks for obj.Axit() to run when its last reference goes; UnRegisterAxit withdraws the request.
void RegisterAxit(Object& obj) noexcept;
void UnRegisterAxit(Object& obj) noexcept;

// No collector runs: CollectForced does nothing, InCollect is always false, and the sections
// that keep a collection out are no-ops.
void CollectForced() noexcept;
bool InCollect() noexcept;
void EnterCGCSection() noexcept;
void LeaveCGCSection() noexcept;

}  // namespace tabrix
