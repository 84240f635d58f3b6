// settings.h: the run time's process-wide settings; each setter answers the previous value.
#pragma once

namespace tabrix {

// The exact mode of ordinary equality (see compare.h). Off by default.
bool SetExact() noexcept;
bool SetExact(bool on) noexcept;

}  // namespace tabrix
