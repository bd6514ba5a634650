// Messages for tests: questions are answered from a script given in advance,
// and everything asked or shown is recorded in order.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/seams/messages.h"

namespace widgets {

class ScriptedMessages : public Messages {
 public:
  enum class Kind { Info, Notice, Question, Error };
  struct Entry {
    Kind kind;
    std::string text;
    bool operator==(const Entry&) const = default;
  };

  // Queues the answer of the next unanswered question.
  void Answer(bool yes) { answers_.push_back(yes); }

  // Runs when any message is shown, before it is answered (e.g. to look at
  // the state of a window at that moment).
  void OnMessage(std::function<void(const Entry&)> hook) { hook_ = std::move(hook); }

  // A question with no queued answer is answered No.
  void Info(const std::string& text) override;
  void Notice(const std::string& text) override;
  bool Question(const std::string& text) override;
  void Error(const std::string& text) override;

  const std::vector<Entry>& entries() const { return entries_; }
  // The texts of the recorded messages of one kind, in order.
  std::vector<std::string> Texts(Kind kind) const;
  // Number of queued answers not yet used.
  size_t UnusedAnswers() const { return answers_.size(); }

 private:
  void Record(Kind kind, const std::string& text);

  std::deque<bool> answers_;
  std::vector<Entry> entries_;
  std::function<void(const Entry&)> hook_;
};

}  // namespace widgets
