// GridNavigator: the record navigator under a grid: the moving buttons
// (first, prior, next, last) and the record information "Запись 3 из 10".
// The buttons take no keyboard focus, so the grid keeps it.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace widgets {

class GridNavigator : public QWidget {
  Q_OBJECT

 public:
  explicit GridNavigator(QWidget* parent = nullptr);

  // Shows "Запись <row + 1> из <rows>" ("Запись 0 из 0" when rows is 0, the
  // row 0 when none is focused) and enables the buttons that can move.
  void SetPosition(int row, int rows);
  QString Info() const;

  QToolButton* FirstButton() const { return first_; }
  QToolButton* PriorButton() const { return prior_; }
  QToolButton* NextButton() const { return next_; }
  QToolButton* LastButton() const { return last_; }

 signals:
  void First();
  void Prior();
  void Next();
  void Last();

 private:
  QToolButton* first_;
  QToolButton* prior_;
  QToolButton* next_;
  QToolButton* last_;
  QLabel* info_;
};

}  // namespace widgets
