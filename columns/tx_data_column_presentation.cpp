// tx_data_column_presentation.cpp: TxDataColumn's caption, hyper label and data-view items.
#include "columns/tx_data_column.h"

#include "host/gui/typed_arg.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

// Answers caption and label queries from the nearest source that has one, asking the server by
// field number last. The remaining accessors forward to the data view, which setters create on
// demand and getters leave absent.
const Symbol kFieldHyperLabel = Symbol::Intern("FIELDHYPERLABEL");

}  // namespace

Usual TxDataColumn::Caption() {
  // A string of at least one character wins before Empty is asked, so a caption of blanks is kept.
  if (caption_.IsString() && !caption_.AsText().empty()) return caption_;
  if (!Empty(caption_)) return caption_;
  if (hyperLabel_) return Usual(hyperLabel_->Caption());
  if (fieldSpec_ && fieldSpec_->HyperLabel()) return Usual(fieldSpec_->HyperLabel()->Caption());
  // The fallback is an empty text and not NIL, so CalculateWidth measures it as a string.
  if (fieldNo_ < 1 || !server_) return Usual(std::string());
  // The local reference keeps the server alive during the late-bound call.
  const Ref<Object> server = server_;
  const Usual label = Send(*server, kFieldHyperLabel, fieldNo_);
  // A server without a label for the field gives no caption rather than an error.
  const Ref<tabrix::HyperLabel> hyperLabel =
      ObjectArg<tabrix::HyperLabel>(label, "TXDATACOLUMN:CAPTION");
  return Usual(hyperLabel ? hyperLabel->Caption() : std::string());
}

void TxDataColumn::Caption(const Usual& caption) {
  caption_ = caption;
  // Only text reaches the column's own label; a picture caption leaves the label's text unchanged.
  if (caption.IsString() && hyperLabel_) hyperLabel_->Caption(std::string(caption.AsText()));
}

Ref<tabrix::HyperLabel> TxDataColumn::HyperLabel() {
  // Unlike Caption, this skips the field spec's label and goes straight to the server.
  if (hyperLabel_) return hyperLabel_;
  if (fieldNo_ < 1 || !server_) return nullptr;
  const Ref<Object> server = server_;
  return ObjectArg<tabrix::HyperLabel>(Send(*server, kFieldHyperLabel, fieldNo_),
                                       "TXDATACOLUMN:HYPERLABEL");
}

Ref<TxViewStyle> TxDataColumn::EnsureDataView() {
  if (!dataView_) dataView_ = MakeRef<TxViewStyle>();
  return dataView_;
}

// Without a view the answer is 0, and none is created.
int32_t TxDataColumn::Alignment() { return dataView_ ? dataView_->Alignment() : 0; }

void TxDataColumn::Alignment(int32_t alignment) { EnsureDataView()->Alignment(alignment); }

Ref<Brush> TxDataColumn::Background() { return dataView_ ? dataView_->Background() : nullptr; }

void TxDataColumn::Background(Ref<Brush> brush) { EnsureDataView()->Background(std::move(brush)); }

Ref<Color> TxDataColumn::Foreground() { return dataView_ ? dataView_->Foreground() : nullptr; }

void TxDataColumn::Foreground(Ref<Color> color) { EnsureDataView()->Foreground(std::move(color)); }

Ref<tabrix::Font> TxDataColumn::Font() { return dataView_ ? dataView_->Font() : nullptr; }

void TxDataColumn::Font(Ref<tabrix::Font> font) { EnsureDataView()->Font(std::move(font)); }

Ref<TxGrid> TxDataColumn::Grid() { return dataView_ ? dataView_->Grid() : nullptr; }

void TxDataColumn::Grid(Ref<TxGrid> grid) {
  // Clearing the grid of a column without a view would otherwise create an empty view.
  if (!grid && !dataView_) return;
  EnsureDataView()->Grid(std::move(grid));
}

}  // namespace tabrix
