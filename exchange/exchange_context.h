// What the exchange services need from the program around them: the folder
// the exports write into, the chosen code page, the one information-line
// sink, the message interface, the clock, and the clipboard step.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>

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
  std::filesystem::path toBankDir;      // the folder TO_BANK
  core::CodePage codePage = core::CodePage::Dos;
  core::InfoSink& info;                 // every log line of the services
  widgets::Messages& messages;
  const core::Clock& clock = core::SystemClock();
  // Puts a written file's text on the clipboard; left empty where no
  // clipboard is available (the step and its log line are then skipped).
  std::function<void(const std::filesystem::path&)> copyToClipboard;
};

}  // namespace exchange
