// DbfCollateUtf16: ICU first, then the Windows branch.
#include "engine/dbf_collate.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucol.h>

#include <memory>
#endif

#ifndef _WIN32

namespace {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* RussianCollator() {
  static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("ru_RU", &status);
    // Latin before Cyrillic, as the Windows order has it (the Russian
    // collation would put Cyrillic first).
    const int32_t noReordering = UCOL_REORDER_CODE_NONE;
    ucol_setReorderCodes(c, &noReordering, 1, &status);
    return std::unique_ptr<UCollator, CollatorCloser>(U_SUCCESS(status) ? c : nullptr);
  }();
  return collator.get();
}

}  // namespace

int DbfCollateUtf16(std::u16string_view left, std::u16string_view right) {
  UCollator* collator = RussianCollator();
  if (!collator) return 0;
  const UCollationResult r = ucol_strcoll(collator, left.data(), static_cast<int32_t>(left.size()), right.data(),
                                          static_cast<int32_t>(right.size()));
  return r == UCOL_EQUAL ? 0 : (r == UCOL_LESS ? -1 : 1);
}

#else  // _WIN32

int DbfCollateUtf16(std::u16string_view left, std::u16string_view right) {
  // wchar_t is a UTF-16 unit on Windows.
  const int r = ::CompareStringEx(L"ru-RU", 0, reinterpret_cast<const wchar_t*>(left.data()),
                                  static_cast<int>(left.size()), reinterpret_cast<const wchar_t*>(right.data()),
                                  static_cast<int>(right.size()), nullptr, nullptr, 0);
  if (r == CSTR_LESS_THAN) return -1;
  if (r == CSTR_GREATER_THAN) return 1;
  return 0;  // equal, or no comparison (0)
}

#endif
