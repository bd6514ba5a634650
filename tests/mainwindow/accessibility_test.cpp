// What a screen reader (or a driver from outside) finds in the main window:
// every control it can act on has a name, the menus of the drop-down buttons
// hang below their buttons, and each list is named as its page and reads
// out its captions and cells.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "framework/widgets/db_grid.h"
#include "main_window_fixture.h"

namespace {

bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
      return true;
    default:
      return false;
  }
}

// A control is named by its own name or by a label pointing at it.
bool Named(QAccessibleInterface* face) {
  return !face->text(QAccessible::Name).trimmed().isEmpty() || !face->relations(QAccessible::Label).isEmpty();
}

// The unnamed controls under face that are shown, and the items of every
// menu below a shown control (menus stay hidden until they open). Lists are
// not entered: their cells are checked on their own.
void CollectUnnamed(QAccessibleInterface* face, bool inMenu, const QString& path, QStringList& unnamed) {
  const QAccessible::Role role = face->role();
  inMenu = inMenu || role == QAccessible::PopupMenu;
  if (!inMenu && face->state().invisible) return;
  const QString here = path + QLatin1Char('/') + face->text(QAccessible::Name) + QLatin1Char('[') +
                       QString::number(role, 16) + QLatin1Char(']');
  if (IsControl(role) && !Named(face)) unnamed << here;
  if (role == QAccessible::Table) return;
  for (int i = 0; i < face->childCount(); ++i)
    if (QAccessibleInterface* child = face->child(i)) CollectUnnamed(child, inMenu, here, unnamed);
}

class MainWindowAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder.AddOrganization("0012", "Ромашка");
    fx.folder.AddEmployee({.org = "0012", .lastName = "АНДРЕЕВ", .firstName = "ПЁТР"});
    fx.folder.AddEmployee({.org = "0012", .lastName = "БОРИСОВ", .archived = true});
    fx.Start();
  }

  test::MainWindowFixture fx;
};

TEST_F(MainWindowAccessibilityTest, EveryControlOfEveryPageHasAName) {
  for (int page = 0; page < fx.W().cxPageControl1->count(); ++page) {
    fx.W().cxPageControl1->setCurrentIndex(page);
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(&fx.Window()), false, QString(), unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << "page " << page << ": " << unnamed.join(QStringLiteral("\n")).toStdString();
  }
}

// The import and export menus are reached by walking down from their buttons.
TEST_F(MainWindowAccessibilityTest, DropDownMenusHangBelowTheirButtons) {
  struct Case {
    QToolButton* button;
    QString item;
  };
  fx.W().cxPageControl1->setCurrentIndex(0);
  for (const Case& c : {Case{fx.W().btnConfigOrg, QStringLiteral("Импорт из буфера обмена")},
                        Case{fx.W().cxButton7, QStringLiteral("Справочник организаций")},
                        Case{fx.W().btnPersonalExport, QStringLiteral("Реестр в банк на открытие карт")}}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(c.button);
    ASSERT_EQ(button->childCount(), 1) << c.button->objectName().toStdString();
    QAccessibleInterface* menu = button->child(0);
    ASSERT_EQ(menu->role(), QAccessible::PopupMenu);
    QStringList items;
    for (int i = 0; i < menu->childCount(); ++i) items << menu->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(items.contains(c.item)) << items.join(QStringLiteral(", ")).toStdString();
  }
}

TEST_F(MainWindowAccessibilityTest, ListsAreNamedAsTheirPagesAndReadOutCaptionsAndCells) {
  struct Case {
    widgets::DbGrid* grid;
    int page;
    QString name;
    QString lastName;  // the first row's "Фамилия"
  };
  for (const Case& c : {Case{fx.W().cxGrid1Employees, 0, QStringLiteral("Справочник сотрудников"), QStringLiteral("АНДРЕЕВ")},
                        Case{fx.W().cxGrid2Employees, 1, QStringLiteral("Архив сотрудников"), QStringLiteral("БОРИСОВ")}}) {
    fx.W().cxPageControl1->setCurrentIndex(c.page);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(c.grid->View());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::Table);
    EXPECT_EQ(list->text(QAccessible::Name), c.name);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    ASSERT_GE(table->columnCount(), 2);
    QAccessibleInterface* cell = table->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), c.lastName);
    QAccessibleInterface* caption = cell->tableCellInterface()->columnHeaderCells().value(0);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(QAccessible::Name), QStringLiteral("Фамилия"));
  }
  QAccessibleInterface* journal = QAccessible::queryAccessibleInterface(fx.W().cxGridReestr->View());
  EXPECT_EQ(journal->text(QAccessible::Name), QStringLiteral("Журнал реестров"));
}

}  // namespace
