// tx_host_version.h: TxHostVersion (class TXHOSTVERSION), the host run time's version and build,
// the run time's version text, and the test seam that sets them.
#pragma once

#include <string>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// This host reports version "2.7", build "2740" and the version text "Host Run Time  2.7".
// VERSION and BUILD are texts, compared as texts by their readers.
class TxHostVersion : public Object {
 public:
  TxHostVersion() = default;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual std::string Version() const;
  virtual std::string Build() const;
};

// The run time's version text: "Host Run Time  " (two blanks) followed by the version.
std::string HostVersionText();

// Test seam: makes TxHostVersion and HostVersionText report another version and build (an
// older host, for example); empty texts give back the real ones.
void SetHostVersionForTest(std::string version, std::string build);

}  // namespace tabrix
