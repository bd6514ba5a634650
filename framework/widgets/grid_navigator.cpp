/*
 * Shows a record position and turns button clicks into the First, Prior, Next and Last signals. It
 * moves nothing itself: whoever handles a signal moves the row and reports the result through
 * SetPosition, which refreshes the label and the buttons.
 */
#include "framework/widgets/grid_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "framework/widgets/look_and_feel.h"

namespace widgets {
namespace {

QToolButton* MakeButton(QWidget* parent, const char* objectName, const char* icon, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setIcon(ThemeIcon(QString::fromLatin1(icon)));
  button->setToolTip(hint);
  // The button shows an icon and no text, so the hint also serves as its name for screen readers.
  button->setAccessibleName(hint);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

GridNavigator::GridNavigator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("navigator"));
  first_ = MakeButton(this, "navFirst", "go-first", QStringLiteral("Первая запись"));
  prior_ = MakeButton(this, "navPrior", "go-previous", QStringLiteral("Предыдущая запись"));
  next_ = MakeButton(this, "navNext", "go-next", QStringLiteral("Следующая запись"));
  last_ = MakeButton(this, "navLast", "go-last", QStringLiteral("Последняя запись"));
  info_ = new QLabel(this);
  info_->setObjectName(QStringLiteral("navInfo"));
  // Signal connected to signal: a click is passed on directly, with no slot between.
  connect(first_, &QToolButton::clicked, this, &GridNavigator::First);
  connect(prior_, &QToolButton::clicked, this, &GridNavigator::Prior);
  connect(next_, &QToolButton::clicked, this, &GridNavigator::Next);
  connect(last_, &QToolButton::clicked, this, &GridNavigator::Last);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(prior_), static_cast<QWidget*>(next_),
                     static_cast<QWidget*>(last_), static_cast<QWidget*>(info_)})
    layout->addWidget(w);
  layout->addStretch();
  // Starts as an empty grid, with "Запись 0 из 0" and the four buttons disabled.
  SetPosition(-1, 0);
}

void GridNavigator::SetPosition(int row, int rows) {
  const int shown = rows > 0 && row >= 0 ? row + 1 : 0;
  info_->setText(QStringLiteral("Запись %1 из %2").arg(shown).arg(rows));
  info_->setAccessibleName(info_->text());
  // With no focused row (-1) in a grid of 10, First, Next and Last are enabled and only Prior is
  // not, so the user can still enter the rows. On row 0 First and Prior are off; on row 9 Next and
  // Last are.
  first_->setEnabled(rows > 0 && row != 0);
  prior_->setEnabled(rows > 0 && row > 0);
  next_->setEnabled(rows > 0 && row < rows - 1);
  last_->setEnabled(rows > 0 && row != rows - 1);
}

QString GridNavigator::Info() const { return info_->text(); }

}  // namespace widgets
