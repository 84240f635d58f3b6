// tabrix.h: Tabrix (class TABRIX), the data-browse grid control: its record and its members.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "columns/tx_cell.h"
#include "columns/tx_data_column.h"
#include "grid/core/buffer_entry.h"
#include "grid/core/record_snapshot.h"
#include "host/dadar/tx_color_condition_list.h"
#include "host/dadar/tx_font_condition_list.h"
#include "host/dadar/tx_grid.h"
#include "host/dadar/tx_key_command_list.h"
#include "host/dadar/tx_view_style.h"
#include "host/gui/bounding_box.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/control_event.h"
#include "host/gui/custom_control.h"
#include "host/gui/dimension.h"
#include "host/gui/font.h"
#include "host/gui/menu.h"
#include "host/gui/point.h"
#include "host/gui/range.h"
#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

class FocusChangeEvent;
class MenuCommandEvent;

// One selected row: its row number and record number, whether the host hid deleted records when
// it was selected, and the selected open-column numbers, sorted (empty: the whole row).
struct SelectionEntry {
  int32_t rowNo = 0;
  int32_t recNo = 0;
  bool hideDeleted = false;
  std::vector<int32_t> columns;
  friend bool operator==(const SelectionEntry&, const SelectionEntry&) = default;
};

// Which notification members the command owner has, found once when it is assigned.
struct OwnerCapabilities {
  bool cellSelect = false;
  bool cellDoubleClick = false;
  bool cellEdit = false;
  bool columnMove = false;
  bool columnResize = false;
  bool rowResize = false;
  bool captionClick = false;
  bool captionDoubleClick = false;
  bool footerClick = false;
  bool footerDoubleClick = false;
  bool controlFocusChange = false;
  bool recordAppend = false;
  friend bool operator==(const OwnerCapabilities&, const OwnerCapabilities&) = default;
};

// The grid. Every member is a C++ virtual and an entry of the class table under its upper-case
// name (each subsystem file registers its own), so an application subclass is met by the grid's
// own calls. Positions (rows, columns) are 1-based in arguments and results.
class Tabrix : public CustomControl {
 public:
  // TABRIX{oOwner, xID, oPoint, oDimension, kStyle}: xID a control id or a ResourceID; a NIL
  // style gives WS_CHILD | WS_TABSTOP with the client edge.
  Tabrix(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
         const Usual& style = Usual());
  explicit Tabrix(Args args);
  ~Tabrix() override;
  Tabrix(const Tabrix&) = delete;
  Tabrix& operator=(const Tabrix&) = delete;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // ---- core/grid_object.cpp: construction and destruction, the binding slot
  static void RegisterGridObjectMembers(ClassInfo& cls);
  // Releases everything the grid holds; the first call does the work, later calls nothing.
  virtual Usual Destruct();
  // The finaliser: Destruct.
  void Axit() override;
  // Destruct, then the host control's Destroy (the window goes).
  void Destroy() override;
  // __UNLINK: USE with a null object when a server is bound; answers the grid.
  virtual Usual Unlink(const Usual& unused = Usual());
  virtual Usual AutoClose() const { return autoClose_; }
  virtual void AutoClose(const Usual& value) { autoClose_ = value; }
  // The host's SETEXSTYLE; a single frame style (client, modal, static or window edge) also makes
  // Windows recompute the frame at once.
  void SetExStyle(DWORD exStyle, bool enable = true) override;
  // TRUE when a server is bound and answers USED with TRUE.
  virtual bool Used();
  // True once Destruct has run: the grid then holds nothing and its members do nothing.
  bool Destructed() const noexcept { return destructed_; }
  // Lets go of server by the AUTOCLOSE rule: TRUE unregisters and closes it, #ONLYWHENLASTCLIENT
  // unregisters asking it to close when no client is left, anything else only unregisters.
  void ReleaseServer(Object& server);

 protected:
  // For a subclass that sets fields (a view style, the context menus) before the grid is made:
  // it constructs with the default constructor and calls Construct from its own constructor.
  Tabrix();
  void Construct(Ref<EventContext> owner, const Usual& id, const Point& origin,
                 const Dimension& size, const Usual& style);

 public:
  // ---- core/fonts.cpp: the data font and the heights derived from it
  static void RegisterFontMembers(ClassInfo& cls);
  // Sets the data font (NIL removes it), derives the row, caption and footer heights, lays out
  // and, unless redraw is FALSE, repaints. Answers TRUE.
  virtual bool Font(const Usual& font, const Usual& redraw);
  // DATAVIEW's font, or the null object.
  virtual Usual Font();
  // FONT(font, TRUE).
  virtual void Font(const Usual& font);

  // ---- core/notifications.cpp: owner notifications
  static void RegisterNotificationMembers(ClassInfo& cls);
  virtual Ref<Object> CommandOwner() const { return commandOwner_; }
  // Stores the owner and records which notification members it has.
  virtual Ref<Object> CommandOwner(Ref<Object> owner);
  const OwnerCapabilities& Capabilities() const noexcept { return ownerCapabilities_; }
  // Each answers TRUE (the click notifiers: TRUE only when the owner answered TRUE;
  // RECORDAPPEND: FALSE only when the owner answered FALSE).
  virtual bool CellSelect();
  virtual bool CellDoubleClick();
  virtual bool ColumnMove(Ref<TxDataColumn> column, int32_t positionOld, int32_t positionNew);
  virtual bool ColumnResize(Ref<TxDataColumn> column, int32_t widthOld, int32_t widthNew);
  virtual bool RowResize(int32_t row, int32_t recNo, int32_t heightOld, int32_t heightNew);
  virtual bool CaptionClick(Ref<TxDataColumn> column);
  virtual bool CaptionDoubleClick(Ref<TxDataColumn> column);
  virtual bool FooterClick(Ref<TxDataColumn> column);
  virtual bool FooterDoubleClick(Ref<TxDataColumn> column);
  virtual bool RecordAppend(int32_t mode);
  // The automatic-refresh notice: WM_COMMAND with GRIDN_AUTOREFRESH, whatever the owner has.
  void NotifyAutoRefresh();
  // The four message values of a notification with code: owner window, WM_COMMAND,
  // MAKELONG(control id, code) as an unsigned number, the grid's window.
  std::array<Usual, 4> NotificationValues(int32_t code) const;

  // ---- core/property_list.cpp: the grid's property list
  static void RegisterPropertyListMembers(ClassInfo& cls);
  virtual bool PropertyPut(Symbol key, const Usual& value);
  // The stored value (NIL included), else fallback; VIEWLOGICVALUES falls back to the user's
  // language's logic texts when the answer is no array.
  virtual Usual PropertyGet(Symbol key, const Usual& fallback = Usual());
  virtual bool PropertyDelete(Symbol key);

  // ---- core/configuration.cpp: configuration properties, switches, lazily created lists
  static void RegisterConfigurationMembers(ClassInfo& cls);
  virtual Ref<TxViewStyle> CaptionView() const { return captionView_; }
  virtual void CaptionView(Ref<TxViewStyle> view);
  virtual Ref<TxViewStyle> DataView() const { return dataView_; }
  virtual void DataView(Ref<TxViewStyle> view);
  virtual Ref<TxViewStyle> FooterView() const { return footerView_; }
  virtual void FooterView(Ref<TxViewStyle> view);
  virtual Ref<TxGrid> Grid() const;
  virtual void Grid(Ref<TxGrid> grid);
  virtual Symbol ViewLogicAs() const { return viewLogicAs_; }
  virtual void ViewLogicAs(Symbol view) { viewLogicAs_ = view; }
  virtual bool GridInEmptyArea() const { return gridInEmptyArea_; }
  virtual void GridInEmptyArea(bool on) { gridInEmptyArea_ = on; }
  virtual bool WordBreakInMemo() const { return wordBreakInMemo_; }
  virtual void WordBreakInMemo(bool on) { wordBreakInMemo_ = on; }
  virtual Ref<Color> DeletedForeground() const { return deletedForeground_; }
  virtual void DeletedForeground(Ref<Color> c) { deletedForeground_ = std::move(c); }
  virtual Ref<Color> CurrentForeground() const { return currentForeground_; }
  virtual void CurrentForeground(Ref<Color> c) { currentForeground_ = std::move(c); }
  virtual Ref<Brush> CurrentBackground() const { return currentBackground_; }
  virtual void CurrentBackground(Ref<Brush> b) { currentBackground_ = std::move(b); }
  virtual Ref<Color> SelectedForeground() const { return selectedForeground_; }
  virtual void SelectedForeground(Ref<Color> c) { selectedForeground_ = std::move(c); }
  virtual Ref<Brush> SelectedBackground() const { return selectedBackground_; }
  virtual void SelectedBackground(Ref<Brush> b) { selectedBackground_ = std::move(b); }
  virtual Ref<Color> InactiveSelectedForeground() const { return inactiveSelectedForeground_; }
  virtual void InactiveSelectedForeground(Ref<Color> c) { inactiveSelectedForeground_ = std::move(c); }
  virtual Ref<Brush> InactiveSelectedBackground() const { return inactiveSelectedBackground_; }
  virtual void InactiveSelectedBackground(Ref<Brush> b) { inactiveSelectedBackground_ = std::move(b); }
  // The lists, each created empty on the first read while the field is null.
  virtual Ref<Object> KeyCommand();
  virtual void KeyCommand(Ref<Object> list) { keyCommand_ = std::move(list); }
  virtual Ref<TxColorConditionList> ColorCondition();
  virtual Ref<TxFontConditionList> FontCondition();
  virtual bool IsCaptionClickable() { return captionClickEnabled_; }
  virtual bool IsSelectorEnabled() { return selectorEnabled_; }
  virtual bool IsColumnMovable() { return columnMoveEnabled_; }
  virtual bool IsColumnResizable() { return columnResizeEnabled_; }
  virtual bool IsRowResizable() { return rowResizeEnabled_; }
  // The switches: enable NIL (omitted) or TRUE switches on, anything else off; answer the grid.
  virtual Tabrix& EnableCaptionClick(const Usual& enable = Usual());
  virtual Tabrix& EnableSelector(const Usual& enable = Usual());
  virtual Tabrix& EnableColumnMove(const Usual& enable = Usual());
  virtual Tabrix& EnableColumnResize(const Usual& enable = Usual());
  virtual Tabrix& EnableRowResize(const Usual& enable = Usual());
  // The information area, which the grid does not offer: empty answers, nothing stored.
  virtual Ref<Object> InfoView() { return nullptr; }
  virtual void InfoView(const Usual&) {}
  virtual bool SetInfo(int32_t, const std::string&) { return false; }
  virtual std::string GetInfo(int32_t) { return std::string(); }
  virtual int32_t GetInfoAlignment(int32_t) { return 0; }
  virtual Ref<Object> GetInfoBackground(int32_t) { return nullptr; }
  virtual Ref<Object> GetInfoFont(int32_t) { return nullptr; }
  virtual Ref<Object> GetInfoForeground(int32_t) { return nullptr; }
  virtual Ref<Object> GetInfoGrid(int32_t) { return nullptr; }
  virtual Ref<Object> GetInfoView(int32_t) { return nullptr; }
  virtual bool SetInfoView(int32_t, const Usual&) { return false; }
  // Clears rect and answers FALSE.
  virtual bool GetInfoRect(int32_t, RECT& rect);
  virtual bool DrawInfo(HDC, const RECT*) { return false; }
  virtual bool IsInfoVisible() { return false; }

  // ---- core/context_menus.cpp: context menus and menu commands
  static void RegisterContextMenuMembers(ClassInfo& cls);
  // Each argument that is an object replaces the menu of its area; answers TRUE.
  virtual bool SetContextMenu(const Usual& caption = Usual(), const Usual& data = Usual(),
                              const Usual& footer = Usual(), const Usual& selector = Usual());
  // The grid's menu at 1 (caption) to 4 (selector), or null.
  virtual Ref<Menu> GetContextMenu(int32_t index);
  // The menu for a right click on area (#CAPTION, #DATA, #FOOTER, #SELECTOR) over column (or
  // null), the column's menu first; null when none.
  virtual Ref<Menu> GetColumnContextMenu(Symbol area, Ref<TxDataColumn> column);
  // Runs a grid method named by the chosen item, or opens a window class on the first real
  // window above the grid; TRUE when it ran the command.
  Usual MenuCommand(MenuCommandEvent& event) override;

  // ---- core/binding.cpp: data binding
  static void RegisterBindingMembers(ClassInfo& cls);
  // Binds server (a null object or NIL unbinds); fields and openColumns as the binding rules say.
  virtual Usual Use(const Usual& server, const Usual& fields = Usual(),
                    const Usual& openColumns = Usual());

 protected:
  // Lets go of the bound server, if any: the grid's conditions are emptied and the server lent to
  // their lists taken back, a walk still open is balanced, AUTOCLOSE decides what the server is
  // asked, and the binding fields are reset.
  void LetGoOfServer();
  // A condition list of the grid's that has no server gets the bound server, as a column's list
  // does; lent records it, so that letting go takes back only what was lent.
  void LendServer(TxColorConditionList& list, bool& lent);
  void LendServer(TxFontConditionList& list, bool& lent);
  // Inside a walk: FIRSTRECNO and its row number, LASTRECNO and EOFRECNO ("ADSADT": the record
  // number one skip past the last record, else LASTREC + 1). Leaves the server at its end.
  void ReadRecordBounds();
  // USE's binding of a server (steps after the reset); redraw receives #SELECTOR when due.
  void BindServer(const Ref<Object>& server, const Usual& fields, const Usual& openColumns,
                  Symbol& redraw);

 public:

  // ---- core/buffers.cpp: row and cell buffers
  static void RegisterBufferMembers(ClassInfo& cls);
  // The position (1-based) of the first read row of ROWBUFFER holding recNo, else 0.
  int32_t BufferPositionOf(int32_t recNo) const;
  // Gives the scrolling cell buffer `columns` column arrays (NIL: as many as it has), the frozen
  // one Min(FREEZE, COLUMNOPENCOUNT), and each of them and the row buffer `rows` entries (NIL:
  // VISIBLEROWCOUNT). Entries that stay keep their contents; new ones are never read. TRUE.
  virtual Usual ResizeBuffer(const Usual& columns = Usual(), const Usual& rows = Usual());
  // Reads the rows rowFrom..rowTo (NIL: the visible ones) and in them the open columns
  // columnFrom..columnTo (NIL: the visible ones): by walking from FIRSTVISIBLERECNO, from the
  // server's own record without moving it (keepPosition), or by the record numbers the rows hold
  // (useBufferRecNos). Ranges are clipped to the window; FALSE without an open server.
  virtual Usual FillBuffer(const Usual& columnFrom = Usual(), const Usual& columnTo = Usual(),
                           const Usual& rowFrom = Usual(), const Usual& rowTo = Usual(),
                           const Usual& keepPosition = Usual(), const Usual& useBufferRecNos = Usual());
  // "" while the buffers have the shape of the visible window (rows, frozen and scrolling
  // columns, the end-of-file flag, the visible ranges), else the first fault found.
  std::string CheckBuffers();
  // Min(FREEZE, COLUMNOPENCOUNT): the frozen columns that exist.
  int32_t FrozenColumnCount() const;

 protected:
  // The entry at a 1-based position of a buffer, or null outside it.
  template <class T>
  static T* At(std::vector<T>& items, int32_t position) {
    return position >= 1 && static_cast<std::size_t>(position) <= items.size() ? &items[position - 1]
                                                                               : nullptr;
  }
  CellEntry EofCell(const Ref<TxDataColumn>& column);

 public:

  // ---- core/walks.cpp: server walks
  static void RegisterWalkMembers(ClassInfo& cls);
  // One level of a walk: the outermost selects a table server's work area (and puts the
  // previous one back when it closes); every level suspends the server's notifications, and its
  // children's unless it is a TXDBSERVER. TRUE, also without a server.
  virtual bool BeginSequence();
  virtual bool EndSequence();
  // The record positions of the server and its children; empty when no server is bound.
  virtual RecordSnapshot RecordSave();
  // Puts the snapshot's server and its children back; FALSE when the server refused or the
  // snapshot is empty.
  virtual bool RecordRestore(const RecordSnapshot& snapshot);
  // Moves the server off a record it can no longer stand on (filtered out, deleted and hidden,
  // out of the order) to a buffered neighbour, adding the rows moved to skipped. TRUE when moved;
  // FALSE without a server.
  virtual bool StabilizeServer(bool forward, int32_t& skipped);
  // The row number of the server's record (1 without a server) and the number of rows (0).
  virtual int32_t GetRowNo();
  virtual int32_t GetRowCount();
  virtual Symbol RowMode() const { return rowMode_; }
  // Stores the mode; ROWCOUNTMODE becomes #RECCOUNT for #ABSOLUTE, else #AUTO.
  virtual void RowMode(Symbol mode);
  virtual Symbol RowCountMode() const { return rowCountMode_; }
  virtual void RowCountMode(Symbol mode) { rowCountMode_ = mode; }

 protected:
  // Closes every walk level still open, so the server's suspension is balanced.
  void CloseOpenWalks();
  void StepToBufferedNeighbour(Object& server, int32_t n, bool forward, int32_t& skipped);

 public:

  // ---- core/column_set.cpp: column set
  static void RegisterColumnSetMembers(ClassInfo& cls);
  // The lists themselves; by name they are answered as new arrays of the same columns.
  const std::vector<Ref<TxDataColumn>>& ColumnList() const { return columnList_; }
  const std::vector<Ref<TxDataColumn>>& ColumnOpenList() const { return columnOpenList_; }
  virtual int32_t ColumnCount() const { return columnCount_; }
  virtual int32_t ColumnOpenCount() const { return columnOpenCount_; }
  // A column by object, number (in COLUMNLIST, or COLUMNOPENLIST for the open ones), name text or
  // symbol (its hyper label's NAMESYM); null when none.
  virtual Ref<TxDataColumn> GetColumn(const Usual& column);
  virtual Ref<TxDataColumn> GetOpenColumn(const Usual& column);
  // Appends a column not yet in COLUMNLIST; FALSE for one already there or none.
  virtual bool AddColumn(Ref<TxDataColumn> column);
  // Opens one column or an array of them at position (empty or out of range: at the end) and
  // repairs the current column, selection, visible range, buffers and scroll bars; lNotify FALSE
  // keeps CELLSELECT from the owner. TRUE when something was opened.
  virtual bool OpenColumn(const Usual& columns, const Usual& position = Usual(),
                          const Usual& notify = Usual());
  // Closes the open column (by object, open-column number or name) and answers it; null when
  // not found or an open edit refused to close.
  virtual Ref<TxDataColumn> CloseColumn(const Usual& column, bool redraw = false);
  // Closes the column when open and removes it from COLUMNLIST; answers it, or null.
  virtual Ref<TxDataColumn> RemoveColumn(const Usual& column, bool redraw = false);
  // Closes every column at once; COLUMNLIST and FREEZE stay. FALSE when an open edit refused to
  // close.
  virtual bool Clear(bool redraw = false);

 protected:
  // The 1-based position of column in list by the lookup rules, or 0.
  static int32_t ColumnPosition(const std::vector<Ref<TxDataColumn>>& list, const Usual& column);
  // A new array of the columns of list, in order.
  static Ref<Array> ColumnArray(const std::vector<Ref<TxDataColumn>>& list);
  // Refills read the buffered record numbers while a deferred field change is pending.
  bool StableRefill() const;
  int32_t SelectableColumnFrom(int32_t from, int32_t down);
  bool CloseEditForColumnChange();

 public:

  // ---- core/server_notifications.cpp: server notifications
  static void RegisterServerNotificationMembers(ClassInfo& cls);
  // The server's notification (code, description). Suspended: TRUE. Code 2: the consent to move
  // (TRUE unless an open edit refuses to close). Otherwise the code's handler runs inside a walk
  // bracket, then a full refresh when LASTREC moved away from CACHEDLASTREC; NIL.
  virtual Usual Notify(const Usual& code, const Usual& description = Usual());
  // The grid's own deafness to its server: the counter after the change (never below 0).
  virtual int32_t SuspendNotification();
  virtual int32_t ResetNotification();
  // #STABLE defers the refresh for a field change that touches the order or filter.
  virtual Symbol FieldChangeMode() const { return fieldChangeMode_; }
  virtual void FieldChangeMode(Symbol mode) { fieldChangeMode_ = mode; }

 protected:
  // The selection flags of a move: PENDINGSELECTIONFLAGS when not 0, else clear and add (5).
  DWORD MoveSelectionFlags() const;
  // With the server standing on record r (or its end of file): FIRSTVISIBLERECNO and
  // FIRSTVISIBLEROWNO of the window whose lowest fully shown row is r. Moves the server.
  void PlaceAtBottom(Object& server);
  // The #PERMANENT automatic edit after a move notification.
  void AutoEditAfterNotify();

 public:
  // ---- core/navigation.cpp: navigation commands
  static void RegisterNavigationMembers(ClassInfo& cls);
  // Move the server (the grid follows through the server's notifications). skip: NIL (1), a
  // number, #LINEFORWARDS, #LINEBACKWARDS, #PAGEFORWARDS, #PAGEBACKWARDS; anything else 0. TRUE
  // when the pointer moved to another record or onto the end of the data.
  virtual bool Skip(const Usual& skip = Usual());
  virtual bool GoTop();
  virtual bool GoBottom();
  // NIL (omitted) or TRUE lets the end-of-file row become current; answers the grid.
  virtual Tabrix& EnableSkipEof(const Usual& enable = Usual());
  virtual bool IsSkipEofEnabled() { return skipEofEnabled_; }
  virtual bool AutoAppend() const { return autoAppend_; }
  virtual void AutoAppend(bool on) { autoAppend_ = on; }

 protected:
  // The start of a moving command: a server in use, an open edit closed and the clients' consent
  // to move. The server, or null when the command must answer FALSE.
  Ref<Object> ServerForMove(bool closeEdit = true);
  // Asks the server to pass code to all its clients, the grid included.
  static void Broadcast(Object& server, int32_t code, const Usual& description = Usual());
  int32_t SkipCount(const Usual& skip);

 public:
  // ---- core/current_cell.cpp: current cell and position properties
  static void RegisterCurrentCellMembers(ClassInfo& cls);
  // Makes column current (0: none) when it is selectable, scrolls it into view; FALSE when refused.
  virtual bool SetCurrentColumn(int32_t column);
  // Makes the row of recNo current and scrolls it into view; FALSE for a row below 1.
  virtual bool SetCurrentRow(int32_t row, int32_t recNo);
  virtual int32_t CurrentColumn() const { return currentColumn_; }
  // SETCURRENTCOLUMN; when accepted the cell alone is selected, the owner hears CELLSELECT and
  // the #PERMANENT automatic edit opens.
  virtual void CurrentColumn(int32_t column);
  virtual int32_t CurrentRow() const { return currentRow_; }
  virtual int32_t CurrentRecNo() const { return currentRecNo_; }
  virtual int32_t FirstRecNo() const { return firstRecNo_; }
  virtual int32_t LastRecNo() const { return lastRecNo_; }
  virtual int32_t FirstVisibleRecNo() const { return firstVisibleRecNo_; }
  // Starts the window at record recNo (or the buffered record after it when it cannot be
  // reached), refills and repaints; the current row is left as it is.
  virtual void FirstVisibleRecNo(int32_t recNo);
  virtual int32_t FirstVisibleRowNo() const { return firstVisibleRowNo_; }
  virtual int32_t LastVisibleRowNo() const { return lastVisibleRowNo_; }
  // The record of the last buffered row (EOFRECNO for the end-of-file row), 0 without rows.
  virtual int32_t LastVisibleRecNo() const;
  // The buffered rows before the end-of-file row (a partly visible last row included).
  virtual int32_t VisibleRecCount() const;

 protected:
  // The current row's mark: the whole current cell or row, else the selector marker.
  void RedrawCurrentMark(bool show);

 public:
  // ---- core/refresh.cpp: refreshing
  static void RegisterRefreshMembers(ClassInfo& cls);
  // Rebuilds the bounds, the window of rows, the buffers, the bars and the screen. mode: NIL
  // (centre the current record), TRUE or #RETAINCURRENTROW, #REFRESHBUFFER. FALSE without a server.
  virtual bool Refresh(const Usual& mode = Usual());
  // Looks whether the server changed since the last refresh: a full refresh for a changed shape,
  // a data repaint for changed contents, then the owner's notices. TRUE when something changed.
  virtual bool AutoRefresh();
  virtual DWORD AutoRefreshTime() const { return autoRefreshTime_; }
  // Stores the interval and (re)starts the timer; 0 stops it.
  virtual void AutoRefreshTime(DWORD milliseconds);
  // One tick of the automatic-refresh timer (the timer is stopped and re-armed around the run).
  void AutoRefreshTick();

 protected:
  // Goes back up to k - 1 records, stopping at the beginning of the file.
  void WalkBackRows(Object& server, int32_t k);
  // When the bound server no longer stands on record found, its other clients are told of the
  // move as of a record change; the grid itself, already there, does not hear it.
  void TellRecordMove(const Ref<Object>& server, int32_t found);

 public:
  // ---- core/record_commands.cpp: record commands
  static void RegisterRecordCommandMembers(ClassInfo& cls);
  // SETDELETED: switches the application's hiding of deleted records and has every client of
  // the server refresh; a hidden current record is left first. TRUE unless refused. (Named apart
  // from the host's SetDeleted, which members call unqualified.)
  virtual bool SetDeletedRecords(bool hide);
  // Delete, recall or append through the server; the grid follows its notifications.
  virtual bool Delete();
  virtual bool Recall();
  virtual bool Append();

  // ---- render/layout.cpp: layout
  static void RegisterLayoutMembers(ClassInfo& cls);
  // The single relayout entry: areas, visible rows and columns, buffers, scroll bars.
  virtual Usual Recalculate();
  // The size event: relayout, then the strips whose content moved are invalidated.
  Usual Resize(ResizeEvent& event) override;

  // ---- render/visible_rows.cpp: visible rows
  static void RegisterVisibleRowMembers(ClassInfo& cls);
  // Moves the window of rows from oldRows to newRows (row numbers): kept rows are shifted in the
  // buffers, new ones read. TRUE when FIRSTVISIBLERECNO or VISIBLEROWCOUNT changed.
  virtual bool UpdateVisibleRows(const Range& oldRows, const Range& newRows);
  // Scrolls row to the top; FALSE for a row below 1.
  virtual bool SetFirstRow(int32_t row);
  // The row number of the server's record, counted from FIRSTROWNO unless #ABSOLUTE.
  virtual int32_t GetFirstVisibleRow();
  // Max(first, first + VISIBLEROWCOUNT - 1).
  virtual int32_t GetLastVisibleRow(int32_t first);

  // ---- render/rectangles.cpp: rectangles and hit tests
  static void RegisterRectangleMembers(ClassInfo& cls);
  // Each writes rect and answers TRUE, or answers FALSE and leaves rect for a column outside
  // 1..COLUMNOPENCOUNT (a row below 1). Rows and columns out of view lie outside the data area.
  virtual bool GetCellRect(int32_t column, int32_t row, int32_t recNo, RECT& rect);
  virtual bool GetRowRect(int32_t row, int32_t recNo, RECT& rect);
  virtual bool GetCaptionRect(int32_t column, RECT& rect);
  // The column's strip over the data rows.
  virtual bool GetColumnRect(int32_t column, RECT& rect);
  virtual bool GetFooterRect(int32_t column, RECT& rect);

 protected:
  // The top and height of a row: from the row buffer when it holds recNo, else outside.
  void RowSpan(int32_t row, int32_t recNo, int32_t& top, int32_t& height);
  // The WIDTH of an open column (0 outside), the sum over open columns from..to, and the sum
  // over the frozen columns.
  int32_t ColumnWidth(int32_t column);
  int32_t ColumnWidths(int32_t from, int32_t to);
  int32_t FrozenWidth();

 public:

  // ---- render/visible_columns.cpp: frozen and visible columns
  static void RegisterVisibleColumnMembers(ClassInfo& cls);
  virtual int32_t Freeze() const { return freeze_; }
  // The number of leading open columns that do not scroll (0 or more; a negative count raises
  // HostError). Moves buffered cells between the buffers, lays out and repaints.
  virtual void Freeze(int32_t count);
  // Makes newColumns the visible scrolling columns, shifting or fetching their cells. TRUE.
  virtual bool UpdateVisibleColumns(const Range& oldColumns, const Range& newColumns);
  // Scroll so that column is the first visible scrolling column, or the last one; FALSE when it
  // is no open column.
  virtual bool SetFirstColumn(int32_t column);
  virtual bool SetLastColumn(int32_t column);
  // The first column of the widest window that ends with column last (0: no scrolling column).
  virtual int32_t GetFirstVisibleColumn(int32_t last);
  // The last column at least partly visible when the window starts at first (0: FREEZE + 1).
  virtual int32_t GetLastVisibleColumn(int32_t first);
  // The frozen range, then the visible scrolling range: their number (0, 1 or 2).
  virtual int32_t GetColumnLoops(std::vector<std::pair<int32_t, int32_t>>& loops);
  virtual int32_t FirstVisibleColumn() const { return firstVisibleColumn_; }
  virtual int32_t LastVisibleColumn() const { return lastVisibleColumn_; }
  // The visible scrolling columns; 0 while none is shown.
  virtual int32_t VisibleColumnCount() const;

 protected:
  void ScrollColumnsTo(int32_t first, int32_t last);
  void RepairCurrentColumnAfterFreeze();

 public:

  // ---- render/scroll_values.cpp: scroll-bar values
  static void RegisterScrollValueMembers(ClassInfo& cls);
  // Range, page and visibility (range) and the thumb position (position) of the two bars. TRUE.
  virtual bool UpdateVerticalScrollValues(bool range, bool position);
  virtual bool UpdateHorizontalScrollValues(bool range, bool position);

 protected:
  int32_t VerticalPosition();

 public:

  // ---- render/scrolling.cpp: vertical and horizontal scrolling
  static void RegisterScrollingMembers(ClassInfo& cls);
  // The scroll events of the own bars and of the grid's own scroll messages: move the window of
  // visible rows (by row, page, thumb, to either end) or of scrolling columns and repaint; the
  // current cell stays. An open editor follows. Answer 0.
  Usual VerticalScroll(ScrollEvent& event) override;
  Usual HorizontalScroll(ScrollEvent& event) override;
  // Bit-scrolls the data area (#VERTICAL, selector included) or the scrolling columns
  // (#HORIZONTAL) by pixels (positive: down or right) and invalidates the uncovered strip.
  virtual bool ScrollData(Symbol direction, int32_t pixels);

 protected:
  // The start of every scroll event: the scroll pointer on the first event of an action, and
  // the kind of the action (SCROLLTYPE_*; -1 for a thumb message SCROLLTHUMBDRAGREFRESH skips).
  int32_t ScrollEventKind(ScrollEvent& event);
  // The end of a scroll action: the normal cursor back and SCROLLACTIVE off.
  void EndScrollAction();
  // The server's record number stands past the last record: 0 or the end-of-file record.
  bool PastEnd(Object& server) const;
  // Goes to the last page from record from: the last record in the last completely visible row.
  void GoToLastPage(Object& server, int32_t from) const;
  void ScrollRowsBy(int32_t kind);
  void ScrollColumnsBy(int32_t kind, int32_t thumb);

 public:
  // ---- render/thumb_scrolling.cpp: vertical thumb positioning
 protected:
  // Moves the window of rows to the place the vertical thumb (bar units) stands for: by record
  // distance under #ABSOLUTE, else as the new first row number.
  void ScrollToVerticalThumb(int32_t thumb);

 public:

  // ---- render/redraw.cpp: redraw requests
  static void RegisterRedrawMembers(ClassInfo& cls);
  // Asks for the area (a symbol; anything else: the whole window) to be repainted; a3 to a9 by area.
  virtual bool Redraw(const Usual& area = Usual(), const Usual& updateNow = Usual(),
                      const Usual& a3 = Usual(), const Usual& a4 = Usual(), const Usual& a5 = Usual(),
                      const Usual& a6 = Usual(), const Usual& a7 = Usual(), const Usual& a8 = Usual(),
                      const Usual& a9 = Usual());
  // Prepares a device context of the grid: transparent text, the data font, the text colour.
  virtual bool InitDC(HDC dc);

 protected:
  // The visible open columns but the current one whose view kind is not listed in VALUEVIEWLIST:
  // they are drawn in their view form only in the current row.
  std::vector<int32_t> CurrentRowViewColumns();
  // VALUEVIEWLIST: the view kinds drawn in every row, not only in the current one.
  Usual ValueViewList();

 public:
  // ---- render/painting.cpp: paint entry and background
  static void RegisterPaintingMembers(ClassInfo& cls);
  // The paint handler (event is not read): repaints the update region from the buffers, layer by
  // layer, the focus mark last. TRUE; FALSE only without a window.
  virtual bool Draw(const Usual& event = Usual());
  // Fills what no cell covers (right of the visible columns, below the record rows), the strip
  // below the footer row and the footer's selector corner. TRUE.
  virtual bool DrawBackground(HDC dc, const RECT& update);

 protected:
  // The summed heights of the first count buffered rows.
  int32_t BufferedRowsHeight(int32_t count) const;
  // The position (1-based) of the first end-of-file row in ROWBUFFER, else 0.
  int32_t FirstEofRowPosition() const;

 public:
  // ---- render/value_drawing.cpp: cell value drawing
  static void RegisterValueDrawingMembers(ClassInfo& cls);
  // Draws one value into the text rectangle by view kind (null: chosen from the value).
  virtual bool DrawValue(HDC dc, Symbol view, const Usual& value, const RECT& rect, Ref<TxGrid> grid,
                         Ref<tabrix::Font> font, int32_t alignment, DWORD lineMode, Ref<Color> color,
                         bool selected, bool deleted, bool enabled, bool current);

  // ---- render/data_painting.cpp: data-area painting
  static void RegisterDataPaintingMembers(ClassInfo& cls);
  // The painters read only the buffers, save the context, clip to the data area, restore the
  // context and answer TRUE, also when they paint nothing (a record not buffered, a column out of
  // range or out of view).
  // The buffered row of recNo. background (or current) fills the cells; current (the selection
  // flag) paints the current column's cell (in #ROW mode every selectable one) and the row's
  // selected cells selected; focus (the current mark) puts the focus rectangle on the current
  // column's cell and gives the backgrounds the active look.
  virtual bool DrawRow(HDC dc, int32_t row, int32_t recNo, bool background, bool current, bool focus);
  // One buffered cell of an open, at least partly visible column; background or selected fills
  // it, current draws its focus rectangle and the current-cell colours.
  virtual bool DrawCell(HDC dc, int32_t column, int32_t row, int32_t recNo, bool background,
                        bool selected, bool current);
  // rect: the part of the update rectangle inside the data area; cells that miss it are skipped.
  virtual bool DrawData(HDC dc, const RECT& rect);
  // Inverts the focus rectangle of a visible cell, so a second call removes it.
  virtual bool DrawFocus(HDC dc, int32_t column, int32_t row, int32_t recNo);
  // The grid window or one of its child windows (the in-cell editor) has the keyboard focus.
  virtual bool IsActive();

 protected:
  struct CellPaint;  // what one painted cell is drawn with (data_painting.cpp)
  void PaintCell(HDC dc, const CellPaint& cell);

 public:

  // ---- render/selector_painting.cpp: row selector
  static void RegisterSelectorPaintingMembers(ClassInfo& cls);
  // The part of the selector (caption corner, row faces, the rest, the current row's marker)
  // that meets rect.
  virtual bool DrawSelector(HDC dc, const RECT& rect);
  // Draws (show) or erases the marker of a buffered row: a triangle for a record, a square for
  // the end-of-file row while it can become current.
  virtual bool DrawSelectorState(HDC dc, int32_t row, int32_t recNo, bool show);
  // The row's band in the selector, inset by 2 pixels; rows not buffered lie above or below.
  virtual bool GetSelectorRect(int32_t row, int32_t recNo, RECT& rect);

  // ---- render/auto_width.cpp: automatic column width
  static void RegisterAutoWidthMembers(ClassInfo& cls);
  // Fits open column n to its caption, footer and buffered cells; FALSE when n is not in view.
  virtual bool ResizeColumnAuto(int32_t n);

 protected:
  // What follows a new width of open column n: visible columns, bar, repaint, editor, owner.
  void ColumnWidthChanged(int32_t n, const Ref<TxDataColumn>& column, int32_t widthOld);

 public:

  // ---- render/footer_painting.cpp: footer painting
  static void RegisterFooterPaintingMembers(ClassInfo& cls);
  // rect: the part of the update rectangle inside the footer area.
  virtual bool DrawFooter(HDC dc, const RECT& rect);

  // ---- input/dispatch.cpp: window-message dispatch
  static void RegisterDispatchMembers(ClassInfo& cls);
  // WM_NCHITTEST's answers over the caption and the footer row (mouse messages there arrive as
  // non-client ones), and the message EDITCLOSE posts to have a closed editor's window destroyed
  // (wParam: the window).
  static constexpr int32_t CAPTIONHITCODE = 0xF001;
  static constexpr int32_t FOOTERHITCODE = 0xF002;
  static constexpr UINT DESTROYWINDOWMESSAGE = 0x1303;
  // The grid's window handler (routed before the host dispatch): NIL lets the message go on, a
  // number ends it with that result.
  virtual Usual EventHandler(ControlEvent& event);
  // The watcher on the owner window (WM_SHOWWINDOW: the editor closes or reopens); always NIL.
  virtual Usual OwnerEventHandler(ControlEvent& event);
  // The host's focus change, then the owner's CONTROLFOCUSCHANGE when it asked for it. NIL.
  Usual FocusChange(FocusChangeEvent& event) override;

 protected:
  // The parts of EVENTHANDLER.
  Usual HitTest(ControlEvent& event);
  Usual SetCursorMessage(ControlEvent& event);
  Usual CaptionDoubleClickMessage(ControlEvent& event);
  Usual CaptionPress(ControlEvent& event);
  Usual FooterClickMessage(ControlEvent& event, bool doubleClick);
  Usual DialogCode(ControlEvent& event);
  void GotFocus();
  void LostFocus();
  Usual ControlColor(ControlEvent& event);
  Usual CommandMessage(ControlEvent& event);
  Usual MenuMessage(ControlEvent& event);
  Usual MouseWheel(ControlEvent& event);
  void DestroyWindowMessage(ControlEvent& event);
  // The column the client point of a non-client message's lParam (screen coordinates) is over.
  int32_t ColumnAtMessagePoint(const ControlEvent& event);
  // The pressed (pressed TRUE) or released look of caption n while it is held.
  void DrawCaptionPress(HDC dc, int32_t n, bool pressed);

 public:

  // ---- input/keyboard.cpp: keyboard
  static void RegisterKeyboardMembers(ClassInfo& cls);
  // A key down (WM_KEYDOWN, and WM_SYSKEYDOWN through EVENTHANDLER): the key commands, Enter for
  // the dialog's default button, then the grid's keys (moves of the current cell and record,
  // selection, Enter, F5, Escape). 0 when the grid handled the key, else the host control's answer.
  Usual KeyDown(KeyEvent& event) override;
  // A character typed in the grid: 0 when it started (or tried to start) an edit, else 1.
  virtual Usual KeyChar(KeyEvent& event);

 protected:
  // The parts of KEYDOWN: the grid's own keys (false: the key goes to the host control), a move
  // of the current cell sideways, a move of the record pointer (SKIP's argument, or #GOTOP,
  // #GOBOTTOM) with the selection flags laid in for its notification, and Enter on a row.
  bool KeyTable(int32_t key, bool alt, bool shift, bool ctrl);
  void KeyCellMove(Symbol direction, DWORD flags);
  void KeyRecordMove(Symbol move, DWORD flags);
  void KeyEnter(bool shift, bool ctrl);

 public:

  // ---- input/mouse.cpp: mouse
  static void RegisterMouseMembers(ClassInfo& cls);
  // A press in the client area: a row-border drag, or closing the editor, the focus, the move of
  // the current cell with the selection and the automatic editor. 0 when handled here, else the
  // host control's answer.
  Usual MouseButtonDown(MouseEvent& event) override;
  // 0 while INTERNALMOVE is set, else the host control's answer.
  Usual MouseButtonUp(MouseEvent& event) override;
  // A left double click on the current cell tells the owner CELLDOUBLECLICK and opens the
  // editor (a push-button editor is clicked too); 0 when handled here.
  Usual MouseButtonDoubleClick(MouseEvent& event) override;
  // The host control's answer, nothing else.
  Usual MouseDrag(MouseEvent& event) override;
  // Cell drag and drop is not offered: FALSE and 0 answers, nothing kept.
  virtual bool CellDragDrop(int32_t mode, const Usual& p1, const Usual& p2);
  virtual DWORD DragDropMode() { return 0; }
  virtual void DragDropMode(DWORD) {}
  virtual bool InDrag() { return false; }
  virtual bool Drag(const Usual& event);

 protected:
  // The press's part after the focus: a selector click (S > 0) or a click on a data row.
  Usual SelectorPress(MouseEvent& event, int32_t selectorRow, bool focusGained, bool shift,
                      bool ctrl);
  Usual CellPress(MouseEvent& event, const TxCell& cell, bool focusGained, bool shift, bool ctrl);
  // EDIT under INTERNALMOVE, then the click forwarded to a non-text editor that opened.
  void EditAndForwardClick(MouseEvent& event);
  // Posts the press to an open editor that is no text editor, at its client point (0, 0).
  void ForwardClick(MouseEvent& event);
  // The ROWBUFFER position a click on row number row moves to, 0 for none.
  int32_t ClickTargetPosition(int32_t row) const;
  // The click is handled: EVENTRETURNVALUE 0, answer 0.
  Usual MouseHandled();

 public:

  // ---- input/selection.cpp: selection changes, the modes, the anchor cells, the pending flags
  static void RegisterSelectionMembers(ClassInfo& cls);
  // Applies the SELECTIONFLAG_* bits of flags (higher bits are ignored) to the cell of the
  // record recNo in column (0: the current column) or, in #ROW mode, to its whole row; with a
  // used server the row number is the record's own. Answers TRUE.
  virtual bool SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo);
  // The flags of an input with these key states: clear and add (5) for every input.
  virtual DWORD SelectionFlags(bool shift, bool ctrl, bool keyboard);
  // Always #SIMPLE. The assign ignores the value and resets the selection to the current cell.
  virtual Symbol SelectionMode();
  virtual void SelectionMode(const Usual& mode);
  virtual Symbol CurrentMode() const { return currentMode_; }
  // Stores mode unchecked (#CELL, #FIRSTCELL, #ROW); #FIRSTCELL puts the current column on the
  // first selectable one. Then the selection becomes the current cell, which is repainted.
  virtual void CurrentMode(Symbol mode);
  // The flags of the input move under way plus the PENDING_* bits; PendingFlagsBracket
  // (grid/input/selection_flags.h) lays flags in around a move.
  DWORD PendingSelectionFlags() const noexcept { return pendingSelectionFlags_; }
  void PendingSelectionFlags(DWORD word) noexcept { pendingSelectionFlags_ = word; }
  // "" while the selection is sound (rows ascending and unique, each column list ascending,
  // unique and within the open columns), else the first fault found.
  std::string CheckSelection() const;

 protected:
  // The row number of record recNo, read with the server standing on it and put back after.
  int32_t SelectionRowNo(int32_t recNo);
  // Invalidates rect on the grid's window without erasing; nothing without a window.
  void InvalidateSelection(const RECT& rect);
  void InvalidateSelection(HRGN region);

 public:
  // ---- input/mouse_loops.cpp: column and row mouse loops

  // ---- input/column_resize.cpp: column resizing by mouse
  static void RegisterColumnResizeMembers(ClassInfo& cls);
  // The open column whose right border lies within COLUMNFRAMETOLERANCE of the cursor's x (or,
  // wider than its part of the data area, is grabbed at the area's right edge), else 0.
  virtual int32_t GetColumnFrameToMouse();
  // Tracks the left button's drag of column n's right border with a line over the data rows:
  // on release the column takes the new width (at least MINIMUMCOLUMNWIDTH), the view follows
  // and the owner hears COLUMNRESIZE. FALSE when Escape, a lost capture or WM_QUIT (left
  // queued) cancelled (nothing changed) or n is no open column.
  virtual bool ResizeColumn(int32_t n);

  // ---- input/row_resize.cpp: row resizing by mouse
  static void RegisterRowResizeMembers(ClassInfo& cls);
  // The row number of the buffered row whose bottom border lies within ROWFRAMETOLERANCE of the
  // cursor's y inside the data area, else 0 (also without rows).
  virtual int32_t GetRowFrameToMouse();
  // Tracks the left button's drag of the border below buffered row `row` (Shift: whole text
  // lines): on release every row takes the new height, the grid is laid out and repainted and
  // the owner hears ROWRESIZE. FALSE when cancelled or the row is not buffered.
  virtual bool ResizeRow(int32_t row, int32_t recNo);

  // ---- input/column_move.cpp: column moving by mouse
  static void RegisterColumnMoveMembers(ClassInfo& cls);
  // Control ids of the two feedback windows of a column move.
  static constexpr int32_t COLUMNDRAGIMAGE = 0x1F41;
  static constexpr int32_t COLUMNDROPMARKER = 0x1F42;
  // Drags the caption of open column n (a scrolling one) to another place in a modal loop with
  // the mouse captured and confined to the caption strip: on release the column is moved before
  // the column under the cursor (to the end for none or the last), selection and current column
  // follow and, with cursor, capture and clip back, the owner hears COLUMNMOVE. TRUE when the
  // button was released; FALSE after Escape, a lost capture, WM_QUIT (left queued) or for no
  // scrolling column n.
  virtual bool MoveColumn(int32_t n);
  // The feedback windows' procedures: the caption image, and the drop marker.
  static LRESULT CALLBACK DragImageWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK DropMarkerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // The bitmap of column n's caption cell as the caption row draws it, WIDTH x CAPTIONHEIGHT.
  HBITMAP ColumnCaptionBitmap(int32_t n);
  // One feedback step after a dispatched message: image, edge scrolling, marker. Answers
  // whether a pause is due (an edge scroll with Shift down).
  bool ColumnMoveFeedback(HWND image, HWND marker, const RECT& clip, POINT offset, int32_t halfCursor);
  // Takes open column n out and puts it where the drop at t puts it; answers its new position.
  int32_t ReorderOpenColumn(int32_t n, int32_t t);

 public:
  // ---- input/context_menu.cpp: context menu display
  static void RegisterContextMenuShowMembers(ClassInfo& cls);
  // Shows the context menu of the place asked at (WM_CONTEXTMENU's event; lParam -1: the
  // keyboard, at the current cell). 0 when a menu was found; the grid itself when none was.
  virtual Usual ContextMenuShow(ControlEvent& event);

  // ---- edit/editing.cpp: in-cell editing: the edit state and the owner's edit protocol
  static void RegisterEditingMembers(ClassInfo& cls);
  // An edit is open: EDITACTIVE, an editor, and the editor's window still exists.
  virtual bool InEdit();
  // The editor of the open edit (or one left over from the last), null when none.
  virtual Ref<Control> EditControl() const { return editControl_; }
  // Announces phase mode to the owner's CELLEDIT (when it has one) and takes its EDITCONTROL and
  // EDITFLAGS back unless it answered FALSE; phase 3 also validates the editor. FALSE when the
  // owner refused or the validation failed.
  virtual bool CellEdit(int32_t mode);

 protected:
  // There is an editor and its window still exists.
  static bool EditorWindowExists(const Ref<Control>& editor);

  // ---- edit/validation.cpp: validation of the editor's input
 protected:
  // The editor's own rules (none for a logic column) after it took its typed text; a failure is
  // shown in a message box owned by the grid. Answers the verdict.
  bool ValidateEdit();

 public:
  // ---- edit/closing.cpp: closing with write-back, cancelling, undo, clipboard
  static void RegisterClosingMembers(ClassInfo& cls);
  // Ends the open edit: the owner and the validation may refuse (the editor gets the focus
  // back); otherwise the value is written back through the column and the editor taken down.
  virtual bool EditClose();
  // Ends the open edit without writing; only the owner may refuse.
  virtual bool EditCancel();
  // Puts the column's value back into the open editor; the edit stays open.
  virtual bool EditUndo();
  // The open editor's clipboard commands, where it has them; answer the grid.
  virtual Tabrix& Paste();
  virtual Tabrix& Cut();

 protected:
  // After a refusal: the grid's window (or its shell child) to the front, the editor focused.
  void ReactivateEditor();
  // The editor's value into the column by the editor's kind; TRUE when a value was written.
  bool WriteBack();
  // WriteBack into the record the edit was opened for; FALSE when that record cannot be reached.
  bool WriteBackToEditRecord();
  // What the editor shows, by its kind: equal readings mean the user changed nothing.
  static std::vector<Usual> EditorShown(Object& editor);
  // The reading of editShownBy_ right after it was filled: a close that finds the same writes
  // nothing.
  std::vector<Usual> editShown_;
  Ref<Control> editShownBy_;
  // Set while the owner and the validation of any grid judge a close and a refused close gives
  // its editor the focus back: the focus losses that the error box and the refocusing cause,
  // here or in another grid's editor, close nothing.
  static inline bool editClosing_ = false;
  // The open edit ended for the window's destruction: written when valid, else cancelled, with
  // no message box and no editor brought back.
  void CloseEditForDestruction();
  // Set while CloseEditForDestruction runs.
  bool windowDestroying_ = false;
  // The closed editor whose destruction waits for the DESTROYWINDOWMESSAGE its close posted.
  Ref<Control> deferredEditor_;

 public:

  // ---- input/selection_list.cpp: the selection list's primitives
  static void RegisterSelectionListMembers(ClassInfo& cls);
  // #SINGLE selects the cell (column 0 or #ROW mode: the whole row) of record recNo (NIL: the
  // server's record) at row (NIL: the record's row number) in column (NIL: the current column)
  // and invalidates what became selected. Any other mode, #BLOCK included, answers FALSE.
  virtual bool SelectionSet(const Usual& mode, const Usual& column = Usual(),
                            const Usual& row = Usual(), const Usual& recNo = Usual());
  // #ALL: everything; #ALLWITHOUT: everything but the row or cell of recNo; #SINGLE: that one
  // cell (column 0 or #ROW mode: the row). Invalidates what lost its selection. FALSE for
  // another mode, or for #SINGLE when that cell or row is not selected.
  virtual bool SelectionRemove(const Usual& mode, const Usual& column = Usual(),
                               const Usual& row = Usual(), const Usual& recNo = Usual());
  // Renumbers the selected columns after count (NIL: 1) open columns from first (NIL or 0: all
  // from 1) moved to start at target, or were closed (target 0). A non-empty second argument
  // changes nothing. Repaints nothing; answers TRUE.
  virtual bool SelectionMove(const Usual& first, const Usual& firstRow, const Usual& target,
                             const Usual& targetRow = Usual(), const Usual& count = Usual(),
                             const Usual& countRows = Usual());

  // ---- input/selection_queries.cpp: selection queries and iteration
  static void RegisterSelectionQueryMembers(ClassInfo& cls);
  // The record has an entry, whole or some of its cells (row is not used).
  virtual bool IsRowSelected(DWORD row, int32_t recNo);
  // The cell is selected; in a whole-row entry column 0 and every selectable column are.
  virtual bool IsCellSelected(int32_t column, int32_t row, int32_t recNo);
  // column is an open column whose SELECTABLE is TRUE (row and record are not used).
  virtual bool IsCellSelectable(int32_t column, int32_t row, int32_t recNo);
  // A selectable open column in the current row by direction (#FIRST, #LAST, #PREVIOUS, #NEXT;
  // any other: column itself or the nearest after it, else the nearest before it), else 0.
  virtual int32_t GetNewSelectableColumn(int32_t column, Symbol direction);

 protected:
  int32_t FindColumn(int32_t column, Symbol direction, const std::function<bool(int32_t)>& qualifies);

 public:
  // The number of rows with a whole or partial selection.
  virtual int32_t SelectionRowCount();
  // The record numbers of the selected rows in list order, 0 at the end; then, within the row
  // last answered, its selected columns ascending, 0 at the end and for a whole row.
  virtual int32_t SelectionFirstRow();
  virtual int32_t SelectionNextRow();
  virtual int32_t SelectionFirstColumn();
  virtual int32_t SelectionNextColumn();
  // NIL (omitted) or TRUE keeps the selection painted while the grid has no focus, anything
  // else does not; repaints nothing; answers the grid.
  virtual Tabrix& EnableInactiveSelection(const Usual& enable = Usual());
  virtual bool IsInactiveSelectionEnabled() { return inactiveSelectionEnabled_; }

 protected:
  // The position (1-based) of the first SELECTIONLIST entry of record recNo, else 0.
  int32_t SelectionIndexOf(int32_t recNo) const;

 public:

  // ---- render/client_area.cpp: client-area split, area rectangles, heights, scroll-bar modes
  static void RegisterClientAreaMembers(ClassInfo& cls);
  // Divides the client area into the six area rectangles and shows, hides and places the bars.
  virtual bool SplitClientArea();
  // New boxes of the areas, in client coordinates.
  virtual Ref<BoundingBox> CaptionArea() const { return BoundingBox::FromRect(captionArea_); }
  virtual Ref<BoundingBox> DataArea() const { return BoundingBox::FromRect(dataArea_); }
  virtual Ref<BoundingBox> SelectorArea() const { return BoundingBox::FromRect(selectorArea_); }
  virtual Ref<BoundingBox> FooterArea() const { return BoundingBox::FromRect(footerArea_); }
  virtual Ref<BoundingBox> DynamicDataArea() const { return BoundingBox::FromRect(dynamicDataArea_); }
  virtual int32_t CaptionHeight() const { return captionHeight_; }
  // Stores the height and lays out again.
  virtual void CaptionHeight(int32_t height);
  virtual int32_t FooterHeight() const { return footerHeight_; }
  virtual void FooterHeight(int32_t height) { footerHeight_ = height; }
  virtual int32_t RowHeight() const { return rowHeight_; }
  virtual void RowHeight(int32_t height) { rowHeight_ = height; }
  virtual int32_t RowHeightMax() const { return 0; }
  virtual void RowHeightMax(int32_t) {}
  virtual Symbol HorizontalScrollBarMode() const { return horizontalScrollBarMode_; }
  virtual void HorizontalScrollBarMode(Symbol mode);
  virtual Symbol VerticalScrollBarMode() const { return verticalScrollBarMode_; }
  virtual void VerticalScrollBarMode(Symbol mode);
  virtual int32_t VisibleRowCount() const { return visibleRowCount_; }
  // The rows that fit in the data area, a partly visible last row (and one more on an exact fit)
  // included.
  virtual int32_t GetCountOfVisibleRows(int32_t recNo);
  virtual int32_t GetRowHeight() { return rowHeight_; }
  // Rows of their own height are not offered: FALSE, 0 and an empty list.
  virtual bool ExistRowsWithVariableHeight() { return false; }
  virtual Usual EnableRowHeightVariable(const Usual&) { return false; }
  virtual bool IsRowHeightVariable() { return false; }
  virtual int32_t ColumnVariableHeightCount() { return 0; }
  virtual Usual ColumnVariableHeightList() { return Usual(MakeRef<Array>()); }

  // ---- render/hit_tests.cpp: points to columns, cells and selector rows; visibility tests
  static void RegisterHitTestMembers(ClassInfo& cls);
  // The open column under a client point, 0 for none.
  virtual int32_t GetColumnToPoint(const Point& point);
  // A new cell {column, row, record} under the point, 0 where nothing was hit.
  virtual Ref<TxCell> GetCellToPoint(const Point& point);
  // The row of the selector cell under the point (below the rows: the last visible row), or 0.
  virtual int32_t GetSelectorToPoint(const Point& point);
  virtual bool IsColumnVisible(int32_t column, bool partial);
  // A buffered row holds recNo (without partial: not the last, partly visible row).
  virtual bool IsRowVisible(int32_t row, int32_t recNo, bool partial);
  virtual bool IsRecordVisible(int32_t recNo, bool partial);
  virtual bool IsCellVisible(int32_t column, int32_t row, int32_t recNo, bool partial);

  // ---- render/column_views.cpp: column view styles per area
  static void RegisterColumnViewMembers(ClassInfo& cls);
  // One attribute of a column's area (#CAPTION, #DATA, #FOOTER): its own view style's, else the
  // grid's view style's of that area; null when neither sets it or for another area. A null
  // column counts as one without view styles.
  virtual Ref<TxGrid> GetColumnGrid(Symbol area, Ref<TxDataColumn> column);
  virtual Ref<Brush> GetColumnBackground(Symbol area, Ref<TxDataColumn> column);
  virtual Ref<tabrix::Font> GetColumnFont(Symbol area, Ref<TxDataColumn> column);
  virtual Ref<Color> GetColumnForeground(Symbol area, Ref<TxDataColumn> column);
  // The alignment value (TXALIGN_*): horizontal and vertical parts resolved separately, column
  // first; an open horizontal part defaults by area, view kind and type; 0 for another area.
  virtual int32_t GetColumnAlignment(Symbol area, Ref<TxDataColumn> column);
  // The view kind of the column's data: its VIEWVALUEAS, for logic columns else VIEWLOGICAS, else
  // #TEXT; empty for "O" and "U" columns without one (the value's class decides).
  virtual Symbol GetColumnViewValueAs(Ref<TxDataColumn> column);

 protected:
  Ref<TxViewStyle> AreaView(Symbol area);

 public:
  // ---- render/cell_colors.cpp: cell colours and fonts
  static void RegisterCellColorMembers(ClassInfo& cls);
  // The colour spec of a row (column 0) or cell from the grid's colour conditions, else
  // {data foreground, data background, four null objects}; the font from its font conditions.
  virtual Ref<Array> GetColorSpec(int32_t column, int32_t row);
  virtual Ref<tabrix::Font> GetFontSpec(int32_t column, int32_t row);
  // The text colour of a painted cell from its merged spec (null or empty: nothing set) and its
  // state; null: the cell has no colour of its own (the device context's stays). rowPosition and
  // dataGrid are not used.
  virtual Ref<Color> GetValueForeground(int32_t rowPosition, const Ref<Array>& spec, Ref<TxGrid> dataGrid,
                                        Symbol view, bool active, bool selected, bool deleted,
                                        bool enabled, bool current);
  // The background brush of a painted cell; never null. rowPosition is the 1-based position in
  // ROWBUFFER (stripes follow screen rows); view and deleted are not used.
  virtual Ref<Brush> GetValueBackground(int32_t rowPosition, const Ref<Array>& spec, Ref<TxGrid> dataGrid,
                                        Symbol view, bool active, bool selected, bool deleted,
                                        bool enabled, bool emptyRow, bool current);
  // TRUE when DATAVIEW's grid, or the own data grid of a visible column, has row stripes.
  virtual bool IsMultipleColorInGrid();

  // ---- edit/opening.cpp: opening an edit
  static void RegisterOpeningMembers(ClassInfo& cls);
  // Opens the in-cell editor on the current cell: the checks, closing an open edit, the owner's
  // phases START, CREATED and SHOW, the editor made (unless the owner gave one), routed, filled,
  // shown and focused. TRUE when the editor is open and focused.
  virtual bool Edit();
  virtual bool Editable() const { return editable_; }
  // Stores the switch only; an open edit stays open.
  virtual void Editable(bool on) { editable_ = on; }
  virtual Usual AutoEdit() const { return autoEdit_; }
  // Stores value and derives AUTOEDITMODE (TRUE: #PERMANENT, a symbol: itself, an empty value:
  // none, anything else: unchanged); #PERMANENT sets AUTOSKIP and may open the editor at once.
  // The modes, for an EDITABLE grid:
  //   none        Enter, a double click or EDIT() opens the editor; typed characters do nothing.
  //               In the editor Enter writes and stays, Escape cancels, the arrows stay in a text.
  //   #SENSITIVE  as none, and a typed character opens the editor with that character, a click on
  //               the current cell of the focused grid opens it, and Enter in the editor writes
  //               and goes on to the next editable cell.
  //   #EXCEL      a typed character or such a click opens the editor; Enter outside it moves one
  //               row down; in the editor Enter and Down write and go one row down, and the other
  //               arrows, Home and End write and leave the cell, as in a spreadsheet.
  //   #PERMANENT  the editor is always open on the current cell and follows every move; Enter
  //               goes on to the next editable cell; the key commands see the editor's keys.
  virtual void AutoEdit(const Usual& value);
  virtual Symbol AutoEditMode() const { return autoEditMode_; }

 protected:
  // The editor takes the column's value (a push button its display text).
  void FillEditor(TxDataColumn& column);
  // The answer to an owner's refusal of an opening: the edit stays active only for an editor
  // already on screen.
  void OpeningRefused();
  // Set while EDIT runs (but for the events it lets through): an EDIT inside it is refused.
  bool editOpening_ = false;

 public:
  // ---- edit/placement.cpp: editor placement
  static void RegisterPlacementMembers(ClassInfo& cls);
  // The cell's rectangle inside its data grid lines (and a push button's margins): GETCELLRECT's
  // answer.
  virtual bool GetEditRect(int32_t column, int32_t row, int32_t recNo, RECT& rect);
  // Moves an editor over its cell: (editor, column, row, recNo) places that editor; otherwise
  // the open edit's editor over EDITCELL, whose parts a1..a3 replace when they are numbers.
  // FALSE when there was nothing to place.
  virtual bool EditRecalculate(const Usual& a1 = Usual(), const Usual& a2 = Usual(),
                               const Usual& a3 = Usual(), const Usual& a4 = Usual());

 protected:
  // The square of a check box in rect (changed in place) by the margins of grid and the
  // alignments of the column's and the grid's data views; atCreation gives an open horizontal
  // alignment its default by type, otherwise it centres.
  void PlaceCheckBox(RECT& rect, TxDataColumn* column, TxGrid* grid, const std::string& type,
                     bool atCreation);

 public:
  // ---- edit/editor_creation.cpp: editor creation
  static void RegisterEditorCreationMembers(ClassInfo& cls);
  // The control id of every editor EDITCREATE makes.
  static constexpr int32_t EDITCONTROLID = 8001;
  // A new, hidden editor control for the cell, a child of the grid over its edit rectangle:
  // symClass (empty: chosen from the column), style (NIL: the family's default) and arg6 (the
  // check box's text, the combo box's type, else the constructor's last argument).
  virtual Ref<Control> EditCreate(int32_t column, int32_t row, int32_t recNo, Symbol symClass,
                                  const Usual& style = Usual(), const Usual& arg6 = Usual());

  // ---- edit/cell_movement.cpp: cell-to-cell movement
  static void RegisterCellMovementMembers(ClassInfo& cls);
  // Moves the current cell to the previous, next, first or last selectable or editable cell,
  // wrapping to the neighbour record; each argument NIL takes its default.
  virtual bool SkipToCell(const Usual& direction = Usual(), const Usual& kind = Usual(),
                          const Usual& selectionFlags = Usual(), const Usual& skipRow = Usual(),
                          const Usual& scroll = Usual(), const Usual& edit = Usual());
  // GETNEWSELECTABLECOLUMN's search over the selectable columns that are also EDITABLE.
  virtual int32_t GetNewEditableColumn(int32_t column, Symbol direction);
  // What Tab does (#MOVETOCONTROL, #MOVETOSELECTABLECELL, #MOVETOEDITABLECELL), stored unchecked.
  virtual Symbol TabKeyMode() const { return tabKeyMode_; }
  virtual void TabKeyMode(Symbol mode) { tabKeyMode_ = mode; }
  // TRUE wraps sideways moves to the neighbour row; #WHENFOCUSCHANGE wraps only a Tab that
  // comes back into the grid. Stored unchanged.
  virtual Usual AutoSkip() const { return autoSkip_; }
  virtual void AutoSkip(const Usual& value) { autoSkip_ = value; }
  // lSkipRow of the sideways moves: AUTOSKIP is the logic TRUE.
  bool SkipsRow() const { return autoSkip_.IsLogic() && autoSkip_.AsLogic(); }

  // ---- edit/routing.cpp: editor message routing
  static void RegisterRoutingMembers(ClassInfo& cls);
  // The open editor's handler (routed before the editor's own processing): the editing keys by
  // AUTOEDITMODE, Tab, paste, focus loss and context-menu commands. NIL lets the message go on.
  virtual Usual EditEventHandler(ControlEvent& event);

 protected:
  // The parts of EDITEVENTHANDLER; the key tables answer nullopt where their answer stays unset.
  Usual EditKeyDown(ControlEvent& event);
  std::optional<Usual> EditKeyPlain(UINT key, bool ctrl);
  std::optional<Usual> EditKeyExcel(UINT key, bool ctrl);
  std::optional<Usual> EditKeyPermanent(UINT key, bool shift, bool ctrl);
  Usual EditChar(ControlEvent& event);
  Usual EditPaste();
  Usual EditDialogCode(ControlEvent& event);
  void EditFocusNotice(ControlEvent& event);
  Usual EditKillFocus(ControlEvent& event);
  Usual EditMenuCommand(ControlEvent& event);
  // The server's record number (0 without a used server); after a close, a record other than
  // prior is announced again with GOTO and TRUE answers that the record moved.
  int32_t EditRecNo();
  bool EditRecordMoved(int32_t prior);
  // One record forward after a close (steps on, else appends under AUTOAPPEND); focus gives the
  // grid the focus and repaints the current cell before an append, after a skip. TRUE when it
  // skipped or appended.
  bool EditForwardRow(bool focus);
  // The server move run with the selection flags of a plain move laid into the pending flags.
  template <class F>
  void EditBracketedMove(F&& move);
  // PgUp or PgDn as a bracketed move: with Ctrl to the first or last record, else by a page.
  void EditPageMove(UINT key, bool ctrl);

 public:

  // ---- core/notify_record_change.cpp: record-change notification
  // Follows the server's record: moves the current row, scrolls by a row or by skip (the records
  // skipped; NIL or 0 unknown), or places the window anew. code is not looked at. TRUE.
  virtual bool NotifyRecordChange(const Usual& code = Usual(), const Usual& skip = Usual());

  // ---- core/notify_top_bottom.cpp: top and bottom notifications
  // The server went to its first or last record: the window begins or ends with it and it
  // becomes current. The arguments are not looked at. TRUE.
  virtual bool NotifyGoTop(const Usual& code = Usual(), const Usual& description = Usual());
  virtual bool NotifyGoBottom(const Usual& code = Usual(), const Usual& description = Usual());

  // ---- core/notify_delete.cpp: delete notification
  // The server's record was deleted or recalled: its row is re-read, or taken out when deleted
  // records are hidden. The arguments are not looked at. TRUE.
  virtual bool NotifyDelete(const Usual& code = Usual(), const Usual& description = Usual());

 protected:
  // Whether the bound server hides deleted records (its DELETEDSCOPE, else the host setting).
  bool ServerHidesDeleted(Object& server);

 public:
  // ---- core/notify_append.cpp: append notification
  // The server appended a record and stands on it: it is shown and becomes current. NIL.
  virtual Usual NotifyAppend(const Usual& code = Usual(), const Usual& description = Usual());

  // ---- core/notify_field_change.cpp: field-change notification
  // A field of the server's record changed: the row is rewritten in place, re-read, or the grid
  // refreshed when the order or filter may depend on it. The field is given by its symbol, its
  // name as a text or its number; NIL (or anything else) names no field. NIL.
  virtual Usual NotifyFieldChange(const Usual& code, const Usual& field);

 protected:
  // Whether the active order's key or condition, or the filter, names field.
  bool FieldTouchesOrder(Object& server, Symbol field);

 public:
  // ---- render/caption_painting.cpp: caption row
  static void RegisterCaptionPaintingMembers(ClassInfo& cls);
  // The caption cells of the visible columns that meet update, framed, filled and captioned by
  // their caption views; with GRIDINEMPTYAREA an empty cell over the rest of the row. TRUE.
  virtual bool DrawCaption(HDC dc, const RECT& update);

  // ---- render/grid_lines.cpp: grid lines and empty area
  static void RegisterGridLineMembers(ClassInfo& cls);
  // The one-pixel lines (or button frames) of the data cells by each column's data grid; with
  // GRIDINEMPTYAREA also the rows below the records and the space right of the columns. TRUE.
  virtual bool DrawGrid(HDC dc, const RECT& update);

 protected:
  // Rules one column from x to right over the first rows buffered rows by style; fill (when
  // given) covers the rows from eofRow on, within update.
  void RuleColumn(HDC dc, const RECT& update, int32_t style, int32_t x, int32_t right, int32_t rows,
                  int32_t eofRow, HBRUSH fill);

 public:
  // ---- end of members

  // ---- fields, in the order of the grid's record
 protected:
  Ref<Object> keyCommand_;  // a TXKEYCOMMANDLIST once read
  Ref<TxViewStyle> captionView_;
  Ref<TxViewStyle> dataView_;
  Ref<TxViewStyle> footerView_;
  bool gridInEmptyArea_ = false;
  Ref<TxFontConditionList> fontCondition_;
  Ref<TxColorConditionList> colorCondition_;
  bool fontConditionServerLent_ = false;   // fontCondition_ holds the bound server, lent by USE
  bool colorConditionServerLent_ = false;  // the same for colorCondition_
  Ref<Color> deletedForeground_;
  Ref<Color> currentForeground_;
  Ref<Brush> currentBackground_;
  Ref<Color> selectedForeground_;
  Ref<Brush> selectedBackground_;
  Ref<Color> inactiveSelectedForeground_;
  Ref<Brush> inactiveSelectedBackground_;
  bool inactiveSelectionEnabled_ = false;
  int32_t captionHeight_ = 0;  // text height of "J" + 5 after construction
  RECT captionArea_{};
  RECT dataArea_{};
  RECT frozenDataArea_{};
  RECT dynamicDataArea_{};
  RECT footerArea_{};
  int32_t footerHeight_ = 0;
  RECT selectorArea_{};
  bool selectorEnabled_ = false;
  int32_t selectorWidth_ = 0;  // ROWHEIGHT - 3 after construction
  HWND horizontalScrollBarHandle_ = nullptr;
  Symbol horizontalScrollBarMode_ = Symbol::Intern("AUTO");
  HWND verticalScrollBarHandle_ = nullptr;
  Symbol verticalScrollBarMode_ = Symbol::Intern("AUTO");
  int32_t horizontalScrollScale_ = 0;
  int32_t verticalScrollScale_ = 0;
  Usual autoClose_ = false;
  bool orderActive_ = false;
  bool serverHasChildren_ = false;
  int32_t notifySuspendCount_ = 0;
  bool genericServer_ = false;
  int32_t firstRecNo_ = 0;
  int32_t firstRowNo_ = 0;
  int32_t lastRecNo_ = 0;
  int32_t eofRecNo_ = 0;
  int32_t cachedLastRec_ = 0;
  int32_t cachedRowCount_ = 0;
  Symbol rowMode_ = Symbol::Intern("RELATIVE");
  Symbol rowCountMode_ = Symbol::Intern("AUTO");
  std::vector<RowEntry> rowBuffer_;
  std::vector<std::vector<CellEntry>> dynamicCellBuffer_;
  std::vector<std::vector<CellEntry>> frozenCellBuffer_;
  std::vector<Ref<TxDataColumn>> columnList_;
  int32_t columnCount_ = 0;
  std::vector<Ref<TxDataColumn>> columnOpenList_;
  int32_t columnOpenCount_ = 0;
  int32_t freeze_ = 0;
  int32_t firstVisibleColumn_ = 0;
  int32_t lastVisibleColumn_ = 0;
  int32_t firstVisibleRowNo_ = 0;
  int32_t lastVisibleRowNo_ = 0;
  int32_t visibleRowCount_ = 0;
  int32_t rowHeight_ = 0;  // text height of "J" + 2 x (data grid height + 1) after construction
  int32_t firstVisibleRecNo_ = 0;
  bool eofRowInBuffer_ = false;
  int32_t currentRecNo_ = 0;
  int32_t currentRow_ = 0;
  int32_t currentColumn_ = 0;
  Symbol viewLogicAs_;  // NIL: the null symbol
  Ref<Object> commandOwner_;
  OwnerCapabilities ownerCapabilities_;
  bool columnMoveEnabled_ = true;
  bool columnResizeEnabled_ = true;
  bool captionClickEnabled_ = false;
  bool rowResizeEnabled_ = false;
  bool wordBreakInMemo_ = false;
  Symbol fieldChangeMode_;
  bool refreshPending_ = false;
  bool editable_ = false;
  Usual autoEdit_;
  Symbol autoEditMode_;
  bool editActive_ = false;
  Ref<Control> editControl_;
  Ref<TxCell> editCell_;
  DWORD editFlags_ = 0;
  bool autoAppend_ = false;
  DWORD autoRefreshTime_ = 0;
  bool skipEofEnabled_ = false;
  Symbol currentMode_ = Symbol::Intern("CELL");
  std::vector<SelectionEntry> selectionList_;
  Ref<TxCell> selectionAnchor_;
  Ref<TxCell> selectionEnd_;
  std::array<int32_t, 3> selectionCursor_{};
  Ref<Array> propertyList_;  // {symbol, value} pairs
  bool scrollActive_ = false;
  bool autoRefreshActive_ = false;
  bool internalMove_ = false;
  DWORD pendingSelectionFlags_ = 0;
  int32_t sequenceDepth_ = 0;
  DWORD savedWorkArea_ = 0;
  std::array<Ref<Menu>, 4> contextMenuList_;  // caption, data, footer, selector
  Ref<Menu> activeContextMenu_;
  bool contextMenuTracking_ = false;
  Symbol tabKeyMode_ = Symbol::Intern("MOVETOCONTROL");
  Usual autoSkip_ = false;

 private:
  bool destructed_ = false;
};

// The timer of the automatic refresh.
constexpr UINT_PTR AUTOREFRESHTIMERID = 0xFABC;

}  // namespace tabrix
