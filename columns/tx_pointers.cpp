// tx_pointers.cpp: loading the five pointers from tabrix.dll and their classes (each derived
// from POINTER, no members of its own).
#include "columns/tx_pointers.h"

#include "grid/module.h"
#include "host/gui/resource_id.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Ties each of the grid's pointers to a cursor resource in the library's module and gives each a
// host class. The constructor passes the resource name on to Pointer, and Handle falls back to the
// current cursor when that yields nothing.
LibraryPointer::LibraryPointer(const char* name) : Pointer(ResourceID(name, ModuleInstance())) {}

HCURSOR LibraryPointer::Handle() const {
  HCURSOR loaded = Pointer::Handle();
  // The fallback is not stored, so a later call may answer a different cursor.
  return loaded ? loaded : GetCursor();
}

const ClassInfo& TxPtrRowResize::StaticClass() {
  // Pointer is named as the parent because LibraryPointer defines no host class of its own.
  static const ClassInfo& cls = ClassInfo::Define<TxPtrRowResize, Pointer>("TXPTRROWRESIZE");
  return cls;
}

const ClassInfo& TxPtrColumnResize::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxPtrColumnResize, Pointer>("TXPTRCOLUMNRESIZE");
  return cls;
}

const ClassInfo& TxPtrColumnMove::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxPtrColumnMove, Pointer>("TXPTRCOLUMNMOVE");
  return cls;
}

const ClassInfo& TxPtrDragSingle::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxPtrDragSingle, Pointer>("TXPTRDRAGSINGLE");
  return cls;
}

const ClassInfo& TxPtrDragMultiple::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxPtrDragMultiple, Pointer>("TXPTRDRAGMULTIPLE");
  return cls;
}

}  // namespace tabrix
