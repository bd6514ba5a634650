/*
 * Feeds key events to widgets and reads grid cells back through the proxy model, so row numbers
 * here follow the shown order. TypeIntoCell presses F2 and then relies on OpenAmountEditor to find
 * the box that opened. The grid must already be on screen, because a box counts as open just while
 * it is visible.
 */
#include "editor_window_helper.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTest>

#include "registers/ui/amount_delegate.h"
#include "registers/ui/register_rows_grid.h"

namespace test {

void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // Key code 0 matches no real key; the character travels in the event's text, which is how any
    // script gets through.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

QLineEdit* OpenAmountEditor(registers::RegisterRowsGrid& grid) {
  // Qt hides a closed cell editor and deletes it later, so a stale box can still be found by name.
  for (QLineEdit* box : grid.View()->findChildren<QLineEdit*>(QStringLiteral("amountEditor")))
    if (box->isVisible()) return box;
  return nullptr;
}

void TypeIntoCell(registers::RegisterRowsGrid& grid, int row, int column, const QString& keys, bool enter) {
  QTableView* view = grid.View();
  view->setFocus();
  view->setCurrentIndex(grid.Proxy()->index(row, column));
  QTest::keyClick(view, Qt::Key_F2);
  QLineEdit* box = OpenAmountEditor(grid);
  // A cell that opens no editor is left unchanged without a report; the caller's expectations have
  // to notice.
  if (!box) return;
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, keys);
  if (enter) QTest::keyClick(box, Qt::Key_Return);
}

std::vector<std::string> ShownColumn(registers::RegisterRowsGrid& grid, int column) {
  std::vector<std::string> texts;
  for (int r = 0; r < grid.Proxy()->rowCount(); ++r)
    texts.push_back(grid.Proxy()->index(r, column).data().toString().toStdString());
  return texts;
}

registers::RowInput EditorRow(const char* lastName, std::optional<double> summa, const char* firstName, const char* ncard) {
  return {.lastName = lastName, .firstName = firstName, .ncard = ncard, .summa = summa};
}

}  // namespace test
