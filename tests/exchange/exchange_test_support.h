// Shared pieces of the exchange tests: a folder with the exchange folders,
// the golden-file comparison and a context over a folder.
#pragma once

#include <filesystem>
#include <string>

#include "core/info_log.h"
#include "exchange/exchange_context.h"
#include "framework/seams/scripted_messages.h"
#include "tests/support/temp_folder.h"

namespace exchange::test {

// A fresh folder with the empty exchange folders TO_BANK and FROM_BANK and
// no tables, removed with the object.
class ExchangeFolder : public testsupport::TempFolder {
 public:
  ExchangeFolder();
};

// "" when bytes equal tests/data/exchange/<name>, otherwise a description of
// the first difference. With TALCARDS_UPDATE_GOLDEN=1 in the environment the
// reference is rewritten instead (and "" returned).
std::string CompareWithGolden(const std::string& bytes, const std::string& name);

// A context writing into folder's TO_BANK, logging into info, clipboard
// calls recorded into *clipboard (the bytes of the file at that moment).
struct TestContext {
  explicit TestContext(const testsupport::TempFolder& folder, core::CodePage codePage = core::CodePage::Windows);
  core::FixedClock clock{{2024, 1, 31, 14, 5, 9}};
  core::RecordingInfoSink info{clock};
  widgets::ScriptedMessages messages;
  std::string clipboard;
  int clipboardCalls = 0;
  ExchangeContext ctx;
};

}  // namespace exchange::test
