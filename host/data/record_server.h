// record_server.h: RecordServer, the navigation, filter, orders and fields shared by the servers
// over numbered records (DbServer, TxArrayServer), on a record store that each subclass provides.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/data_server.h"
#include "host/data/field_spec.h"
#include "host/data/order.h"

namespace tabrix {

class ClassInfo;

// One field of a structure: name, type letter ("C", "N", "F", "D", "L", "M", "I"), length and
// decimals, as DBSTRUCT lists them.
struct FieldDef {
  std::string name;
  std::string type;
  int length = 0;
  int decimals = 0;
};

// Records are numbered 1..LASTREC and never disappear; each has a deleted flag.
//
// Position rules. The end-of-file position follows the last record: EOF TRUE and RECNO =
// LASTREC + 1; a skip forward from there stays there. A skip back that runs past the first
// visible record stands on it with BOF TRUE. SKIP(0) re-reads the current record. GOTO(n) stands
// on record n even when it is hidden; GOTO(LASTREC + 1) goes to the end-of-file position (TRUE),
// any other number outside 1..LASTREC too, answering FALSE. GOTOP, GOBOTTOM and SKIP step over
// hidden records: those the filter refuses and, while HidesDeleted() (SetDeleted(), read at
// every step), deleted ones; with an active order they walk the order, whose condition hides the
// records that fail it. With no visible record: BOF and EOF TRUE, RECNO LASTREC + 1 (1 for an
// empty table). FIELDGET at the end-of-file position answers the field's blank value; FIELDPUT
// there raises HostError (data error), DELETE and RECALL answer FALSE. The record APPEND made
// passes the filter until a move the clients are told of (not one made while notifications are
// suspended, as a client's walk) leaves it: a blank record can be filled in under any filter.
//
// Orders live in memory: CREATEORDER evaluates the key (and the condition) on every record;
// FIELDPUT, DELETE, RECALL and APPEND through this server keep every order current, and records
// that another writer appended are indexed when an ordered operation finds LASTREC grown. Keys
// and filters are expression texts, compiled with the expression compiler (bare names are this
// server's fields), or code blocks, evaluated with the server as their argument while it stands
// on the record. They run inside the server's own walks and order upkeep, so they may read it but
// not move it, write to it, change its orders or filter, or close it: such a call raises
// HostError (data error) and changes nothing. FIELDPUT evaluates the orders' new keys before it
// writes; a key that raises ends the put with nothing written. A walk (GOTOP, GOBOTTOM, SKIP,
// SEEK) whose filter or key raises stands where it started when the error leaves it.
// ORDERKEYNO counts every record in the order, hidden ones too, as ORDERKEYCOUNT does; it is
// ORDERKEYCOUNT + 1 at the end-of-file position and NIL on a record outside the order. Without an
// active order they answer RECNO and LASTREC.
//
// Late-bound members added to DATASERVER's: CREATEORDER(name, key, condition, keyText,
// conditionText), SETORDER(order), SEEK(value, lSoft, lLast), FOUND (access),
// SETFILTER(filter, text); and every field as a member of its name (IVarGet/IVarPut), without
// being declared (IsAccess answers FALSE for it).
class RecordServer : public DataServer {
 public:
  bool Close() override;

  bool GoTop() override;
  bool GoBottom() override;
  bool GoTo(int32_t recno) override;
  bool Skip(int32_t n = 1) override;
  int32_t RecNo() override;
  bool Bof() override;
  bool Eof() override;
  int32_t LastRec() override;

  int32_t IndexOrd() override;
  Usual OrderKeyNo() override;
  int32_t OrderKeyCount() override;
  Usual OrderInfo(int32_t kind) override;
  std::string IndexKey() override;
  std::string Filter() override;

  int32_t FCount() override;
  Usual FieldGet(int32_t n) override;
  Usual FieldPut(int32_t n, const Usual& value) override;
  Symbol FieldSym(int32_t n) override;
  int32_t FieldPos(Symbol name) override;
  Ref<tabrix::FieldSpec> FieldSpec(int32_t n) override;
  Ref<tabrix::HyperLabel> FieldHyperLabel(int32_t n) override;
  Ref<Array> DbStruct() override;
  // Kind 2 and 3 answer the stored type letter and length ("I" and 4 for a FoxPro integer).
  Usual FieldInfo(int32_t kind, const Usual& field) override;

  bool Deleted() override;
  bool Delete() override;
  bool Recall() override;
  bool Append() override;
  bool ReadOnly() override;

  // Creates (or replaces) the order name from key and the optional condition, each an
  // expression text or a code block (keyText and conditionText then name them; "{||...}" when
  // not given), makes it active and keeps the record position. Answers TRUE.
  virtual bool CreateOrder(std::string_view name, const Usual& key, const Usual& condition = {},
                           std::string keyText = {}, std::string conditionText = {});
  // Activates an order by number or name (0, NIL or "": the natural order), keeping the record
  // position. FALSE for an unknown order.
  virtual bool SetOrder(const Usual& order);
  // Moves to the first visible record of the active order whose key equals value (a text key
  // that begins with a text value equals it while SetExact() is off), or the last one with
  // last. Not found: the end-of-file position, or with softSeek the next greater visible key.
  // Answers FOUND. Without an active order raises HostError (data error).
  virtual bool Seek(const Usual& value, bool softSeek = false, bool last = false);
  bool Found() const noexcept { return found_; }
  // Sets the filter (an expression text, or a code block named by text; "{||...}" when not
  // given); NIL or "" removes it. The record position stays. Answers TRUE.
  virtual bool SetFilter(const Usual& filter, std::string text = {});
  std::size_t OrderCount() const noexcept { return orders_.size(); }

  // Whether deleted records are hidden; read at every step of a walk.
  virtual bool HidesDeleted();

  // Fields by name, for IVarGet and IVarPut.
  bool NoIVarGet(Symbol name, Usual& value) override;
  bool NoIVarPut(Symbol name, const Usual& value) override;

  // Adds the members this class gives its subclasses' class tables (see above).
  static void RegisterMembers(ClassInfo& cls);

 protected:
  RecordServer();

  // The subclass calls these once its store is open: the fields, then the first position
  // (GOTOP without notifications).
  void SetFields(std::vector<FieldDef> fields);
  void StartAtTop();
  // Raises HostError (data error) when the server is closed.
  void CheckOpen(const char* operation) {
    if (!Used()) ClosedError(operation);
  }
  // Raises HostError (data error) while the server evaluates its own order key, condition or
  // filter: such code may read the record it stands on, but not move the server, write to it,
  // change its orders or filter, or close it.
  void CheckNotEvaluating(const char* operation);

  // The record store. Positions are record numbers from 1.
  virtual uint32_t StoreCount() = 0;
  // Makes recno the current record; false when it is past the last one. sequential: the walk
  // steps to a neighbour of the previous load, so read-ahead may serve it.
  virtual bool StoreLoad(uint32_t recno, bool sequential) = 0;
  // The current record is the blank one of the end-of-file position.
  virtual void StoreLoadBlank() = 0;
  virtual bool StoreDeleted() = 0;
  // Field index from 0, of the current (or blank) record.
  virtual Usual StoreGet(int index) = 0;
  virtual void StorePut(int index, const Usual& value) = 0;
  // The value StoreGet(index) would answer after StorePut(index, value); raises what StorePut
  // raises for the value itself, and writes nothing.
  virtual Usual StoreCoerce(int index, const Usual& value) = 0;
  virtual void StoreSetDeleted(bool deleted) = 0;
  // Appends a blank record, makes it current and answers its number.
  virtual uint32_t StoreAppend() = 0;
  virtual bool StoreReadOnly() = 0;
  virtual void StoreClose() = 0;

 private:
  struct Field {
    Symbol sym;
    FieldDef def;
    Ref<tabrix::FieldSpec> spec;
  };

  [[noreturn]] void ClosedError(const char* operation);
  Order* Active() noexcept { return active_ == 0 ? nullptr : orders_[active_ - 1].get(); }
  Usual EvalHere(const Ref<CodeBlock>& block);
  bool Visible();
  std::optional<Usual> OrderKey(Order& order);
  void Sync(Order& order);
  void UpdateOrders();
  // Every order's key for the current record with field index reading value, evaluated before a
  // write (none for an order that has not looked at the record yet); PutKeys stores them.
  std::vector<std::optional<Usual>> KeysWith(int index, Usual value);
  void PutKeys(std::vector<std::optional<Usual>>& keys);
  // Runs walk; when it raises, the position it started from is put back before the error leaves.
  template <class Walk>
  auto KeepingPositionOnError(Walk walk) {
    const uint32_t recno = recno_;
    const bool bof = bof_, eof = eof_;
    try {
      return walk();
    } catch (...) {
      Restore(recno, bof, eof);
      throw;
    }
  }
  void Restore(uint32_t recno, bool bof, bool eof);
  void CheckWritable(const char* operation);
  // ConsentToMove, then CheckOpen: FALSE when a client refused.
  bool MayMove(const char* operation);

  // Walk primitives over the active sequence: record numbers, or positions in the active order.
  bool LoadRecord(uint32_t recno, bool sequential);
  bool LoadAt(int64_t pos, bool sequential);
  int64_t Here(bool& standsOn);
  bool Find(int64_t from, int dir, bool sequential, int64_t& at);
  void StandAtEnd(bool bof);
  void TopInternal();
  void BottomInternal();
  bool GoToInternal(int32_t recno);
  int32_t SkipInternal(int32_t n);
  int32_t StepForward();
  void SeekInternal(const Usual& value, bool softSeek, bool last);
  // A move its clients hear of leaves the record APPEND made: the filter holds for it again.
  void LeaveAppended() {
    if (SuspendCount() == 0) appended_ = 0;
  }

  std::vector<Field> fields_;
  std::vector<std::unique_ptr<Order>> orders_;
  std::size_t active_ = 0;  // 1-based; 0: natural order
  Ref<CodeBlock> filter_;
  std::string filterText_;
  uint32_t recno_ = 1;
  bool bof_ = true;
  bool eof_ = true;
  bool found_ = false;
  int evaluating_ = 0;       // nesting of EvalHere
  int pendingField_ = -1;    // while KeysWith runs: the field reading pendingValue_
  Usual pendingValue_;
  // The record APPEND made (0: none). It stays visible whatever the filter says until the server
  // is moved off it by a move its clients are told of, so that a blank record can be filled in.
  uint32_t appended_ = 0;
};

}  // namespace tabrix
