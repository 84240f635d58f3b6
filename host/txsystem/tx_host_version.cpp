// tx_host_version.cpp: TXHOSTVERSION (ACCESS VERSION, BUILD) and the version seam.
#include "host/txsystem/tx_host_version.h"

#include <mutex>

#include "host/rt/class_info.h"

namespace tabrix {
namespace {

constexpr const char* kVersion = "2.7";
constexpr const char* kBuild = "2740";

std::mutex seamLock;
std::string versionOverride;
std::string buildOverride;

}  // namespace

std::string TxHostVersion::Version() const {
  std::lock_guard guard(seamLock);
  return versionOverride.empty() ? kVersion : versionOverride;
}

std::string TxHostVersion::Build() const {
  std::lock_guard guard(seamLock);
  return buildOverride.empty() ? kBuild : buildOverride;
}

std::string HostVersionText() { return "Host Run Time  " + TxHostVersion().Version(); }

void SetHostVersionForTest(std::string version, std::string build) {
  std::lock_guard guard(seamLock);
  versionOverride = std::move(version);
  buildOverride = std::move(build);
}

const ClassInfo& TxHostVersion::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxHostVersion>("TXHOSTVERSION", [](ClassInfo& c) {
    c.Access("VERSION", [](Object& s) { return Usual(static_cast<TxHostVersion&>(s).Version()); })
        .Access("BUILD", [](Object& s) { return Usual(static_cast<TxHostVersion&>(s).Build()); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxHostVersion::StaticClass();

}  // namespace

}  // namespace tabrix
