// dispatch_classes.h: registration of the classes of windows, controls, events and the
// application object, so that they can be created and tested by name.
#pragma once

namespace tabrix {

// Registers EVENTCONTEXT, CONTROL, CUSTOMCONTROL, WINDOW, CHILDAPPWINDOW, DATAWINDOW,
// SHELLWINDOW, APP, CONTROLEVENT and every event class. Idempotent; runs by itself before the
// first host window is made, and a library's start-up may call it earlier.
void RegisterDispatchClasses();

}  // namespace tabrix
