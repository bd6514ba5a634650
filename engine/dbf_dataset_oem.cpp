/*
 * Translates text byte by byte between the two code pages through a pair of lookup tables. The
 * platform branch supplies the page constants and a ConvertByte with the same contract, so Tables
 * is written once for both. The first call of either public function builds the shared Tables
 * object; later calls only read it, and Map swaps each byte for its table entry.
 */
#include "engine/dbf_dataset_oem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucnv.h>

#include <stdexcept>

#include "engine/dbf_icu.h"
#endif

#include <array>

namespace dbf_oem {
namespace {

constexpr int kFirstTranslated = 33;

#ifndef _WIN32

constexpr const char* kWindowsPage = "windows-1251";
constexpr const char* kOemPage = "ibm-866";

// ICU's conversion, loaded with the tables; without it no table can be made.
decltype(&ucnv_convert) Converter() {
  const auto convert = reinterpret_cast<decltype(&ucnv_convert)>(DbfIcuFunction("uc", DBF_ICU_NAME(ucnv_convert)));
  if (!convert) throw std::runtime_error("The OEM code page tables need ICU, which cannot be loaded");
  return convert;
}

// One byte through an ICU conversion; -1 when it has no counterpart.
int ConvertByte(const char* to, const char* from, unsigned char c) {
  static const auto convert = Converter();
  const char in = static_cast<char>(c);
  char out[4] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = convert(to, from, out, sizeof out, &in, 1, &status);
  // ICU may write a substitute character and still report success, so a result of 1 does not prove
  // a true counterpart; the way back in Tables() settles that.
  if (U_FAILURE(status) || n != 1) return -1;
  return static_cast<unsigned char>(out[0]);
}

#else  // _WIN32

constexpr UINT kWindowsPage = 1251;
constexpr UINT kOemPage = 866;

// One byte through the system's conversion, without best-fit substitutes;
// -1 when it has no counterpart.
int ConvertByte(UINT to, UINT from, unsigned char c) {
  const char in = static_cast<char>(c);
  wchar_t wide[2] = {};
  if (::MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, &in, 1, wide, 2) != 1) return -1;
  char out[4] = {};
  BOOL substituted = FALSE;
  const int n = ::WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide, 1, out, sizeof out, nullptr, &substituted);
  if (n != 1 || substituted) return -1;
  return static_cast<unsigned char>(out[0]);
}

#endif

struct Tables {
  std::array<unsigned char, 256> winToOem{};
  std::array<unsigned char, 256> oemToWin{};

  Tables() {
    // These two arrays keep the mapping one-to-one: a code marked here is never handed out again
    // by either pass.
    std::array<bool, 256> oemTaken{};
    std::array<bool, 256> winDone{};
    for (int c = 0; c < kFirstTranslated; ++c) {
      winToOem[c] = oemToWin[c] = static_cast<unsigned char>(c);
      oemTaken[c] = winDone[c] = true;
    }
    for (int c = kFirstTranslated; c < 256; ++c) {
      const int oem = ConvertByte(kOemPage, kWindowsPage, static_cast<unsigned char>(c));
      // The range test also catches -1, so it must come before the result is used as an index.
      if (oem < kFirstTranslated || oemTaken[oem]) continue;
      // Windows 0xC0 gives OEM 0x80, which gives 0xC0 again, so the two are paired; a substitute
      // fails here and its code waits for the second pass.
      if (ConvertByte(kWindowsPage, kOemPage, static_cast<unsigned char>(oem)) != c) continue;
      Pair(c, oem, oemTaken, winDone);
    }
    // Each Pair uses up one code on both sides, so as many OEM codes as Windows codes remain and
    // the search for a free one stays below 256.
    int leftover = kFirstTranslated;
    for (int c = kFirstTranslated; c < 256; ++c) {
      if (winDone[c]) continue;
      while (oemTaken[leftover]) ++leftover;
      Pair(c, leftover, oemTaken, winDone);
    }
  }

  void Pair(int win, int oem, std::array<bool, 256>& oemTaken, std::array<bool, 256>& winDone) {
    winToOem[win] = static_cast<unsigned char>(oem);
    oemToWin[oem] = static_cast<unsigned char>(win);
    oemTaken[oem] = winDone[win] = true;
  }
};

const Tables& TheTables() {
  // Built on first use under the language's thread-safe initialization; if the constructor throws,
  // the next call tries again.
  static const Tables tables;
  return tables;
}

std::string Map(std::string_view text, const std::array<unsigned char, 256>& table) {
  std::string out(text);
  // The cast to unsigned char keeps bytes from 0x80 up from becoming negative indexes where char
  // is signed.
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace

std::string WinToOem(std::string_view windowsText) { return Map(windowsText, TheTables().winToOem); }
std::string OemToWin(std::string_view oemText) { return Map(oemText, TheTables().oemToWin); }

}  // namespace dbf_oem
