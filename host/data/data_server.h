// data_server.h: DataServer, the host's data-server client protocol and the operations a grid calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

class ClassInfo;
class FieldSpec;
class HyperLabel;

// Notification codes, the first argument of a client's NOTIFY(code, description).
constexpr int32_t SERVERNOTIFY_FIELDCHANGE = -1;   // description: the field's symbol
constexpr int32_t SERVERNOTIFY_CLOSE = 0;
constexpr int32_t SERVERNOTIFY_COMPLETION = 1;     // description: a symbol naming what completed
constexpr int32_t SERVERNOTIFY_INTENTTOMOVE = 2;   // a client answers its LOGIC consent
constexpr int32_t SERVERNOTIFY_RECORDCHANGE = 3;   // description: records skipped, or NIL
constexpr int32_t SERVERNOTIFY_GOBOTTOM = 4;
constexpr int32_t SERVERNOTIFY_GOTOP = 5;
constexpr int32_t SERVERNOTIFY_DELETE = 6;
constexpr int32_t SERVERNOTIFY_APPEND = 7;
constexpr int32_t SERVERNOTIFY_DATACHANGE = 10;

// The client protocol. A client is any object with a METHOD NOTIFY; the server calls it by name
// (Send), so grids, test clients and application objects are served alike. Clients are held by
// reference until they unregister or the server closes.
//
// What the servers' own operations broadcast (nothing at all while SUSPENDNOTIFICATION is above 0;
// then moves do not ask for consent either):
//   GOTO, SKIP, GOTOP, GOBOTTOM, SEEK, APPEND: first NOTIFY(2); when a client answers FALSE the
//     operation stops there, answers FALSE and changes nothing.
//   SKIP(n)       3 with the number of records actually moved (negative backwards; reaching the
//                 end-of-file position counts as one)
//   GOTO(n), SEEK 3 with NIL
//   GOTOP         5
//   GOBOTTOM      4
//   FIELDPUT      -1 with the field's symbol, after the write
//   APPEND        7, the server standing on the new record
//   DELETE        6;  RECALL 6
//   COMMIT        1 with #COMMIT
//   SETORDER, SETFILTER, CREATEORDER: 1 with #SETORDER, #SETFILTER, #CREATEORDER (a client
//                 refreshes for any symbol but #COMMIT)
//   CLOSE         first NOTIFY(2), as a move (a client with an open edit writes it); a refusal
//                 answers FALSE and the server stays open; then 0, after the server has closed
//                 (USED is then FALSE)
// NOTIFY(code, description) asked by a client passes code to every client, the caller included.
//
// Every operation is a C++ virtual and a member of the class table under its name: METHODs
// REGISTERCLIENT, UNREGISTERCLIENT, NOTIFY, SUSPENDNOTIFICATION, RESETNOTIFICATION, CLOSE,
// GOTOP, GOBOTTOM, GOTO, SKIP, INDEXORD, ORDERKEYCOUNT, ORDERKEYNO, ORDERINFO, INDEXKEY, FIELDGET,
// FIELDPUT, FIELDSYM, FIELDNAME, FIELDPOS, FIELDSPEC, FIELDHYPERLABEL, FIELDINFO, DELETE, RECALL,
// APPEND, COMMIT; ACCESSes RECNO, BOF, EOF, LASTREC, RECCOUNT, ORDERKEYNO, FILTER, FCOUNT,
// DBSTRUCT, DELETED, USED, READONLY. Calls by name therefore meet an application's overrides.
//
// A plain DataServer is an open server with no fields and no records; subclasses give it some.
class DataServer : public Object {
 public:
  DataServer() = default;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Clients. Registering a client twice keeps one entry; a value that is no object with a
  // NOTIFY method is not registered (FALSE). UnregisterClient answers whether it was registered
  // and, with closeWhenLast, closes the server when no client is left.
  virtual bool RegisterClient(const Usual& client);
  virtual bool UnregisterClient(const Usual& client, bool closeWhenLast = false);
  // Broadcasts to every client over a copy of the list; a client that unregisters meanwhile is
  // skipped. For code 2 the answer is FALSE as soon as a client answers a LOGIC FALSE (later
  // clients are not asked), TRUE otherwise; for other codes TRUE. Suspended: TRUE, no broadcast.
  virtual Usual Notify(int32_t code, const Usual& description = {});
  // The suspension counter: SuspendNotification answers it after the increment,
  // ResetNotification after the decrement, which never goes below 0.
  virtual int32_t SuspendNotification();
  virtual int32_t ResetNotification();
  int32_t SuspendCount() const noexcept { return suspend_; }
  std::size_t ClientCount() const noexcept { return clients_.size(); }
  bool IsClient(const Object& client) const noexcept;

  // Asks the clients' consent, closes the server, broadcasts 0 and lets go of every client.
  // FALSE when it was closed or a client refused (then it stays open).
  virtual bool Close();
  virtual bool Used() const { return !closed_; }

  // Position. The moves answer TRUE when they were carried out (a skip that reaches the end of
  // the data included), FALSE when a client refused or there is no such record.
  virtual bool GoTop() { return false; }
  virtual bool GoBottom() { return false; }
  virtual bool GoTo(int32_t recno) { return false; }
  virtual bool Skip(int32_t n = 1) { return false; }
  virtual int32_t RecNo() { return 1; }
  virtual bool Bof() { return true; }
  virtual bool Eof() { return true; }

  // Counts and order.
  virtual int32_t LastRec() { return 0; }
  virtual int32_t RecCount() { return LastRec(); }
  // The active order's number, 0 for none.
  virtual int32_t IndexOrd() { return 0; }
  // Position of the current record in the active order (1-based), NIL when not known.
  virtual Usual OrderKeyNo() { return RecNo(); }
  virtual int32_t OrderKeyCount() { return LastRec(); }
  // 1: the active order's condition text ("" when none); 2: its key text; 5: its name.
  virtual Usual OrderInfo(int32_t kind) { return std::string(); }
  virtual std::string IndexKey() { return {}; }
  // The filter's text, "" for none.
  virtual std::string Filter() { return {}; }

  // Fields, numbered from 1. A number outside 1..FCount() raises HostError (bound error).
  virtual int32_t FCount() { return 0; }
  virtual Usual FieldGet(int32_t n);
  // Writes field n of the current record and answers value.
  virtual Usual FieldPut(int32_t n, const Usual& value);
  virtual Symbol FieldSym(int32_t n);
  virtual std::string FieldName(int32_t n) { return FieldSym(n).Name(); }
  // 0 for an unknown name.
  virtual int32_t FieldPos(Symbol name) { return 0; }
  // A new copy each call: changing it never changes the server's field.
  virtual Ref<tabrix::FieldSpec> FieldSpec(int32_t n);
  virtual Ref<tabrix::HyperLabel> FieldHyperLabel(int32_t n);
  // One {name, type, length, decimals} array per field.
  virtual Ref<Array> DbStruct() { return ArrayNew(); }
  // kind 1 name, 2 type letter, 3 length, 4 decimals of a field given by number, symbol or
  // text; NIL for another kind.
  virtual Usual FieldInfo(int32_t kind, const Usual& field);

  // Records.
  virtual bool Deleted() { return false; }
  virtual bool Delete() { return false; }
  virtual bool Recall() { return false; }
  virtual bool Append() { return false; }
  virtual bool Commit();
  virtual bool ReadOnly() { return false; }

  // The field number of a designation: a number as it is, a symbol or text by FieldPos.
  int32_t FieldNumber(const Usual& field);

 protected:
  // Raises HostError (bound error) unless n is in 1..FCount().
  void CheckFieldNumber(int32_t n, const char* operation) {
    const int32_t count = FCount();
    if (n < 1 || n > count) FieldNumberError(n, count, operation);
  }
  // Asks the clients for consent to move (code 2); TRUE while suspended or without clients.
  bool ConsentToMove() { return suspend_ > 0 || clients_.empty() || AskConsent(); }
  // The consent CLOSE asks for. A close asked for by a client during that request goes ahead
  // without asking again.
  bool ConsentToClose();
  // The end of a consented close: marks the server closed, broadcasts 0, lets go of the clients.
  bool FinishClose();
  // Broadcasts code unless suspended; cheap without clients.
  void Broadcast(int32_t code, const Usual& description = {}) {
    if (suspend_ == 0 && !clients_.empty()) Notify(code, description);
  }
 private:
  bool AskConsent();
  [[noreturn]] static void FieldNumberError(int32_t n, int32_t count, const char* operation);

  std::vector<Ref<Object>> clients_;
  int32_t suspend_ = 0;
  bool closed_ = false;
  bool askingToClose_ = false;
};

}  // namespace tabrix
