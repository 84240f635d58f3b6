// startup.h: the library's start-up, which makes every class of the library known by name.
#pragma once

namespace tabrix {

// Registers the grid, the column, cell, event and pointer classes and the host layers' classes
// with the host object system; the first call does it, later calls nothing. The grid's
// constructor calls it, and so must anything that creates the library's instances by name first.
void RegisterTabrixClasses();

}  // namespace tabrix
