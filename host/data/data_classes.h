// data_classes.h: registering the data layer's classes, so that they are known by name.
#pragma once

namespace tabrix {

// Registers DATASERVER, DBSERVER, FIELDSPEC and HYPERLABEL (each once; calling again does
// nothing), so that CreateInstance and ClassDerivesFrom know them before the first instance.
// Making any server calls it.
void RegisterDataClasses();

}  // namespace tabrix
