// F1 in the real main window and in the windows it opens: the guide's page
// of the window at hand, opened once a press through the window's URL
// opener.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "core/catalog/table_catalog.h"
#include "main_window_fixture.h"

namespace {

class HelpKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder.AddOrganization("0012", "Ромашка");
    fx.folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ"});
    fx.folder.AddHeader(tables::files::kHeaders,
                        {.id = 1, .org = "0012", .date = testsupport::Day(2024, 3, 1), .number = 2});
    fx.folder.AddRow(tables::files::kRows, {.id = 1, .pid = 1, .lastName = "ИВАНОВ", .summa = 100});
    std::filesystem::create_directory(fx.folder.Path("help"));
    for (const char* page : {"index.html", "main_window.html", "employees.html", "archive.html", "journal.html",
                             "organizations.html", "employee_registers.html", "register_check.html"})
      std::ofstream(fx.folder.Path("help") / page) << "<!DOCTYPE html>";
    fx.Start();
    fx.Window().SetUrlOpener([this](const QUrl& url) {
      opened.push_back(std::filesystem::path(url.toLocalFile().toStdString()).filename().string());
    });
  }

  // Triggers action, presses F1 once in the modal window it opens, and
  // closes that window; the pages opened meanwhile.
  std::vector<std::string> F1In(QAction* action) {
    opened.clear();
    QTimer::singleShot(0, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        QApplication::setActiveWindow(modal);
        QWidget* focus = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(focus, Qt::Key_F1);
        static_cast<QDialog*>(modal)->reject();
      }
    });
    action->trigger();
    return opened;
  }

  test::MainWindowFixture fx;
  std::vector<std::string> opened;
};

using Pages = std::vector<std::string>;

TEST_F(HelpKeyTest, F1AndHelpInTheMainWindowOpenTheCurrentPagesPage) {
  QApplication::setActiveWindow(&fx.Window());
  const char* pages[] = {"employees.html", "archive.html", "journal.html"};
  for (int tab = 0; tab < 3; ++tab) {
    fx.W().cxPageControl1->setCurrentIndex(tab);
    opened.clear();
    QTest::keyClick(&fx.Window(), Qt::Key_F1);
    EXPECT_EQ(opened, Pages{pages[tab]}) << tab;
    opened.clear();
    fx.Window().Actions().Help->trigger();
    EXPECT_EQ(opened, Pages{pages[tab]}) << tab;
  }
}

TEST_F(HelpKeyTest, F1InAModalWindowOpensThatWindowsPageOnce) {
  fx.W().cxPageControl1->setCurrentIndex(2);
  EXPECT_EQ(F1In(fx.W().miCheckRegister), Pages{"register_check.html"});
  fx.W().cxPageControl1->setCurrentIndex(0);
  EXPECT_EQ(F1In(fx.Window().Actions().PersonalShowReestr), Pages{"employee_registers.html"});
  EXPECT_EQ(F1In(fx.W().N16), Pages{"organizations.html"});  // the organization editor
}

// A page the guide lacks falls back to its first page.
TEST_F(HelpKeyTest, AMissingPageOpensTheGuidesFirstPage) {
  std::filesystem::remove(fx.folder.Path("help") / "employee_registers.html");
  EXPECT_EQ(F1In(fx.Window().Actions().PersonalShowReestr), Pages{"index.html"});
}

}  // namespace
