/*
 * Checks the main window alone, with no data module or program folder: its caption, the version
 * label and the question asked before closing. The Esc key and the close box both end in the same
 * question, which the scripted messages answer, so each test queues its answer before it acts.
 */
#include "mainwindow/unit_main.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "framework/seams/scripted_messages.h"
#include "tests/core/qt_app_helper.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;

class MainWindowTest : public testing::Test {
 protected:
  // The application object must exist before any widget is made. Waiting for exposure lets the key
  // presses reach a window that is really shown.
  void SetUp() override {
    test::EnsureQtApplication();
    window_ = std::make_unique<mainwindow::Tform_main>(&messages_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Declared before the window, so it is destroyed after it; the window holds a pointer to it.
  widgets::ScriptedMessages messages_;
  std::unique_ptr<mainwindow::Tform_main> window_;
};

TEST_F(MainWindowTest, ShowsTheBankCaptionAndTheVersion) {
  EXPECT_EQ(window_->windowTitle().toStdString(), "Зарплатный проект ПАО «Банк «Тальмира»");
  auto* version = window_->statusBar()->findChild<QLabel*>("statusVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text().toStdString(), "v 1.2");
  EXPECT_EQ(version->width(), 50);
  EXPECT_TRUE(messages_.entries().empty());
}

TEST_F(MainWindowTest, EscAsksAndNoKeepsTheWindow) {
  messages_.Answer(false);
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  EXPECT_TRUE(window_->isVisible());
  ASSERT_EQ(messages_.entries().size(), 1u);
  EXPECT_EQ(messages_.entries()[0],
            (widgets::ScriptedMessages::Entry{Kind::Question, "Завершить работу с программой?"}));
}

TEST_F(MainWindowTest, EscInAFocusedControlReachesTheWindowFirst) {
  auto* edit = new QLineEdit(window_.get());
  window_->setCentralWidget(edit);
  edit->setFocus();
  messages_.Answer(true);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  // One question only, so the key press is not handled twice on its way from the field to the
  // window.
  EXPECT_EQ(messages_.Texts(Kind::Question).size(), 1u);
}

TEST_F(MainWindowTest, CloseBoxAsksEveryTime) {
  messages_.Answer(false);
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  messages_.Answer(true);
  EXPECT_TRUE(window_->close());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(messages_.Texts(Kind::Question).size(), 2u);
}

}  // namespace
