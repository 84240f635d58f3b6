// server_fuzz.cpp: a data server (in memory or over a table file) driven by a fuzzed program of
// moves, writes, orders and filters whose keys, conditions and filters are fuzzed texts. After
// every step the server must stand on a valid position. A HostError is an answer; anything else,
// and a position that breaks the rules, is a finding.
// Input: a control byte (bit 0: table file; bits 1-3: starting records), then steps, each an
// operation byte (bits 0-3: the operation, 4-5: the order's name, 6: texts become blocks with the
// parameter Server, through which they can call back into the server) and its arguments; a text
// runs to the next newline.
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/db_server.h"
#include "host/rt/compare.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/expr/evaluation_budget.h"
#include "host/rt/host_error.h"
#include "host/rt/settings.h"
#include "host/txserver/tx_array_server.h"

namespace tabrix {
namespace {

constexpr std::size_t kMaxInput = 4096;
constexpr int32_t kMaxRecords = 64;
constexpr std::uint64_t kStepBudget = 200000;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A folder of this process for the table files, removed at exit.
struct Folder {
  Folder()
      : path(std::filesystem::temp_directory_path() /
             ("tabrix-server-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

class Input {
 public:
  explicit Input(std::string_view bytes) : rest_(bytes) {}
  bool Empty() const { return rest_.empty(); }
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return static_cast<int32_t>(v);
  }
  std::string Text() {
    const std::size_t end = rest_.find('\n');
    std::string text(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return text;
  }

 private:
  std::string_view rest_;
};

const std::vector<FieldDef>& Fields() {
  static const std::vector<FieldDef> fields = {{"NAME", "C", 8, 0},
                                               {"QTY", "N", 4, 0},
                                               {"PRICE", "N", 8, 2},
                                               {"DAY", "D", 8, 0},
                                               {"OK", "L", 1, 0}};
  return fields;
}

Usual ValueOf(Input& in) {
  switch (in.Byte() % 7) {
    case 0: return Usual(in.Text());
    case 1: return Usual(static_cast<int32_t>(static_cast<int8_t>(in.Byte())));
    case 2: return Usual(in.Int());
    case 3: return Usual::Float(in.Int() / 100.0, 8, 2);
    case 4: return Usual(Date{in.Int() % 4000000});
    case 5: return Usual((in.Byte() & 1) != 0);
    default: return Usual();
  }
}

std::vector<std::vector<Usual>> Rows(int count) {
  static const char* const names[] = {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus"};
  std::vector<std::vector<Usual>> rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back({Usual(names[i % 7]), Usual((i * 37) % 100), Usual::Float(i * 1.25, 8, 2),
                    Usual(Date{2451545 + i * 11}), Usual(i % 2 == 0)});
  }
  return rows;
}

Ref<RecordServer> MakeServer(bool file, int count) {
  if (!file) return TxArrayServer::Make(Fields(), Rows(count));
  static const Folder folder;
  return DbServer::Make((folder.path / "fuzz.dbf").string(), Fields(), Rows(count));
}

// The position rules every server keeps, whatever the texts did.
void CheckPosition(RecordServer& s) {
  Check(s.Used());
  const int32_t last = s.LastRec();
  const int32_t recno = s.RecNo();
  Check(recno >= 1 && recno <= last + 1);
  Check(s.Eof() == (recno == last + 1));
  if (last == 0) Check(s.Bof());
  for (int32_t f = 1; f <= s.FCount(); ++f) (void)s.FieldGet(f);
  (void)s.Deleted();
  if (s.IndexOrd() == 0) return;
  try {
    EvaluationBudget budget(kStepBudget);
    const Usual keyNo = s.OrderKeyNo();
    const int32_t count = s.OrderKeyCount();
    Check(count >= 0 && count <= s.LastRec());
    if (s.Eof()) {
      Check(keyNo.IsLong() && keyNo.AsLong() == count + 1);
    } else if (!keyNo.IsNil()) {
      Check(keyNo.IsLong() && keyNo.AsLong() >= 1 && keyNo.AsLong() <= count);
    }
  } catch (const HostError&) {
    // a key that raises for a record appended since
  }
}

// A key, condition or filter: the text itself, or a block of it with the parameter Server.
Usual Code(Input& in, bool block) {
  std::string text = in.Text();
  if (!block) return Usual(std::move(text));
  return Usual(CompileBody(text, {"Server"}));
}

void Step(RecordServer& s, Input& in) {
  const uint8_t op = in.Byte();
  const std::string name = std::string("O") + char('0' + op / 16 % 4);
  const bool blocks = (op & 0x40) != 0;
  switch (op % 16) {
    case 0: s.CreateOrder(name, Code(in, blocks)); break;
    case 1: {
      Usual key = Code(in, blocks);
      s.CreateOrder(name, key, Code(in, blocks));
      break;
    }
    case 2: s.SetOrder(Usual(static_cast<int32_t>(in.Byte() % 6))); break;
    case 3: s.SetFilter(Code(in, blocks)); break;
    case 4: s.GoTo(static_cast<int32_t>(in.Byte() % (s.LastRec() + 3)) - 1); break;
    case 5: s.GoTo(in.Int()); break;
    case 6: s.Skip(static_cast<int8_t>(in.Byte())); break;
    case 7: {
      const int32_t extremes[] = {std::numeric_limits<int32_t>::max(),
                                  std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::min() + 1,
                                  s.LastRec() + 1,
                                  -s.LastRec() - 1,
                                  0};
      s.Skip(extremes[in.Byte() % 6]);
      break;
    }
    case 8: {
      const uint8_t flags = in.Byte();
      s.Seek(ValueOf(in), (flags & 1) != 0, (flags & 2) != 0);
      break;
    }
    case 9: {
      // A put that raises writes nothing.
      const int32_t field = in.Byte() % s.FCount() + 1;
      const Usual value = ValueOf(in);
      const Usual before = s.FieldGet(field);
      try {
        s.FieldPut(field, value);
      } catch (const HostError&) {
        Check(s.Used() && ExactEquals(s.FieldGet(field), before));
        throw;
      }
      break;
    }
    case 10: s.Delete(); break;
    case 11: s.Recall(); break;
    case 12:
      if (s.LastRec() < kMaxRecords) s.Append();
      break;
    case 13: s.GoTop(); break;
    case 14: s.GoBottom(); break;
    default: SetDeleted(!SetDeleted()); break;
  }
}

}  // namespace
}  // namespace tabrix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace tabrix;
  if (size < 1 || size > kMaxInput) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Texts that assign can build values that hold themselves, which reference counts never free.
  std::optional<__lsan::ScopedDisabler> cyclesAllowed;
  if (bytes.find(":=") != std::string_view::npos) cyclesAllowed.emplace();

  Input in(bytes.substr(1));
  SetDeleted(false);
  try {
    Ref<RecordServer> server = MakeServer((data[0] & 1) != 0, data[0] >> 1 & 7);
    CheckPosition(*server);
    while (!in.Empty()) {
      try {
        EvaluationBudget budget(kStepBudget);
        Step(*server, in);
      } catch (const HostError&) {
      }
      CheckPosition(*server);
    }
  } catch (const HostError&) {
  }
  SetDeleted(false);
  return 0;
}
