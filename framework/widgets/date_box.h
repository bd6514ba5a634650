// A date field that may be empty.
//
// The user types the date as dd.mm.yyyy (also d.m.yyyy or yyyymmdd; only
// digits and dots are accepted, ten characters at most), picks it from a
// drop-down calendar (the calendar button, F4 or Alt+Down; weeks start on
// Monday, Russian names), or empties the box (deleting its whole text, or
// the clear button).
//
// The box's date follows the text while it is typed: whenever the text is a
// real date that date is taken, and an empty text takes "no date"; a partial
// or impossible text (31.02.2024) leaves the date as it was. On leaving the
// box (focus lost or Enter) the text is rewritten as the date taken,
// dd.mm.yyyy or empty: an invalid text reverts to the last valid text it
// passed through (typing over a selected date reverts to that date; a text
// emptied on the way reverts to empty), so that after leaving what the box
// shows is always its date. DateChanged() is emitted once for
// every change of the date, by the user or by SetDate.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "framework/data/date.h"

class QAction;
class QDate;

namespace widgets {

class DateBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit DateBox(QWidget* parent = nullptr);

  data::Date Date() const { return date_; }  // null when empty
  bool IsEmpty() const { return date_.IsNull(); }
  // Shows date (a null date empties the box).
  void SetDate(data::Date date);
  void Clear() { SetDate(data::Date()); }

  // Opens the calendar under the box, on the box's date (today when empty).
  void ShowCalendar();
  // The calendar window (objectName "calendarPopup", holding the
  // QCalendarWidget "calendar") while it is open; nullptr otherwise.
  QWidget* CalendarPopup() const { return calendar_ && calendar_->isVisible() ? calendar_.data() : nullptr; }

 signals:
  void DateChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void TextChanged(const QString& text);
  void Take(data::Date date);
  void ShowDateText();  // the text := the date's dd.mm.yyyy form
  void Picked(const QDate& day);

  data::Date date_;
  bool writing_ = false;  // the box itself is setting its text
  QAction* calendarAction_ = nullptr;
  QPointer<QWidget> calendar_;
};

}  // namespace widgets
