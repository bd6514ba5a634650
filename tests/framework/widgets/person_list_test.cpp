/*
 * Checks the window that shows a list of people as plain text, one line for each entry. The first
 * test looks at the window flags before showing it, then at the size, place and layout once it is
 * on screen. The second passes lines in through SetLines and reads them back from the text box.
 */
#include "framework/widgets/unit_person_list.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "tests/core/qt_app_helper.h"
#include "tests/framework/widgets/window_checks.h"

namespace {

using widgets::Tform_person_list;

class PersonListTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }
};

TEST_F(PersonListTest, ListWindowIsAResizableDialogWithOnlyACloseBox) {
  Tform_person_list form;
  EXPECT_EQ(form.objectName(), QStringLiteral("form_person_list"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Список сотрудников"));
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
  EXPECT_NE(form.minimumSize(), form.maximumSize());

  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(454, 490));
  EXPECT_TRUE(test::CentredOnScreen(form));
  auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("memPersonal"));
  ASSERT_NE(memo, nullptr);
  // Equal rectangles mean the text box fills the window with no margin; the check after resizing
  // shows that it follows the window.
  EXPECT_EQ(memo->geometry(), form.rect());
  EXPECT_FALSE(memo->isReadOnly());
  form.resize(600, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(memo->geometry(), form.rect());
}

TEST_F(PersonListTest, ListWindowShowsOneLineEachAsGiven) {
  Tform_person_list form;
  // The leading comma and the blanks must survive: nothing is trimmed or skipped, so three entries
  // give three blocks.
  form.SetLines({"40817810000000000001, ИВАНОВ Иван Иванович", ", ПЕТРОВ Пётр ", "  "});
  EXPECT_EQ(form.memPersonal->toPlainText().toStdString(),
            "40817810000000000001, ИВАНОВ Иван Иванович\n, ПЕТРОВ Пётр \n  ");
  EXPECT_EQ(form.memPersonal->blockCount(), 3);
  form.SetLines({});
  EXPECT_TRUE(form.memPersonal->toPlainText().isEmpty());
}

}  // namespace
