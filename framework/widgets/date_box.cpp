/*
 * Keeps a line edit and a date value in step. Typed text goes through TextChanged to Take, which
 * stores the date and emits DateChanged. SetDate, which a calendar pick also uses, calls Take and
 * then ShowDateText, which writes the date back as text; writing_ marks that write so that it is
 * not read again as typing. Focus loss, Enter and opening the calendar rewrite the text too,
 * dropping whatever did not parse.
 */
#include "framework/widgets/date_box.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/widgets/look_and_feel.h"

namespace widgets {
namespace {

// The calendar's window: a popup that closes on Esc and on a click outside.
class CalendarFrame : public QFrame {
 public:
  explicit CalendarFrame(QWidget* owner) : QFrame(owner, Qt::Popup) {
    setObjectName(QStringLiteral("calendarPopup"));
    // Closing deletes the frame together with its calendar; DateBox holds it by a QPointer, which
    // then turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QFrame::keyPressEvent(event);
  }
};

QDate ToQDate(data::Date date) {
  return date.IsNull() ? QDate() : QDate(date.Year(), date.Month(), date.Day());
}

bool OpensCalendar(const QKeyEvent& event) {
  // F4 counts only without modifiers, so Alt+F4 is left to the window.
  return (event.key() == Qt::Key_F4 && event.modifiers() == Qt::NoModifier) ||
         (event.key() == Qt::Key_Down && (event.modifiers() & Qt::AltModifier));
}

}  // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
  // The pattern limits only the characters and the length: 31.02.2024 passes here and is turned
  // down by the parse in TextChanged.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), this));
  setClearButtonEnabled(true);
  QIcon icon = ThemeIcon(QStringLiteral("x-office-calendar"));
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ArrowDown);
  calendarAction_ = addAction(icon, QLineEdit::TrailingPosition);
  calendarAction_->setObjectName(QStringLiteral("calendarAction"));
  calendarAction_->setText(QStringLiteral("Календарь"));
  calendarAction_->setToolTip(QStringLiteral("Календарь (F4)"));
  connect(calendarAction_, &QAction::triggered, this, &DateBox::ShowCalendar);
  connect(this, &QLineEdit::textChanged, this, &DateBox::TextChanged);
}

void DateBox::SetDate(data::Date date) {
  // Take comes first, so a DateChanged handler already sees the new Date() but still the old text.
  Take(date);
  ShowDateText();
}

void DateBox::Take(data::Date date) {
  if (date == date_) return;
  date_ = date;
  emit DateChanged();
}

void DateBox::ShowDateText() {
  const QString text = QString::fromStdString(date_.ToText());
  // Even with an equal text, setText would move the cursor and clear the undo history.
  if (text == this->text()) return;
  writing_ = true;
  setText(text);
  writing_ = false;
}

void DateBox::TextChanged(const QString& text) {
  if (writing_) return;
  if (text.trimmed().isEmpty()) {
    Take(data::Date());
  } else if (const auto parsed = data::Date::Parse(text.toStdString())) {
    Take(*parsed);
  }
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  if (OpensCalendar(*event)) {
    ShowCalendar();
    return;
  }
  // Done before the base call, so that handlers of returnPressed and editingFinished find the
  // final text.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ShowDateText();
  QLineEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  ShowDateText();
  QLineEdit::focusOutEvent(event);
}

void DateBox::ShowCalendar() {
  if (CalendarPopup()) return;
  ShowDateText();
  auto* frame = new CalendarFrame(this);
  auto* calendar = new QCalendarWidget(frame);
  calendar->setObjectName(QStringLiteral("calendar"));
  calendar->setAccessibleName(QStringLiteral("Календарь"));
  calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
  calendar->setFirstDayOfWeek(Qt::Monday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setGridVisible(true);
  calendar->setSelectedDate(date_.IsNull() ? QDate::currentDate() : ToQDate(date_));
  connect(calendar, &QCalendarWidget::clicked, this, &DateBox::Picked);
  // One pick may arrive by both signals; the second changes nothing, as Take ignores an equal
  // date.
  connect(calendar, &QCalendarWidget::activated, this, &DateBox::Picked);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(calendar);
  calendar_ = frame;
  frame->adjustSize();
  frame->move(mapToGlobal(QPoint(0, height())));
  frame->show();
  calendar->setFocus(Qt::PopupFocusReason);
}

void DateBox::Picked(const QDate& day) {
  if (const auto date = data::Date::FromYmd(day.year(), day.month(), day.day())) SetDate(*date);
  if (calendar_) calendar_->close();
  setFocus(Qt::PopupFocusReason);
}

}  // namespace widgets
