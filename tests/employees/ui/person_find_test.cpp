// The search window over the employee view: the moves of LocateEmployee as
// the user types, its keys, and Ctrl+F in the real main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <string>

#include "core/catalog/table_catalog.h"
#include "employees/ui/person_find_command.h"
#include "employees/ui/unit_person_find.h"
#include "framework/widgets/db_grid.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"
#include "tests/employees/employee_fixture.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "typing_helper.h"

namespace {

namespace col = tables::col;
using employees::Tform_person_find;

constexpr const char* kOrg = "0012";

class PersonFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    for (auto [last, first] : {std::pair{"ПЕТРОВ", "ИВАН"}, std::pair{"ИВАНОВА", "АННА"}, std::pair{"ИВАНОВ", "ПЕТР"},
                               std::pair{"ИВАНОВ", "ПАВЕЛ"}})
      folder.AddEmployee({.org = kOrg, .lastName = last, .firstName = first});
    view = test::OpenEmployees(folder.Dir());
  }

  std::string Current() {
    return view->FieldByName(col::kLastName).AsString() + " " + view->FieldByName(col::kFirstName).AsString();
  }

  testsupport::ProgramFolder folder;
  std::unique_ptr<TDbfDataSet> view;
};

// Each step changes one box; the view then stands on the employee given.
TEST_F(PersonFindTest, TypingMovesTheViewToTheFirstMatchingEmployee) {
  enum Box { Last, First, Second };
  struct Step {
    Box box;
    const char* text;  // typed at the end of the box; nullptr empties it
    const char* current;
  };
  const Step steps[] = {
      {Last, "и", "ИВАНОВА АННА"},       // the first family name beginning with И, in table order
      {Last, "в", "ИВАНОВА АННА"},       // ив
      {First, "пет", "ИВАНОВА АННА"},    // the family name must now equal ИВ: no one, nothing moves
      {Last, "анов", "ИВАНОВ ПЕТР"},     // иванов + пет
      {First, nullptr, "ИВАНОВА АННА"},  // only иванов, now the last listed field: a prefix again
      {First, "па", "ИВАНОВ ПАВЕЛ"},
      {Last, nullptr, "ИВАНОВ ПАВЕЛ"},   // only па: the first first name beginning with it
      {First, nullptr, "ИВАНОВ ПАВЕЛ"},  // all empty: the view stays where the last search put it
      {Second, "x", "ИВАНОВ ПАВЕЛ"},     // no patronymic begins with X
  };
  Tform_person_find window(*view);
  QLineEdit* boxes[] = {window.edtLAST_NAME, window.edtFIRST_NAME, window.edtSECOND_NAM};
  EXPECT_EQ(Current(), "ПЕТРОВ ИВАН");
  int index = 0;
  for (const Step& step : steps) {
    QLineEdit* box = boxes[step.box];
    if (step.text) {
      box->end(false);
      test::Type(box, step.text);
    } else {
      box->clear();
    }
    EXPECT_EQ(Current(), step.current) << "step " << index << ": '" << window.edtLAST_NAME->text().toStdString()
                                       << "' '" << window.edtFIRST_NAME->text().toStdString() << "'";
    ++index;
  }
}

TEST_F(PersonFindTest, TextsAreTakenAsTypedWithTheLastListedFieldAsAPrefix) {
  struct Case {
    const char* last;
    const char* first;
    const char* second;
    bool found;
    const char* current;
  };
  const Case cases[] = {
      {"иванов", "", "", true, "ИВАНОВА АННА"},    {"иванов", "п", "", true, "ИВАНОВ ПЕТР"},
      {"", "пав", "", true, "ИВАНОВ ПАВЕЛ"},       {"петров", "иван", "", true, "ПЕТРОВ ИВАН"},
      {"петро", "иван", "", false, "ПЕТРОВ ИВАН"},  // only the last listed field is a prefix
      {" иванов", "", "", false, "ПЕТРОВ ИВАН"},    // a leading blank is part of the text
      {"", "", "", false, "ПЕТРОВ ИВАН"},
  };
  for (const Case& c : cases) {
    view->First();
    EXPECT_EQ(employees::LocateEmployee(*view, c.last, c.first, c.second), c.found) << c.last << "|" << c.first;
    EXPECT_EQ(Current(), c.current) << c.last << "|" << c.first;
  }
}

TEST_F(PersonFindTest, EnterMovesToTheNextBoxAndEscCloses) {
  Tform_person_find window(*view);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  window.edtLAST_NAME->setFocus();
  QTest::keyClick(window.edtLAST_NAME, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), window.edtFIRST_NAME);
  QTest::keyClick(window.edtFIRST_NAME, Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), window.edtSECOND_NAM);
  QTest::keyClick(window.edtSECOND_NAM, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(PersonFindTest, WindowHasItsTitleSizeAndLabelledBoxes) {
  Tform_person_find window(*view);
  EXPECT_EQ(window.windowTitle().toStdString(), "Поиск");
  EXPECT_EQ(window.size(), QSize(Tform_person_find::kClientWidth, Tform_person_find::kClientHeight));
  EXPECT_LE(window.minimumSizeHint().height(), Tform_person_find::kClientHeight);
  const std::pair<QLineEdit*, const char*> boxes[] = {
      {window.edtLAST_NAME, "Фамилия:"}, {window.edtFIRST_NAME, "Имя:"}, {window.edtSECOND_NAM, "Отчество:"}};
  for (const auto& [box, label] : boxes) {
    EXPECT_EQ(box->accessibleName().toStdString(), label);
    EXPECT_EQ(box->maxLength(), QLineEdit().maxLength()) << "no length limit";
  }
}

TEST(PersonalSearch, OpensOnlyOnTheEmployeePage) {
  test::EnsureQtApplication();
  test::CommandFixture fx;
  fx.folder.AddOrganization(kOrg, "Ромашка");
  fx.folder.AddEmployee({.org = kOrg, .lastName = "ИВАНОВ"});
  fx.Open();
  for (int page : {0, 1, 2}) {
    fx.window->page = page;
    int opened = 0;
    employees::PersonalSearch(*fx.ctx, [&opened](Tform_person_find&) { ++opened; });
    EXPECT_EQ(opened, page == 0 ? 1 : 0) << "page " << page;
  }
}

// Ctrl+F on the employee page opens the window over the employee list, and
// what is found there is the focused row of the list once it closes.
TEST(PersonalSearch, CtrlFOpensTheSearchFromTheEmployeePage) {
  test::MainWindowFixture fx;
  fx.folder.AddOrganization(kOrg, "Ромашка");
  for (const char* name : {"АНДРЕЕВ", "БОРИСОВ", "ВАСИЛЬЕВ"}) fx.folder.AddEmployee({.org = kOrg, .lastName = name});
  fx.Start();
  for (int page : {1, 0}) {
    fx.W().cxPageControl1->setCurrentIndex(page);
    QApplication::setActiveWindow(&fx.Window());
    std::string seenTitle;
    QTimer::singleShot(0, [&seenTitle] {
      auto* window = qobject_cast<Tform_person_find*>(QApplication::activeModalWidget());
      if (!window) return;
      seenTitle = window->windowTitle().toStdString();
      test::Type(window->edtLAST_NAME, "бор");
      window->reject();
    });
    QTest::keyClick(&fx.Window(), Qt::Key_F, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (page == 0) {
      EXPECT_EQ(seenTitle, "Поиск");
      EXPECT_EQ(fx.Data().PS_DATABASE1.FieldByName(col::kLastName).AsString(), "БОРИСОВ");
      const int row = fx.W().cxGrid1Employees->FocusedRowIndex();
      EXPECT_EQ(fx.GridTexts(*fx.W().cxGrid1Employees, 1).at(row), "БОРИСОВ");
    } else {
      EXPECT_EQ(seenTitle, "") << "not from the archive page";
    }
  }
}

}  // namespace
