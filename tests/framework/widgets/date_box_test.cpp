/*
 * Drives the date entry box through real key events and checks its text, its date and its change
 * signal against one another. The box keeps the last valid date while the text is unfinished or
 * impossible, and leaving it rewrites the text from that date. An empty text is valid and means no
 * date. The calendar popup is opened by keyboard or by code, and a picked day goes through the
 * same date and signal.
 */
#include "framework/widgets/date_box.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "tests/core/qt_app_helper.h"

namespace {

using widgets::DateBox;

// Dereferences the optional unchecked, so it may be given only days that exist.
data::Date Day(int y, int m, int d) { return *data::Date::FromYmd(y, m, d); }

class DateBoxTest : public ::testing::Test {
 protected:
  // SetUp would be too late: the test framework constructs the fixture, and with it the box,
  // before SetUp runs, and a widget needs the application object.
  static void SetUpTestSuite() { test::EnsureQtApplication(); }  // before the members
  void SetUp() override {
    box.show();
    box.setFocus();
  }
  // Leaves the box, as a click elsewhere does.
  void Leave() { QTest::keyClick(&box, Qt::Key_Return); }

  DateBox box;
};

TEST_F(DateBoxTest, TypedTextsGiveTheirDateOrKeepTheLastOneAndRevertOnLeaving) {
  struct Case {
    const char* typed;
    std::string date;   // the date afterwards, dd.mm.yyyy or "" for none
    const char* shown;  // the text after leaving the box
  };
  const Case cases[] = {
      {"01.02.2024", "01.02.2024", "01.02.2024"},
      {"1.2.2024", "01.02.2024", "01.02.2024"},  // rewritten in full
      {"20240201", "01.02.2024", "01.02.2024"},
      {"31.02.2024", "15.06.1990", "15.06.1990"},  // impossible day: reverts
      {"1.2.24", "15.06.1990", "15.06.1990"},      // two-digit year: reverts
      {"15.06", "15.06.1990", "15.06.1990"},       // unfinished: reverts
      {"", "", ""},                                // deleted: no date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Every case starts from the same date, so 15.06.1990 in the table means that the typed text
    // was rejected.
    box.SetDate(Day(1990, 6, 15));
    box.selectAll();  // typed over
    // Typing an empty string sends no key and would leave the selected text in place, so this case
    // deletes it.
    if (*c.typed) {
      QTest::keyClicks(&box, QString::fromUtf8(c.typed));
    } else {
      QTest::keyClick(&box, Qt::Key_Delete);
    }
    Leave();
    EXPECT_EQ(box.Date().ToText(), c.date);
    EXPECT_EQ(box.text().toStdString(), c.shown);
    EXPECT_EQ(box.IsEmpty(), c.date.empty());
  }
}

TEST_F(DateBoxTest, AnInvalidTextAfterEmptyingRevertsToEmpty) {
  box.SetDate(Day(1990, 6, 15));
  box.selectAll();
  // Emptying the box replaces the remembered date with none. The unfinished text typed next must
  // not bring 15.06.1990 back.
  QTest::keyClick(&box, Qt::Key_Backspace);  // the last valid text is the empty one
  QTest::keyClicks(&box, QStringLiteral("15.06"));
  Leave();
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_TRUE(box.text().isEmpty());
}

TEST_F(DateBoxTest, OnlyDigitsAndDotsCanBeTyped) {
  // The letters, the minus and the slash are dropped one key at a time, which leaves "1.2.2024".
  QTest::keyClicks(&box, QStringLiteral("1a.-2/.2024x"));
  EXPECT_EQ(box.text().toStdString(), "1.2.2024");
  EXPECT_EQ(box.Date(), Day(2024, 2, 1));
}

TEST_F(DateBoxTest, DeletingTheSelectedTextEmptiesTheBox) {
  const Qt::Key keys[] = {Qt::Key_Delete, Qt::Key_Backspace};
  for (Qt::Key key : keys) {
    SCOPED_TRACE(key);
    box.SetDate(Day(2000, 1, 31));
    box.selectAll();
    QTest::keyClick(&box, key);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_TRUE(box.Date().IsNull());
  }
}

TEST_F(DateBoxTest, SetDateAndDateRoundTrip) {
  // The null date is included: its text is empty, and so is the box.
  const data::Date dates[] = {Day(1900, 1, 1), Day(2024, 2, 29), Day(9999, 12, 31), data::Date()};
  for (const data::Date& d : dates) {
    SCOPED_TRACE(d.ToText());
    box.SetDate(d);
    EXPECT_EQ(box.Date(), d);
    EXPECT_EQ(box.text().toStdString(), d.ToText());
  }
}

TEST_F(DateBoxTest, DateChangedComesOncePerChangeByCodeOrUser) {
  QSignalSpy changed(&box, &DateBox::DateChanged);
  box.SetDate(Day(2024, 3, 1));
  // Setting the date that the box already has sends no signal.
  box.SetDate(Day(2024, 3, 1));
  EXPECT_EQ(changed.count(), 1);
  box.selectAll();
  // The first key replaces the selected text, so the box is never empty on the way, and the
  // partial texts keep the old date. That leaves one change, at the last digit.
  QTest::keyClicks(&box, QStringLiteral("02.03.2024"));  // one date on the way
  EXPECT_EQ(changed.count(), 2);
  QTest::keyClick(&box, Qt::Key_Backspace);  // unfinished: the date stays
  EXPECT_EQ(changed.count(), 2);
  Leave();
  EXPECT_EQ(box.text().toStdString(), "02.03.2024");
  // Leaving restores the text of a date that never changed, so there is nothing to signal.
  EXPECT_EQ(changed.count(), 2);
  box.Clear();
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(DateBoxTest, TheCalendarOpensOnTheDateWithMondayFirstAndPicksADay) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F4, Qt::NoModifier},
                                                            {Qt::Key_Down, Qt::AltModifier}};
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(key);
    box.SetDate(Day(2024, 5, 20));
    QTest::keyClick(&box, key, modifiers);
    ASSERT_NE(box.CalendarPopup(), nullptr);
    auto* calendar = box.CalendarPopup()->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 20));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(calendar->locale().language(), QLocale::Russian);

    // Made after the popup opened, so the count shows that the pick itself signals once, not once
    // for the selection and again for the activation.
    QSignalSpy changed(&box, &DateBox::DateChanged);
    // Selecting alone only moves the highlight, so the test emits activated itself to stand for
    // the confirmation.
    calendar->setSelectedDate(QDate(2024, 5, 23));
    emit calendar->activated(calendar->selectedDate());  // Enter on the day
    EXPECT_EQ(box.Date(), Day(2024, 5, 23));
    EXPECT_EQ(box.text().toStdString(), "23.05.2024");
    EXPECT_EQ(changed.count(), 1);
    // Gives the popup a turn of the event loop to go away before its pointer is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(box.CalendarPopup(), nullptr);
  }
}

TEST_F(DateBoxTest, EscClosesTheCalendarWithoutAChange) {
  box.Clear();
  box.ShowCalendar();
  ASSERT_NE(box.CalendarPopup(), nullptr);
  auto* calendar = box.CalendarPopup()->findChild<QCalendarWidget*>();
  EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());  // an empty box opens on today
  // The key goes to the calendar, which sits inside the popup, so Esc has to work from there and
  // not just from the box.
  QTest::keyClick(calendar, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(box.CalendarPopup(), nullptr);
  EXPECT_TRUE(box.IsEmpty());
}

}  // namespace
