/*
 * Hooks the limit into the line edit's validator, which Qt runs on each edit and which may rewrite
 * the text and cursor in place, then hands the result to the validator that was there before.
 */
#include "framework/widgets/trimmed_limit.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

namespace widgets {
namespace {

class TrimmedLimitValidator : public QValidator {
 public:
  TrimmedLimitValidator(int limit, const QValidator* inner, QObject* parent)
      : QValidator(parent), limit_(limit), inner_(inner) {}

  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit; }

  State validate(QString& input, int& pos) const override {
    // With limit 5, "  abc " (6 characters) becomes "abc", while " abc " (5) keeps its blanks.
    if (input.size() > limit_) {
      input = input.trimmed().left(limit_);
      pos = std::min(pos, static_cast<int>(input.size()));
    }
    return inner_ ? inner_->validate(input, pos) : Acceptable;
  }

  void fixup(QString& input) const override {
    if (inner_) inner_->fixup(input);
  }

 private:
  int limit_;
  // Becomes null when the inner validator is destroyed; every text is then Acceptable.
  QPointer<const QValidator> inner_;
};

}  // namespace

void SetTrimmedLimit(QLineEdit* box, int limit) {
  // Reusing the installed wrapper keeps repeated calls from nesting one limit inside another.
  if (auto* own = dynamic_cast<TrimmedLimitValidator*>(const_cast<QValidator*>(box->validator()))) {
    own->SetLimit(limit);
    return;
  }
  box->setValidator(new TrimmedLimitValidator(limit, box->validator(), box));
}

int TrimmedLimit(const QLineEdit* box) {
  if (const auto* own = dynamic_cast<const TrimmedLimitValidator*>(box->validator())) return own->Limit();
  return box->maxLength();
}

}  // namespace widgets
