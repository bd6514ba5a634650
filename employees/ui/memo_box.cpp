/*
 * Cleans the text after a change: textChanged leads to Tidy, which swaps break characters for
 * blanks one for one, cuts the excess and puts the cursor back. Its own setPlainText raises
 * textChanged again, and tidying_ makes that nested call return at once.
 */
#include "employees/ui/memo_box.h"

#include <QKeyEvent>
#include <algorithm>

namespace employees {
namespace {

bool IsBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
         c == QChar::LineSeparator;
}

}  // namespace

MemoBox::MemoBox(int maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::Tidy);
}

void MemoBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // An ignored key event goes on to the parent widget.
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MemoBox::Tidy() {
  if (tidying_) return;
  const QString text = toPlainText();
  QString tidy = text;
  for (QChar& c : tidy)
    if (IsBreak(c)) c = QLatin1Char(' ');
  // The limit counts the text as it is stored, without blanks around it.
  if (tidy.size() > maxLength_) tidy = tidy.trimmed().left(maxLength_);
  if (tidy == text) return;
  // After a cut to 128 characters, a cursor at 130 lands at 128.
  const int cursorAt = std::min<int>(textCursor().position(), static_cast<int>(tidy.size()));
  tidying_ = true;
  setPlainText(tidy);
  QTextCursor cursor = textCursor();
  cursor.setPosition(cursorAt);
  setTextCursor(cursor);
  tidying_ = false;
}

}  // namespace employees
