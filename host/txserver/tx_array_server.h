// tx_array_server.h: TxArrayServer, a data server over records held in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "host/data/record_server.h"

namespace tabrix {

class ClassInfo;

// Records from an array of rows and a structure, with RecordServer's protocol, navigation,
// filter and orders. Values are kept as a DBF table would give them back: a C field padded with
// blanks (or cut) to its length, an N field a LONG when it has no decimals and the value is whole,
// else a FLOAT carrying the field's length and decimals; a value of the wrong type raises HostError
// (type mismatch). Missing values and appended records are blank.
//
// DELETEDSCOPE (access and assign): 1 deleted records are shown, 2 hidden, any other value (0 by
// default) leaves it to SetDeleted().
// TXARRAYSERVER{aRows, aStruct}: rows are arrays of values by field number; aStruct is a
// DBSTRUCT-like array of {name, type, length, decimals}.
//
//   auto server = TxArrayServer::Make({{"NAME", "C", 10, 0}, {"AGE", "N", 3, 0}},
//                                     {{"Ann", 31}, {"Bob", 42}});
class TxArrayServer : public RecordServer {
 public:
  TxArrayServer(std::vector<FieldDef> structure, std::vector<std::vector<Usual>> rows);
  explicit TxArrayServer(Args args);

  static Ref<TxArrayServer> Make(std::vector<FieldDef> structure,
                                 std::vector<std::vector<Usual>> rows = {});

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t DeletedScope() const noexcept { return deletedScope_; }
  void DeletedScope(int32_t scope) noexcept { deletedScope_ = scope; }
  bool HidesDeleted() override;

 protected:
  uint32_t StoreCount() override;
  bool StoreLoad(uint32_t recno, bool sequential) override;
  void StoreLoadBlank() override;
  bool StoreDeleted() override;
  Usual StoreGet(int index) override;
  void StorePut(int index, const Usual& value) override;
  Usual StoreCoerce(int index, const Usual& value) override { return Coerce(index, value); }
  void StoreSetDeleted(bool deleted) override;
  uint32_t StoreAppend() override;
  bool StoreReadOnly() override { return false; }
  void StoreClose() override;

 private:
  struct Row {
    std::vector<Usual> values;
    bool deleted = false;
  };
  Usual Coerce(int index, const Usual& value) const;
  Row BlankRow() const;

  std::vector<FieldDef> structure_;
  std::vector<Row> rows_;
  Row blank_;
  uint32_t current_ = 0;  // 0: the blank record
  int32_t deletedScope_ = 0;
};

}  // namespace tabrix
