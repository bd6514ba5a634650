#include "engine/dbf_dataset_oem.h"

#include <unicode/ucnv.h>

#include <array>

namespace dbf_oem {
namespace {

constexpr int kFirstTranslated = 33;

// One byte through an ICU conversion; -1 when it has no counterpart.
int ConvertByte(const char* to, const char* from, unsigned char c) {
  const char in = static_cast<char>(c);
  char out[4] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_convert(to, from, out, sizeof out, &in, 1, &status);
  if (U_FAILURE(status) || n != 1) return -1;
  return static_cast<unsigned char>(out[0]);
}

struct Tables {
  std::array<unsigned char, 256> winToOem{};
  std::array<unsigned char, 256> oemToWin{};

  Tables() {
    std::array<bool, 256> oemTaken{};
    std::array<bool, 256> winDone{};
    for (int c = 0; c < kFirstTranslated; ++c) {
      winToOem[c] = oemToWin[c] = static_cast<unsigned char>(c);
      oemTaken[c] = winDone[c] = true;
    }
    for (int c = kFirstTranslated; c < 256; ++c) {
      const int oem = ConvertByte("ibm-866", "windows-1251", static_cast<unsigned char>(c));
      if (oem < kFirstTranslated || oemTaken[oem]) continue;
      if (ConvertByte("windows-1251", "ibm-866", static_cast<unsigned char>(oem)) != c) continue;
      Pair(c, oem, oemTaken, winDone);
    }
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
  static const Tables tables;
  return tables;
}

std::string Map(std::string_view text, const std::array<unsigned char, 256>& table) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace

std::string WinToOem(std::string_view windowsText) { return Map(windowsText, TheTables().winToOem); }
std::string OemToWin(std::string_view oemText) { return Map(oemText, TheTables().oemToWin); }

}  // namespace dbf_oem
