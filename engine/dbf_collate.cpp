// DbfCollateUtf16: ICU (loaded on the first comparison) first, then the
// Windows branch.
#include "engine/dbf_collate.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucol.h>

#include "engine/dbf_icu.h"
#endif

#ifndef _WIN32

namespace {

// The collator and the functions that use it, made on the first comparison
// (ICU is loaded then); collator is nullptr when ICU cannot be had.
class RussianCollator {
 public:
  RussianCollator()
      : open_(reinterpret_cast<decltype(&ucol_open)>(DbfIcuFunction("i18n", DBF_ICU_NAME(ucol_open)))),
        reorder_(reinterpret_cast<decltype(&ucol_setReorderCodes)>(
            DbfIcuFunction("i18n", DBF_ICU_NAME(ucol_setReorderCodes)))),
        strcoll_(reinterpret_cast<decltype(&ucol_strcoll)>(DbfIcuFunction("i18n", DBF_ICU_NAME(ucol_strcoll)))),
        close_(reinterpret_cast<decltype(&ucol_close)>(DbfIcuFunction("i18n", DBF_ICU_NAME(ucol_close)))) {
    if (!open_ || !reorder_ || !strcoll_ || !close_) return;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = open_("ru_RU", &status);
    // Latin before Cyrillic, as the Windows order has it (the Russian
    // collation would put Cyrillic first).
    const int32_t noReordering = UCOL_REORDER_CODE_NONE;
    reorder_(c, &noReordering, 1, &status);
    if (U_SUCCESS(status)) {
      collator_ = c;
    } else if (c) {
      close_(c);
    }
  }
  ~RussianCollator() {
    if (collator_) close_(collator_);
  }
  RussianCollator(const RussianCollator&) = delete;
  RussianCollator& operator=(const RussianCollator&) = delete;

  // As DbfCollateUtf16.
  int Compare(std::u16string_view left, std::u16string_view right) const {
    if (!collator_) return 0;
    const UCollationResult r = strcoll_(collator_, left.data(), static_cast<int32_t>(left.size()), right.data(),
                                        static_cast<int32_t>(right.size()));
    return r == UCOL_EQUAL ? 0 : (r == UCOL_LESS ? -1 : 1);
  }

 private:
  decltype(&ucol_open) open_;
  decltype(&ucol_setReorderCodes) reorder_;
  decltype(&ucol_strcoll) strcoll_;
  decltype(&ucol_close) close_;
  UCollator* collator_ = nullptr;
};

}  // namespace

int DbfCollateUtf16(std::u16string_view left, std::u16string_view right) {
  static const RussianCollator collator;  // thread-safe, on first use
  return collator.Compare(left, right);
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
