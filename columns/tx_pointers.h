// tx_pointers.h: the grid's five mouse pointers, TxPtrRowResize ... TxPtrDragMultiple, each the
// cursor resource of its own name in tabrix.dll.
#pragma once

#include "host/gui/pointer.h"

namespace tabrix {

// A pointer made from the cursor resource `name` of tabrix.dll's own module (ModuleInstance()),
// never the executable's. When the resource cannot be loaded, Handle() answers the cursor that is
// current at the time of the call, so that SetCursor(Handle()) leaves the mouse pointer as it is
// instead of hiding it (SetCursor(nullptr) would); Pointer::Handle() stays null.
class LibraryPointer : public Pointer {
 public:
  HCURSOR Handle() const override;

 protected:
  explicit LibraryPointer(const char* name);
};

// Over a row border being dragged; hotspot (10, 10).
class TxPtrRowResize : public LibraryPointer {
 public:
  TxPtrRowResize() : LibraryPointer("TXPTRROWRESIZE") {}
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

// Over a column border being dragged; hotspot (10, 9).
class TxPtrColumnResize : public LibraryPointer {
 public:
  TxPtrColumnResize() : LibraryPointer("TXPTRCOLUMNRESIZE") {}
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

// While a column is moved; hotspot (8, 5), the caption box's top left corner.
class TxPtrColumnMove : public LibraryPointer {
 public:
  TxPtrColumnMove() : LibraryPointer("TXPTRCOLUMNMOVE") {}
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

// Dragging one cell; hotspot (13, 13), the arrow's tip.
class TxPtrDragSingle : public LibraryPointer {
 public:
  TxPtrDragSingle() : LibraryPointer("TXPTRDRAGSINGLE") {}
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

// Dragging several cells; hotspot (13, 13), the arrow's tip.
class TxPtrDragMultiple : public LibraryPointer {
 public:
  TxPtrDragMultiple() : LibraryPointer("TXPTRDRAGMULTIPLE") {}
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tabrix
