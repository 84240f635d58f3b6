// key_state.h: KeyHeld, a key's state as Windows keeps it for the message being processed.
#pragma once

#include <windows.h>

namespace tabrix {

inline bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

}  // namespace tabrix
