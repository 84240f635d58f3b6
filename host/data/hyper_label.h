// hyper_label.h: HyperLabel, the host's name, caption, description and help context of a field.
#pragma once

#include <string>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

class ClassInfo;

// Late-bound: NAMESYM (access), CAPTION, DESCRIPTION, HELPCONTEXT (access and assign).
// HYPERLABEL{name, caption, description, help}: the name is a symbol or a text; a NIL caption
// is the name's text.
class HyperLabel : public Object {
 public:
  explicit HyperLabel(Symbol name, std::string caption = {}, std::string description = {},
                      std::string helpContext = {});
  explicit HyperLabel(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Symbol NameSym() const noexcept { return name_; }
  const std::string& Caption() const noexcept { return caption_; }
  void Caption(std::string caption) { caption_ = std::move(caption); }
  const std::string& Description() const noexcept { return description_; }
  void Description(std::string description) { description_ = std::move(description); }
  const std::string& HelpContext() const noexcept { return helpContext_; }
  void HelpContext(std::string help) { helpContext_ = std::move(help); }

  // A new label with the same texts.
  Ref<HyperLabel> Clone() const { return MakeRef<HyperLabel>(*this); }

 private:
  Symbol name_;
  std::string caption_;
  std::string description_;
  std::string helpContext_;
};

}  // namespace tabrix
