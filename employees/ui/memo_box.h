// A multi-line text box that holds one paragraph: its text wraps over the
// lines of the box but never holds a line break, and never grows beyond a
// maximum number of characters. Whatever way text arrives (typing, pasting,
// dropping, setPlainText), line breaks become blanks and the excess is cut
// off, the cursor staying where the text around it stays. Tab moves the
// focus instead of inserting a tab. Enter is left to the window (the editor
// moves the focus on); should it reach the box, it inserts nothing.
#pragma once

#include <QPlainTextEdit>

namespace employees {

class MemoBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit MemoBox(int maxLength, QWidget* parent = nullptr);

  int MaxLength() const { return maxLength_; }
  QString Text() const { return toPlainText(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Tidy();

  int maxLength_;
  bool tidying_ = false;
};

}  // namespace employees
