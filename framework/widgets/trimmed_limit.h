// A line box's length limit counted on the text that is stored: the
// blanks around a text are trimmed when it is saved, so a text typed or
// pasted with blanks around it keeps all of its characters as long as the
// trimmed text fits. Only a text that is longer than the limit loses its
// blanks and then its excess (as a plain maximum length would cut it).
#pragma once

class QLineEdit;

namespace widgets {

// Limits box to limit characters as above. A validator the box has is kept
// and sees the text after the cut; calling it again changes the limit.
void SetTrimmedLimit(QLineEdit* box, int limit);

// The limit set by SetTrimmedLimit; the box's maxLength() for a box
// without one.
int TrimmedLimit(const QLineEdit* box);

}  // namespace widgets
