// The message interface: every notice, question and error box of the program
// goes through one Messages object, so that a window can be driven by a test
// that answers in advance and a command-line front can print instead of ask.
// Texts are UTF-8. This header stays free of Qt.
#pragma once

#include <string>

namespace widgets {

// The caption of every message box of the program.
inline constexpr const char* kMessageCaption =
    "Зарплатный проект ПАО «Банк «Тальмира»";

class Messages {
 public:
  virtual ~Messages() = default;

  // A notice: information icon and an OK button; returns after OK.
  virtual void Info(const std::string& text) = 0;

  // A notice shown with the question icon and an OK button; returns after OK.
  virtual void Notice(const std::string& text) = 0;

  // A question: question icon, Yes and No. Returns true only on Yes.
  virtual bool Question(const std::string& text) = 0;

  // The general error box for an error a command did not handle itself.
  virtual void Error(const std::string& text) = 0;
};

}  // namespace widgets
