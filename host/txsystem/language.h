// language.h: the user's language as the library reads it (txsysGetLanguageID and the user's
// default language id), with the test seam that sets it.
#pragma once

#include <windows.h>

namespace tabrix {

// The primary language (PRIMARYLANGID) of the user's interface language: 7 for German, 9 for
// English, whatever the sublanguage.
LANGID txsysGetLanguageID();

// The user's default language id, as GetUserDefaultLangID answers it (sublanguage included).
LANGID UserDefaultLangID();

// Test seam: both functions answer from langId (a full id such as 0x0407) instead of Windows;
// 0 gives back the real language.
void SetUserLanguageForTest(LANGID langId);

}  // namespace tabrix
