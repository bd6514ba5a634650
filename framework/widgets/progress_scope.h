// A progress window for the length of one loop:
//
//   widgets::ProgressScope progress(count, parent);
//   for (...) { ...; progress.Step(); }
//
// The window is made, given its maximum and shown by the constructor, and
// closed and freed by the destructor, also when the loop ends by an error.
#pragma once

#include "framework/widgets/unit_progress.h"

namespace widgets {

class ProgressScope {
 public:
  explicit ProgressScope(int maximum, QWidget* parent = nullptr) : form_(parent) {
    form_.SetMaximum(maximum);
    form_.show();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  void Step() { form_.Step(); }
  Tform_progress& Form() { return form_; }

 private:
  Tform_progress form_;
};

}  // namespace widgets
