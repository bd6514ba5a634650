/*
 * Prepares what the exchange tests run on: folders to write into, a comparison with stored
 * reference files, and a context that records log lines, messages and clipboard calls.
 */
#include "exchange_test_support.h"

#include <algorithm>
#include <cstdlib>

#include "framework/data/cp1251.h"
#include "tests/support/file_bytes.h"

namespace exchange::test {

namespace fs = std::filesystem;

using testsupport::ReadBytes;
using testsupport::WriteBytes;

ExchangeFolder::ExchangeFolder() {
  fs::create_directory(Path("TO_BANK"));
  fs::create_directory(Path("FROM_BANK"));
}

std::string CompareWithGolden(const std::string& bytes, const std::string& name) {
  fs::path golden = fs::path(TALCARDS_TEST_DATA) / "exchange" / name;
  const char* update = std::getenv("TALCARDS_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteBytes(golden, bytes);
    return "";
  }
  if (!fs::exists(golden)) return "no reference file " + golden.string();
  std::string expected = ReadBytes(golden);
  if (expected == bytes) return "";
  size_t i = 0;
  while (i < expected.size() && i < bytes.size() && expected[i] == bytes[i]) ++i;
  // Counts the line breaks before the difference: with "a\nb" against "a\nc", i is 2 and the line
  // is 2. When one text is the start of the other, i is the shorter length.
  size_t line = 1 + std::count(bytes.begin(), bytes.begin() + i, '\n');
  return name + ": first difference at byte " + std::to_string(i) + " (line " + std::to_string(line) + "), sizes " +
         std::to_string(bytes.size()) + " vs " + std::to_string(expected.size());
}

// ctx is declared last in the struct, so the clock, log and messages handed to it already exist.
TestContext::TestContext(const testsupport::TempFolder& folder, core::CodePage codePage)
    : ctx{folder.Path("TO_BANK"), codePage, info, messages, clock, [this](const std::string& text) {
            clipboardText = text;
            clipboard = cp1251::FromUtf8(text);
            ++clipboardCalls;
          }} {}

}  // namespace exchange::test
