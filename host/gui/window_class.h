// window_class.h: the module instance of the host GUI code and its window classes, each
// registered once with the host window procedure.
#pragma once

#include <windows.h>

namespace tabrix {

// The module this code is linked into (tabrix.dll, or a test executable).
HINSTANCE HostModuleInstance() noexcept;

// The class of host controls: CS_DBLCLKS, the arrow cursor, no CS_OWNDC, the window colour.
inline constexpr const char* kControlClassName = "TabrixControl";
// The class of host windows (top-level, child, MDI frame and MDI child): as the control class,
// with the 3D face colour.
inline constexpr const char* kWindowClassName = "TabrixWindow";

// Registers the class of that name (one of the two above) the first time; answers its name.
const char* HostWindowClass(const char* name);

}  // namespace tabrix
