// module.h: the module instance of tabrix.dll, from which its own resources are loaded.
#pragma once

#include <windows.h>

namespace tabrix {

// The instance handle of tabrix.dll, taken in DllMain; never the executable's.
HINSTANCE ModuleInstance() noexcept;

}  // namespace tabrix
