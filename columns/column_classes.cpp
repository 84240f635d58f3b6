// column_classes.cpp: registering the column layer's classes in the class registry.
#include "columns/column_classes.h"

#include "columns/tx_cell.h"
#include "columns/tx_cell_drag_event.h"
#include "columns/tx_cell_edit_event.h"
#include "columns/tx_column_event.h"
#include "columns/tx_column_move_event.h"
#include "columns/tx_column_resize_event.h"
#include "columns/tx_draw_value_event.h"
#include "columns/tx_pointers.h"
#include "columns/tx_record_append_event.h"
#include "columns/tx_row_event.h"
#include "columns/tx_row_resize_event.h"

namespace tabrix {

void RegisterColumnClasses() {
  // Each StaticClass registers its class (and its bases) once, on its first call.
  TxCell::StaticClass();
  TxCellEditEvent::StaticClass();
  TxColumnEvent::StaticClass();
  TxColumnMoveEvent::StaticClass();
  TxColumnResizeEvent::StaticClass();
  TxRowEvent::StaticClass();
  TxRowResizeEvent::StaticClass();
  TxDrawValueEvent::StaticClass();
  TxRecordAppendEvent::StaticClass();
  TxCellDragEvent::StaticClass();
  TxPtrRowResize::StaticClass();
  TxPtrColumnResize::StaticClass();
  TxPtrColumnMove::StaticClass();
  TxPtrDragSingle::StaticClass();
  TxPtrDragMultiple::StaticClass();
}

}  // namespace tabrix
