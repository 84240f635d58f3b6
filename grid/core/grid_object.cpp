// grid_object.cpp: the grid's construction, its ways of ending, SETEXSTYLE and the binding slot.
#include <windows.h>

#include "columns/tx_pointers.h"
#include "grid/core/startup.h"
#include "grid/module.h"
#include "grid/tabrix.h"
#include "host/dadar/routing.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/handle_values.h"
#include "host/gui/pointer.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/collector.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

// The height of "J" in the default font, from which the first row and caption heights come.
int32_t DefaultTextHeight() {
  // Without a measured size the height is 0, and the row and caption heights shrink to their fixed
  // extras.
  Ref<Dimension> size = txfntSizeText("J", Usual(), false, 0, 0);
  return size ? size->Height() : 0;
}

// A view style of the grid's own: kept when a subclass set one, given a grid when it has none.
void EnsureView(Ref<TxViewStyle>& view, int32_t gridStyle) {
  if (!view) {
    view = MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, MakeRef<TxGrid>(gridStyle));
  } else if (!view->Grid()) {
    view->Grid(MakeRef<TxGrid>(gridStyle));
  }
}

HWND CreateScrollBar(HWND parent, const char* title, DWORD style) {
  // A child window cannot exist without a parent, so a grid without a window gets null handles.
  // The bars start with no size and without WS_VISIBLE, and so stay unseen until they are placed
  // and shown.
  if (!parent) return nullptr;
  return CreateWindowExA(0, "scrollbar", title, style, 0, 0, 0, 0, parent, nullptr,
                         ModuleInstance(), nullptr);
}

}  // namespace

Tabrix::Tabrix() = default;

Tabrix::Tabrix(Ref<EventContext> owner, const Usual& id, const Point& origin,
               const Dimension& size, const Usual& style) {
  Construct(std::move(owner), id, origin, size, style);
}

Tabrix::Tabrix(Args args) {
  // The late-bound arguments are owner, id, origin, size and style, in that order; an origin or
  // size that is not given becomes zero.
  Ref<Point> origin = ObjectArg<Point>(Arg(args, 2), "TABRIX");
  Ref<Dimension> size = ObjectArg<Dimension>(Arg(args, 3), "TABRIX");
  Construct(OwnerArg(Arg(args, 0), "TABRIX"), Arg(args, 1), origin ? *origin : Point(0, 0),
            size ? *size : Dimension(0, 0), Arg(args, 4));
}

Tabrix::~Tabrix() = default;

void Tabrix::Construct(Ref<EventContext> owner, const Usual& id, const Point& origin,
                       const Dimension& size, const Usual& style) {
  // A reference taken and dropped by a member called from here must not end the object before
  // its creator holds it: the count is raised for the construction and put back unreleased.
  struct ConstructionHold {
    Tabrix& grid;
    explicit ConstructionHold(Tabrix& g) : grid(g) { grid.AddRef(); }
    ~ConstructionHold() { grid.SetRefCount(grid.RefCount() - 1); }
  } hold(*this);
  RegisterTabrixClasses();
  // Paired with UnRegisterAxit in Destruct.
  RegisterAxit(*this);

  autoClose_ = false;
  frozenCellBuffer_.clear();
  dynamicCellBuffer_.clear();
  rowBuffer_.clear();
  columnList_.clear();
  columnOpenList_.clear();

  // This has to come before the heights: afterwards each view has a grid, so dataView_->Grid() can
  // be used below without a null test.
  EnsureView(dataView_, 1);
  EnsureView(captionView_, 4);
  EnsureView(footerView_, 4);

  const int32_t textHeight = DefaultTextHeight();
  Ref<TxGrid> dataGrid = dataView_->Grid();
  // Text 16 high with a grid height of 1 gives rows of 20, a caption of 21 and a selector 17 wide.
  // The selector width comes from the row height and must follow it. Font uses the same formulas
  // when a data font is set later.
  rowHeight_ = textHeight + 2 * (dataGrid->Height() + 1);
  captionHeight_ = textHeight + 5;
  selectorWidth_ = rowHeight_ - 3;

  rowMode_ = "RELATIVE"_sym;
  rowCountMode_ = "AUTO"_sym;
  currentMode_ = "CELL"_sym;
  selectionList_.clear();
  // The context menus stay as a subclass may have set them; unset positions are null already.

  tabKeyMode_ = "MOVETOCONTROL"_sym;
  autoSkip_ = false;
  columnMoveEnabled_ = true;
  columnResizeEnabled_ = true;
  captionClickEnabled_ = false;
  rowResizeEnabled_ = false;

  // The owner also serves as command owner until COMMANDOWNER is assigned. It is set before the
  // window is created, so a notification raised during creation already finds it.
  CommandOwner(Ref<Object>(owner));

  propertyList_ = MakeRef<Array>();
  PropertyPut("SCROLLPOINTER"_sym, MakeRef<Pointer>(POINTERFOURARROW));
  PropertyPut("COLUMNMOVEPOINTER"_sym, MakeRef<TxPtrColumnMove>());
  PropertyPut("COLUMNRESIZEPOINTER"_sym, MakeRef<TxPtrColumnResize>());
  PropertyPut("ROWRESIZEPOINTER"_sym, MakeRef<TxPtrRowResize>());
  Ref<Array> views = MakeRef<Array>();
  views->Add(Usual("CHECKBOX"_sym));
  PropertyPut("VALUEVIEWLIST"_sym, views);
  PropertyPut("INFOINENTIREAREA"_sym, false);
  PropertyPut("SCROLLTHUMBDRAGREFRESH"_sym, false);
  PropertyPut("DRAGSINGLEPOINTER"_sym, MakeRef<TxPtrDragSingle>());
  PropertyPut("DRAGMULTIPLEPOINTER"_sym, MakeRef<TxPtrDragMultiple>());
  PropertyPut("DEFAULTBUTTONMANAGE"_sym, true);

  // An object as id creates the control without a style argument. A given style is used as it is,
  // with nothing added to it here; only the last branch supplies the default style and the sunken
  // client edge.
  if (id.IsObject()) {
    CustomControl::Create(owner, id, origin, size);
  } else if (!style.IsNil()) {
    CustomControl::Create(owner, id, origin, size, static_cast<DWORD>(ParamArg(style, "TABRIX")));
  } else {
    CustomControl::Create(owner, id, origin, size, WS_CHILD | WS_TABSTOP);
    SetExStyle(WS_EX_CLIENTEDGE);
  }

  // The grid listens to its own events and to its owner's. Destruct takes both registrations back.
  txRegisterByEventHandler(*this, *this, "EVENTHANDLER"_sym, 0);
  if (owner) txRegisterByEventHandler(*owner, *this, "OWNEREVENTHANDLER"_sym, 0);

  Recalculate();

  // The window's built-in scroll bars are turned off because the grid uses two child controls
  // instead. WS_CLIPCHILDREN keeps the grid's own painting from drawing over them.
  SetStyle(WS_CLIPCHILDREN);
  SetStyle(WS_HSCROLL, false);
  SetStyle(WS_VSCROLL, false);

  horizontalScrollBarMode_ = "AUTO"_sym;
  verticalScrollBarMode_ = "AUTO"_sym;
  // The bars need the grid's handle as parent, so they can only be made after Create.
  horizontalScrollBarHandle_ =
      CreateScrollBar(Handle(), "TabrixHSCROLL", WS_CHILD | WS_CLIPSIBLINGS | SBS_HORZ);
  verticalScrollBarHandle_ =
      CreateScrollBar(Handle(), "TabrixVSCROLL", WS_CHILD | WS_CLIPSIBLINGS | SBS_VERT);
}

void Tabrix::ReleaseServer(Object& server) {
  // Unregistering may drop the references the server and the grid hold on each other, so both are
  // kept alive until the last message is sent.
  Ref<Object> keep(&server);
  Ref<Tabrix> self(this);
  // The grid unregisters in each case, and before any close. TRUE closes the server outright;
  // ONLYWHENLASTCLIENT passes TRUE along and leaves the closing to the server; any other value
  // leaves the server open.
  if (autoClose_.IsLogic() && autoClose_.AsLogic()) {
    Send(server, "UNREGISTERCLIENT"_sym, self, false);
    Send(server, "CLOSE"_sym);
  } else if (autoClose_.IsSymbol() && autoClose_.AsSymbol() == "ONLYWHENLASTCLIENT"_sym) {
    Send(server, "UNREGISTERCLIENT"_sym, self, true);
  } else {
    Send(server, "UNREGISTERCLIENT"_sym, self, false);
  }
}

Usual Tabrix::Destruct() {
  if (destructed_) return Usual();
  // Set before the work starts, so that a handler or server calling back into Destruct returns at
  // once instead of tearing down twice.
  destructed_ = true;
  Ref<Tabrix> self(this);  // the handlers and the server may hold the last other references

  if (!InCollect()) UnRegisterAxit(*this);
  // Stopped first, so that no refresh tick reaches a grid whose server and buffers are gone.
  if (Handle()) KillTimer(Handle(), AUTOREFRESHTIMERID);
  if (Owner()) txUnregisterByEventHandler(*Owner(), *this);
  txUnregisterByEventHandler(*this, "ALL"_sym);

  if (Ref<Object> server = Server()) {
    // Open walks are ended while the server is still attached, then the server is released, and
    // only then is the grid's reference to it dropped.
    CloseOpenWalks();
    ReleaseServer(*server);
    Server(nullptr);
  }

  for (Ref<Menu>& menu : contextMenuList_) {
    if (menu) menu->Destroy();
  }

  // From here on the views are null and the buffers empty. Code that can run after Destruct has to
  // test for this, as Font does with Destructed().
  keyCommand_.reset();
  captionView_.reset();
  dataView_.reset();
  footerView_.reset();
  fontCondition_.reset();
  colorCondition_.reset();
  fontConditionServerLent_ = colorConditionServerLent_ = false;
  deletedForeground_.reset();
  currentForeground_.reset();
  currentBackground_.reset();
  selectedForeground_.reset();
  selectedBackground_.reset();
  inactiveSelectedForeground_.reset();
  inactiveSelectedBackground_.reset();
  rowBuffer_.clear();
  dynamicCellBuffer_.clear();
  frozenCellBuffer_.clear();
  columnList_.clear();
  columnOpenList_.clear();
  commandOwner_.reset();
  // Cleared together with the command owner, so that no flag outlives the object it describes.
  ownerCapabilities_ = OwnerCapabilities();
  editControl_.reset();
  deferredEditor_.reset();
  editCell_.reset();
  selectionList_.clear();
  selectionAnchor_.reset();
  selectionEnd_.reset();
  propertyList_.reset();
  for (Ref<Menu>& menu : contextMenuList_) menu.reset();
  activeContextMenu_.reset();
  return Usual();
}

void Tabrix::Axit() { Destruct(); }

void Tabrix::Destroy() {
  Ref<Tabrix> self(this);
  // An open edit is closed first, because Destruct drops the edit control and the server it
  // belongs to. The window goes last, since Destruct still needs its handle to stop the timer.
  // After an earlier Destruct only the window is left to destroy.
  if (!destructed_) CloseEditForDestruction();
  Destruct();
  CustomControl::Destroy();
}

Usual Tabrix::Unlink(const Usual&) {
  Ref<Tabrix> self(this);
  // Detaches the server by using the null object in its place; the grid itself stays alive and is
  // the answer. The argument is ignored.
  if (!destructed_ && Server()) Use(Usual::NullObject());
  return Usual(self);
}

void Tabrix::SetExStyle(DWORD exStyle, bool enable) {
  CustomControl::SetExStyle(exStyle, enable);
  switch (exStyle) {
    case WS_EX_CLIENTEDGE:
    case WS_EX_DLGMODALFRAME:
    case WS_EX_STATICEDGE:
    case WS_EX_WINDOWEDGE:
      if (Handle()) {
        // Windows keeps the frame it has calculated, so a changed border style shows only after
        // SWP_FRAMECHANGED. The other flags make it ignore the zero position and size.
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
      }
      break;
    default:
      break;
  }
}

bool Tabrix::Used() {
  Ref<Object> server = Server();
  if (!server) return false;
  Usual used = IVarGet(*server, "USED"_sym);
  // An answer that is not logic counts as unused.
  return used.IsLogic() && used.AsLogic();
}

void Tabrix::RegisterGridObjectMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("DESTRUCT", [self](Object& o, Args) { return self(o).Destruct(); })
      .Method("DESTROY",
              [self](Object& o, Args) {
                self(o).Destroy();
                return Usual();
              })
      .Method("__UNLINK", [self](Object& o, Args a) { return self(o).Unlink(Arg(a, 0)); })
      .Access("AUTOCLOSE", [self](Object& o) { return self(o).AutoClose(); })
      .Assign("AUTOCLOSE", [self](Object& o, const Usual& v) { self(o).AutoClose(v); })
      .Method("SETEXSTYLE",
              [self](Object& o, Args a) {
                // Leaving out the second argument turns the style on.
                self(o).SetExStyle(static_cast<DWORD>(ParamArg(Arg(a, 0), "SETEXSTYLE")),
                                   LogicArg(Arg(a, 1), true, "SETEXSTYLE"));
                return Usual();
              })
      .Access("SERVER", [self](Object& o) { return ObjectOrNull(self(o).Server()); })
      .Access("USED", [self](Object& o) { return Usual(self(o).Used()); });
}

}  // namespace tabrix
