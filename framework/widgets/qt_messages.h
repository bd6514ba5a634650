// Message boxes on the screen.
#pragma once

#include "framework/seams/messages.h"

class QWidget;

namespace widgets {

// Shows each message as a modal box with kMessageCaption over its owner
// window (none when owner is null). The owner must outlive this object.
class QtMessages : public Messages {
 public:
  explicit QtMessages(QWidget* owner = nullptr) : owner_(owner) {}

  void Info(const std::string& text) override;
  void Notice(const std::string& text) override;
  bool Question(const std::string& text) override;
  void Error(const std::string& text) override;

 private:
  QWidget* owner_;
};

}  // namespace widgets
