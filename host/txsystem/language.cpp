// language.cpp: the language functions and their seam.
#include "host/txsystem/language.h"

#include <atomic>

namespace tabrix {
namespace {

std::atomic<LANGID> languageOverride{0};

}  // namespace

LANGID txsysGetLanguageID() {
  const LANGID id = languageOverride.load();
  return PRIMARYLANGID(id ? id : GetUserDefaultUILanguage());
}

LANGID UserDefaultLangID() {
  const LANGID id = languageOverride.load();
  return id ? id : GetUserDefaultLangID();
}

void SetUserLanguageForTest(LANGID langId) { languageOverride = langId; }

}  // namespace tabrix
