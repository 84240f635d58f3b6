// tx_server_classes.h: registering the sibling data library's classes, so that they are known by name.
#pragma once

namespace tabrix {

// Registers TXARRAYSERVER, TXDBSERVER and TXDBSELECTION and the data layer's classes (each
// once), so that CreateInstance and ClassDerivesFrom know them before the first instance.
void RegisterTxServerClasses();

}  // namespace tabrix
