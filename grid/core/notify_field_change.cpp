// notify_field_change.cpp: NOTIFYFIELDCHANGE, the shown row of the server's record after one of
// its fields was written: a refresh when the order or filter may depend on the field, else the
// cells that can have changed rewritten in place and the least repainted.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/dadar/array_compare.h"
#include "host/rt/compare.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"

namespace tabrix {

using namespace literals;

namespace {

// The characters of an expression that stand between names.
constexpr std::string_view kDelimiters = "()[]+-*\\,.:$%#!<>='\"";

Ref<tabrix::Font> FontOf(const Usual& spec) {
  return spec.IsObject() ? DynamicRefCast<tabrix::Font>(spec.AsObject()) : nullptr;
}

bool HasFilter(Object& server) {
  return IsAccess(server, "FILTER"_sym) && !Empty(IVarGet(server, "FILTER"_sym));
}

// The symbol of the field a notification names: a symbol as it is, a text by its name (blanks
// around it left out), a number by the server's FIELDSYM; the null symbol for anything else.
Symbol FieldNamed(Object& server, const Usual& field) {
  if (field.IsSymbol()) return field.AsSymbol();
  if (field.IsString()) return String2Symbol(AllTrim(field));
  if (field.IsNumeric() && IsMethod(server, "FIELDSYM"_sym)) {
    const Usual name = Send(server, "FIELDSYM"_sym, field.AsLong());
    if (name.IsSymbol()) return name.AsSymbol();
  }
  return Symbol();
}

}  // namespace

// A plain substring test on the upper-cased texts with their delimiters made "~": a field NAME
// also hits a key on LASTNAME. In #STABLE mode a hit only marks the refresh as pending.
bool Tabrix::FieldTouchesOrder(Object& server, Symbol field) {
  std::vector<Usual> texts;
  if (orderActive_) {
    texts.push_back(Send(server, "INDEXKEY"_sym));
    texts.push_back(Send(server, "ORDERINFO"_sym, 1));
  }
  if (IsAccess(server, "FILTER"_sym)) {
    const Usual filter = IVarGet(server, "FILTER"_sym);
    if (!Empty(filter)) texts.push_back(filter);
  }
  const std::string name = field.Name();
  for (const Usual& text : texts) {
    if (!text.IsString()) continue;
    std::string t = Upper(text);
    if (t.empty()) continue;
    for (char& ch : t) {
      if (kDelimiters.find(ch) != std::string_view::npos) ch = '~';
    }
    if (!name.empty() && t.find(name) != std::string::npos) {
      if (fieldChangeMode_ == "STABLE"_sym) {
        refreshPending_ = true;
        return false;
      }
      return true;
    }
  }
  return false;
}

Usual Tabrix::NotifyFieldChange(const Usual&, const Usual& field) {
  const Ref<Object> server = Server();
  if (!server) return Usual();
  Ref<Tabrix> self(this);
  const int32_t r = ServerRecNo(*server);
  const int32_t p = BufferPositionOf(r);
  const int32_t row = firstVisibleRowNo_ + p - 1;
  if (p == 0) {
    Refresh(true);
    return Usual();
  }
  const Symbol name = FieldNamed(*server, field);
  if (name.IsNull()) {
    if (orderActive_ || HasFilter(*server)) {
      Refresh("REFRESHBUFFER"_sym);
    } else {
      FillBuffer(Usual(), Usual(), row, row, true);
      Redraw("ROW"_sym, Usual(), row, r);
    }
    return Usual();
  }
  if (FieldTouchesOrder(*server, name)) {
    Refresh(true);
    return Usual();
  }

  // The cell of open column c in row p, or null when the buffers no longer have it (the column
  // members may run application code that changes the grid).
  auto cellAt = [this, p](int32_t c, bool frozen) -> CellEntry* {
    std::vector<CellEntry>* column =
        frozen ? At(frozenCellBuffer_, c) : At(dynamicCellBuffer_, c - firstVisibleColumn_ + 1);
    return column ? At(*column, p) : nullptr;
  };
  auto openColumn = [this](int32_t c) -> Ref<TxDataColumn> {
    return c >= 1 && c <= static_cast<int32_t>(columnOpenList_.size()) ? columnOpenList_[c - 1] : nullptr;
  };

  bool changed = false;
  int32_t c = 0;
  WalkScope walk(*this);
  {
    const int32_t held = rowBuffer_[p - 1].recNo;
    if (ServerRecNo(*server) != held) ServerGoTo(*server, held);

    const Usual position = Send(*server, "FIELDPOS"_sym, name);
    const int32_t f = position.IsNumeric() ? position.AsLong() : 0;
    for (std::size_t k = 0; k < columnOpenList_.size(); ++k) {
      if (columnOpenList_[k]->FieldNo() == f) {
        c = static_cast<int32_t>(k + 1);
        break;
      }
    }
    const bool frozen = c > 0 && freeze_ > 0 && c <= freeze_;
    const bool scrolling = firstVisibleColumn_ > 0 && c >= firstVisibleColumn_ && c <= lastVisibleColumn_;
    if (frozen || scrolling) {
      const Ref<TxDataColumn> column = openColumn(c);
      const Usual v = column->Value();
      std::string text = column->Transform(v);
      Usual colors = column->GetColorSpec(c, row);
      Ref<tabrix::Font> font = FontOf(column->GetFontSpec(c, row));
      if (CellEntry* cell = cellAt(c, frozen)) {
        cell->read = true;
        cell->value = v;
        cell->text = std::move(text);
        cell->colorSpec = std::move(colors);
        cell->fontSpec = std::move(font);
      }
    }

    std::vector<std::pair<int32_t, int32_t>> loops;
    const int32_t count = GetColumnLoops(loops);
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(loops.size()); ++i) {
      const bool frozenRange = i == 0 && freeze_ > 0;
      for (int32_t j = loops[i].first; j <= loops[i].second; ++j) {
        if (j == c) continue;
        const Ref<TxDataColumn> column = openColumn(j);
        if (!column) continue;
        if (!Empty(column->Expression())) {
          const Usual v = column->Value();
          CellEntry* cell = cellAt(j, frozenRange);
          if (cell && !ExactEquals(v, cell->value)) {
            std::string text = column->Transform(v);
            if ((cell = cellAt(j, frozenRange))) {
              cell->value = v;
              cell->text = std::move(text);
              changed = true;
            }
          }
        }
        const Ref<Array> colors = column->GetColorSpec(j, row);
        CellEntry* cell = cellAt(j, frozenRange);
        if (cell && txArrayCompare(Usual(colors), cell->colorSpec) != 0) {
          cell->colorSpec = Usual(colors);
          changed = true;
        }
        Ref<tabrix::Font> font = FontOf(column->GetFontSpec(j, row));
        cell = cellAt(j, frozenRange);
        if (cell && font.get() != cell->fontSpec.get()) {
          cell->fontSpec = std::move(font);
          changed = true;
        }
      }
    }

    const Ref<Array> rowColors = GetColorSpec(0, row);
    if (RowEntry* entry = At(rowBuffer_, p); entry && txArrayCompare(Usual(rowColors), entry->colorSpec) != 0) {
      entry->colorSpec = Usual(rowColors);
      changed = true;
    }
    Ref<tabrix::Font> rowFont = GetFontSpec(0, row);
    if (RowEntry* entry = At(rowBuffer_, p); entry && rowFont.get() != entry->fontSpec.get()) {
      entry->fontSpec = std::move(rowFont);
      changed = true;
    }

    if (ServerRecNo(*server) != r) ServerGoTo(*server, r);
  }
  walk.End();

  if (changed) {
    Redraw("ROW"_sym, Usual(), row, r, currentRecNo_ == r);
  } else {
    Redraw("CELL"_sym, Usual(), c, row, r);
  }
  return Usual();
}

}  // namespace tabrix
