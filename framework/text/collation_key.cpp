#include "framework/text/collation_key.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucol.h>
#endif

#include <memory>
#include <vector>

namespace widgets {

#ifdef _WIN32

// The system's sort key for Russian, the order CompareStringEx gives and the
// table engine compares texts by on Windows. Empty when the system makes none.
std::string CollationKey(QStringView text) {
  const auto* units = reinterpret_cast<const wchar_t*>(text.utf16());
  const int length = static_cast<int>(text.size());
  if (length == 0) return {};
  const int needed = ::LCMapStringEx(L"ru-RU", LCMAP_SORTKEY, units, length, nullptr, 0, nullptr, nullptr, 0);
  if (needed <= 0) return {};
  std::string key(static_cast<size_t>(needed), '\0');
  const int written = ::LCMapStringEx(L"ru-RU", LCMAP_SORTKEY, units, length, reinterpret_cast<LPWSTR>(key.data()),
                                      needed, nullptr, nullptr, 0);
  key.resize(written > 0 ? static_cast<size_t>(written) : 0);
  while (!key.empty() && key.back() == '\0') key.pop_back();  // the key's terminating zero
  return key;
}

#else

namespace {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

// The Russian collator with its script reordering switched off, so that
// Latin comes first as in the engine's order. nullptr when ICU cannot make
// one (then every key is empty and rows keep their order).
const UCollator* RussianCollator() {
  static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("ru_RU", &status);
    const int32_t noReordering = UCOL_REORDER_CODE_NONE;
    ucol_setReorderCodes(c, &noReordering, 1, &status);
    if (U_FAILURE(status) && c) {
      ucol_close(c);
      c = nullptr;
    }
    return std::unique_ptr<UCollator, CollatorCloser>(c);
  }();
  return collator.get();
}

}  // namespace

std::string CollationKey(QStringView text) {
  const UCollator* collator = RussianCollator();
  const auto* units = reinterpret_cast<const UChar*>(text.utf16());
  const auto length = static_cast<int32_t>(text.size());
  if (!collator) return {};
  uint8_t local[128];
  int32_t needed = ucol_getSortKey(collator, units, length, local, sizeof local);
  if (needed <= static_cast<int32_t>(sizeof local))
    return std::string(reinterpret_cast<const char*>(local), needed > 0 ? needed - 1 : 0);
  std::vector<uint8_t> big(static_cast<size_t>(needed));
  needed = ucol_getSortKey(collator, units, length, big.data(), needed);
  return std::string(reinterpret_cast<const char*>(big.data()), needed > 0 ? needed - 1 : 0);
}

#endif

}  // namespace widgets
