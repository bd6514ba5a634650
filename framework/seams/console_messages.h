// Messages for a command-line front: no box is shown. Notices and errors are
// written to the error stream, one text and a newline each. A question is
// answered Yes only when the run allows it; otherwise it is answered No, its
// text is written to the error stream and the refusal is remembered, so that
// the program can end with its own exit status.
#pragma once

#include <ostream>

#include "framework/seams/messages.h"

namespace widgets {

class ConsoleMessages : public Messages {
 public:
  // REQUIRES: err outlives this object.
  ConsoleMessages(std::ostream& err, bool answerYes) : err_(err), answerYes_(answerYes) {}

  void Info(const std::string& text) override;
  void Notice(const std::string& text) override;
  bool Question(const std::string& text) override;
  void Error(const std::string& text) override;

  // True once a question has been answered No.
  bool Declined() const { return declined_; }

 private:
  std::ostream& err_;
  bool answerYes_;
  bool declined_ = false;
};

}  // namespace widgets
