// The check's window alone: it fits its findings within the screen, shows
// every one whole (wrapped when wider than the screen, scrolled when there
// are more than fit) and copies them all.
#include "registers/ui/register_check_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "tests/core/qt_app_helper.h"

namespace {

using registers::RegisterCheckWindow;

// The lines are numbered from 1, so no two are equal and a lost or swapped one shows up in a
// comparison.
std::vector<std::string> Findings(int count, const std::string& text) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Строка " + std::to_string(i) + " (ИВАНОВ ИВАН ): " + text);
  return lines;
}

// The number of screen lines each finding takes in the text box.
std::vector<int> ScreenLines(const QPlainTextEdit& box) {
  std::vector<int> lines;
  // Each finding is one text block, and its layout counts the lines after wrapping: 1 means that
  // it did not wrap. The count means something only once the window has been laid out.
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
    lines.push_back(block.layout()->lineCount());
  return lines;
}

// The application before the window.
struct Application {
  // A widget can't be built without an application. The fixture's constructor body would be too
  // late, because members are built before it runs, so this is a member declared ahead of the
  // window.
  Application() { test::EnsureQtApplication(); }
};

class RegisterCheckWindowTest : public ::testing::Test {
 protected:
  void Show(const std::vector<std::string>& findings) {
    window.SetFindings("Проверка реестра № 2 от 05.03.2024", findings);
    window.show();
    // Sizes, wrapping and scroll ranges are settled only when the window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QRect Available() const { return window.screen()->availableGeometry(); }

  Application application;
  RegisterCheckWindow window;
};

TEST_F(RegisterCheckWindowTest, AFewFindingsAreShownWholeWithoutScrolling) {
  const auto findings = Findings(4, "счет 40817810000000000019 уже есть в строке 1");
  Show(findings);
  EXPECT_EQ(window.windowTitle().toStdString(), "Проверка реестра № 2 от 05.03.2024");
  EXPECT_EQ(ScreenLines(*window.memFindings), std::vector<int>(4, 1)) << "each finding on one line";
  // A scroll bar whose maximum is 0 has nothing to scroll to.
  EXPECT_EQ(window.memFindings->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(window.memFindings->horizontalScrollBar()->maximum(), 0);
  // The frame geometry includes the title bar and borders, so these have to fit on the screen too.
  EXPECT_TRUE(Available().contains(window.frameGeometry()));
}

TEST_F(RegisterCheckWindowTest, WideAndManyFindingsWrapAndScrollWithinTheScreen) {
  auto findings = Findings(150, "сумма 0,00 не больше нуля");
  // The 500 letters have no space among them, so wrapping at spaces is not enough: the word itself
  // has to be broken.
  findings[0] += " " + std::string(60, 'x') + " " + std::string(500, 'y');  // wider than any screen
  Show(findings);
  EXPECT_TRUE(Available().contains(window.frameGeometry()));
  EXPECT_EQ(window.memFindings->horizontalScrollBar()->maximum(), 0) << "nothing cut at the right";
  EXPECT_GT(ScreenLines(*window.memFindings)[0], 1) << "the wide finding wraps";
  EXPECT_GT(window.memFindings->verticalScrollBar()->maximum(), 0) << "the rest is reached by scrolling";
  // Wrapping adds screen lines but no blocks, so there is still one block for each finding.
  EXPECT_EQ(window.memFindings->blockCount(), 150);
}

TEST_F(RegisterCheckWindowTest, CopyPutsEveryFindingOnTheClipboard) {
  const auto findings = Findings(3, "нет номера счета");
  Show(findings);
  // With the clipboard emptied, the text found below can only come from the button.
  QApplication::clipboard()->clear();
  QTest::mouseClick(window.btnCopy, Qt::LeftButton);
  // The findings are joined by line breaks, with none after the last.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), findings[0] + "\n" + findings[1] + "\n" + findings[2]);
  EXPECT_EQ(window.btnCopy->accessibleName().isEmpty() ? window.btnCopy->text() : window.btnCopy->accessibleName(),
            "Копировать");
  QTest::mouseClick(window.btnClose, Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
