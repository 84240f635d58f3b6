// startup.cpp: the library's start-up: every class of the library and of the host layers it
// brings along is registered by name once.
#include "grid/core/startup.h"

#include "columns/column_classes.h"
#include "columns/tx_data_column.h"
#include "grid/tabrix.h"
#include "host/dadar/tx_brush.h"
#include "host/dadar/tx_color_condition.h"
#include "host/dadar/tx_color_condition_list.h"
#include "host/dadar/tx_compound_value.h"
#include "host/dadar/tx_font_condition.h"
#include "host/dadar/tx_font_condition_list.h"
#include "host/dadar/tx_grid.h"
#include "host/dadar/tx_icon.h"
#include "host/dadar/tx_key_command.h"
#include "host/dadar/tx_key_command_list.h"
#include "host/dadar/tx_view_style.h"
#include "host/gui/bitmap.h"
#include "host/gui/bounding_box.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/dimension.h"
#include "host/gui/dispatch_classes.h"
#include "host/gui/font.h"
#include "host/gui/icon.h"
#include "host/gui/menu.h"
#include "host/gui/pair.h"
#include "host/gui/point.h"
#include "host/gui/pointer.h"
#include "host/gui/range.h"
#include "host/gui/resource_id.h"
#include "host/gui/selection.h"
#include "host/txserver/tx_server_classes.h"
#include "host/txsystem/tx_code_block.h"
#include "host/txsystem/tx_host_version.h"
#include "host/txsystem/tx_item_list.h"

namespace tabrix {

namespace {
// Makes the library's classes known by name, with this flag letting only the first call through.
// That call registers the dispatch and server classes, then the GUI and TX classes, then the
// columns and last the grid.
bool registered = false;
}  // namespace

void RegisterTabrixClasses() {
  if (registered) return;
  // Set before the work begins, so a call that comes back here during registration returns at
  // once. An error part way leaves it set, and later calls do not try again.
  registered = true;
  // Each StaticClass registers its class (and its bases) on its first call.
  RegisterDispatchClasses();
  RegisterTxServerClasses();
  // Only the effect of the call is wanted, so the returned class is dropped. A class missing from
  // this list stays unknown by name until C++ code first asks for its StaticClass.
  Point::StaticClass();
  Dimension::StaticClass();
  BoundingBox::StaticClass();
  Pair::StaticClass();
  Range::StaticClass();
  Selection::StaticClass();
  Color::StaticClass();
  Brush::StaticClass();
  tabrix::Font::StaticClass();
  Pointer::StaticClass();
  Icon::StaticClass();
  Bitmap::StaticClass();
  Menu::StaticClass();
  ResourceID::StaticClass();
  TxItemList::StaticClass();
  TxCodeBlock::StaticClass();
  TxHostVersion::StaticClass();
  TxGrid::StaticClass();
  TxViewStyle::StaticClass();
  TxBrush::StaticClass();
  TxIcon::StaticClass();
  TxCompoundValue::StaticClass();
  TxColorCondition::StaticClass();
  TxColorConditionList::StaticClass();
  TxFontCondition::StaticClass();
  TxFontConditionList::StaticClass();
  TxKeyCommand::StaticClass();
  TxKeyCommandList::StaticClass();
  RegisterColumnClasses();
  TxDataColumn::StaticClass();
  // The grid's StaticClass keeps its result in a function-local static, so having been called
  // earlier does no harm here.
  Tabrix::StaticClass();
}

}  // namespace tabrix
