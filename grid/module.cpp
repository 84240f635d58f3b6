// module.cpp: DllMain of tabrix.dll and the module instance it records.
#include "grid/module.h"

namespace tabrix {

// Written once by DllMain before any other code of the DLL runs.
HINSTANCE moduleInstance = nullptr;

HINSTANCE ModuleInstance() noexcept { return moduleInstance; }

}  // namespace tabrix

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    tabrix::moduleInstance = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
