/*
 * Checks two ways of putting messages to the user: modal message boxes, and lines on a stream. A
 * box blocks its caller until it is answered, so a timer started beforehand reads the box and
 * presses a button from inside the box's own event loop. The stream kind needs no window, and a
 * flag given at construction answers its questions.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <sstream>

#include "framework/seams/console_messages.h"
#include "framework/widgets/qt_messages.h"
#include "tests/core/qt_app_helper.h"

namespace {

struct SeenBox {
  std::string caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int width = 0, captionWidth = 0;  // the box's, and its caption's in a bold title font
};

// Runs show() while a timer looks at the modal box it opens, notes what it
// shows and presses `press`.
SeenBox WatchBox(QMessageBox::StandardButton press, const std::function<void()>& show) {
  SeenBox seen;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer repeats every 10 ms, so a tick that comes before the box is up leaves the work to
    // the next one.
    if (!box) return;
    timer.stop();
    QFont title = box->font();
    title.setBold(true);
    // Everything is copied before the click, because the click ends show() and the box need not
    // outlive it.
    seen = {box->windowTitle().toStdString(),
            box->text().toStdString(),
            box->icon(),
            box->standardButtons(),
            box->width(),
            QFontMetrics(title).horizontalAdvance(box->windowTitle())};
    box->button(press)->click();
  });
  timer.start(10);
  show();
  return seen;
}

TEST(QtMessagesTest, EveryBoxCarriesTheCaptionAndItsIconAndButtons) {
  test::EnsureQtApplication();
  const std::string caption = "Зарплатный проект ПАО «Банк «Тальмира»";
  widgets::QtMessages messages;

  SeenBox info = WatchBox(QMessageBox::Ok, [&] { messages.Info("Готово"); });
  EXPECT_EQ(info.caption, caption);
  EXPECT_EQ(info.text, "Готово");
  EXPECT_EQ(info.icon, QMessageBox::Information);
  EXPECT_EQ(info.buttons, QMessageBox::Ok);
  // Wide enough for the whole caption beside a title bar's icon and buttons,
  // however short the text.
  EXPECT_GE(info.width, info.captionWidth + 100);

  for (auto [press, answer] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
    // Starts as the wrong answer, so the check below fails if Question() never delivers one.
    bool result = !answer;
    SeenBox question = WatchBox(press, [&] { result = messages.Question("Продолжить?"); });
    EXPECT_EQ(question.caption, caption);
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(result, answer);
  }
}

TEST(ConsoleMessagesTest, QuestionsAreAnsweredByTheRunsPermission) {
  std::ostringstream err;
  widgets::ConsoleMessages refusing(err, false);
  refusing.Info("Файл записан");
  // Only a refused question counts as declined; a plain message before it does not.
  EXPECT_FALSE(refusing.Declined());
  EXPECT_FALSE(refusing.Question("Выгрузить повторно?"));
  EXPECT_TRUE(refusing.Declined());
  refusing.Error("Ошибка");
  EXPECT_EQ(err.str(), "Файл записан\nВыгрузить повторно?\nОшибка\n");

  std::ostringstream quiet;
  widgets::ConsoleMessages allowing(quiet, true);
  EXPECT_TRUE(allowing.Question("Выгрузить повторно?"));
  EXPECT_FALSE(allowing.Declined());
  // A permitted question leaves no line on the stream, while the refused one above was written out
  // between the two messages.
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
