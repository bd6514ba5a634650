// What the exchange services need from the program around them: the folder
// the exports write into, the chosen code page and file format, the one
// information-line sink, the message interface, the clock, and the clipboard
// step. The window's commands and talcards-cli each build it in one place
// (MakeExchangeContext, exchange/ui/exchange_context_ui.h, and the command
// line's own).
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/info_log.h"
#include "core/settings.h"
#include "framework/seams/messages.h"

namespace exchange {

// An exchange command that cannot go on; what() is the message for the user.
class ExchangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ExchangeContext {
  std::filesystem::path toBankDir;                // the folder TO_BANK
  core::CodePage codePage = core::CodePage::Dos;  // of the text files
  core::InfoSink& info;                           // every log line of the services
  widgets::Messages& messages;
  const core::Clock& clock = core::SystemClock();
  // Puts a written file's whole text (UTF-8) on the clipboard; left empty
  // where no clipboard is available (the step and its log line are then
  // skipped).
  std::function<void(const std::string&)> putOnClipboard;
  core::ExportFormat format = core::ExportFormat::Text;
  core::XmlEncoding xmlEncoding = core::XmlEncoding::Windows1251;
  // The program folder, whose ps_options_xml.dbf and ps_sent.dbf the XML
  // exports read and write; empty: toBankDir's parent.
  std::filesystem::path programDir;
  std::filesystem::path ProgramDir() const { return programDir.empty() ? toBankDir.parent_path() : programDir; }
};

}  // namespace exchange
