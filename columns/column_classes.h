// column_classes.h: registering the column layer's classes, so that they are known by name.
#pragma once

namespace tabrix {

// Registers TXCELL, the nine event classes and the five pointer classes (each once; a second
// call does nothing), so that CreateInstance, Send and IVarGet know them before the first
// instance. The library's start-up calls it.
void RegisterColumnClasses();

}  // namespace tabrix
