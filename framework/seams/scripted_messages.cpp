/*
 * Funnels every message through one recorder, so notices, errors and questions share a single log
 * in order of arrival.
 */
#include "framework/seams/scripted_messages.h"

namespace widgets {

void ScriptedMessages::Record(Kind kind, const std::string& text) {
  entries_.push_back({kind, text});
  // Runs last, on the stored entry; a reference kept by the hook may go stale when the next
  // message is recorded.
  if (hook_) hook_(entries_.back());
}

void ScriptedMessages::Info(const std::string& text) { Record(Kind::Info, text); }

void ScriptedMessages::Notice(const std::string& text) { Record(Kind::Notice, text); }

void ScriptedMessages::Error(const std::string& text) { Record(Kind::Error, text); }

bool ScriptedMessages::Question(const std::string& text) {
  Record(Kind::Question, text);
  // Looked at after the hook, which may still queue the answer to this very question.
  if (answers_.empty()) return false;
  bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

std::vector<std::string> ScriptedMessages::Texts(Kind kind) const {
  std::vector<std::string> texts;
  for (const Entry& e : entries_)
    if (e.kind == kind) texts.push_back(e.text);
  return texts;
}

}  // namespace widgets
