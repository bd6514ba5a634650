/*
 * Writes each text it is given straight to the error stream; a question that may be answered Yes
 * passes silently, and nothing here clears a refusal.
 */
#include "framework/seams/console_messages.h"

namespace widgets {

void ConsoleMessages::Info(const std::string& text) { err_ << text << '\n'; }

void ConsoleMessages::Notice(const std::string& text) { err_ << text << '\n'; }

void ConsoleMessages::Error(const std::string& text) { err_ << text << '\n'; }

bool ConsoleMessages::Question(const std::string& text) {
  if (answerYes_) return true;
  err_ << text << '\n';
  declined_ = true;
  return false;
}

}  // namespace widgets
