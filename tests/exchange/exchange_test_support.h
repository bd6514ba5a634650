// Shared pieces of the exchange tests: a scratch program folder, whole-file
// reads, and the golden-file comparison.
#pragma once

#include <filesystem>
#include <string>

#include "core/info_log.h"
#include "exchange/exchange_context.h"
#include "framework/widgets/scripted_messages.h"

namespace exchange::test {

// A fresh folder with TO_BANK and FROM_BANK, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path toBank() const { return path_ / "TO_BANK"; }

 private:
  std::filesystem::path path_;
};

// A ScratchFolder holding the program's table files as the installer
// writes them (the table generator).
class ProgramFolder : public ScratchFolder {
 public:
  ProgramFolder();
  std::string dir() const { return path().string() + "/"; }
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// "" when bytes equal tests/data/exchange/<name>, otherwise a description of
// the first difference. With TALCARDS_UPDATE_GOLDEN=1 in the environment the
// reference is rewritten instead (and "" returned).
std::string CompareWithGolden(const std::string& bytes, const std::string& name);

// A context writing into folder's TO_BANK, logging into info, clipboard
// calls recorded into *clipboard (the bytes of the file at that moment).
struct TestContext {
  explicit TestContext(const ScratchFolder& folder,
                       core::CodePage codePage = core::CodePage::Windows);
  core::FixedClock clock{{2024, 1, 31, 14, 5, 9}};
  core::RecordingInfoSink info{clock};
  widgets::ScriptedMessages messages;
  std::string clipboard;
  int clipboardCalls = 0;
  ExchangeContext ctx;
};

}  // namespace exchange::test
