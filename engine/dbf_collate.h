// The system's Russian text order, behind one function.
//
// Here it is ICU's "ru_RU" collator with the scripts in code-point order
// (Latin before Cyrillic, as the Windows order has them), ICU loaded on the
// first comparison (thread-safe); on Windows it is
// CompareStringEx with the "ru-RU" locale and no flags, the comparison the
// system's own programs use. Both compare case-sensitively.
#pragma once

#include <string_view>

// <0, 0 or >0 as left sorts before, with or after right; 0 also when the
// system's collation cannot be had (the caller then breaks the tie).
int DbfCollateUtf16(std::u16string_view left, std::u16string_view right);
