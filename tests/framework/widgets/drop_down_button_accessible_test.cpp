/*
 * Tests what a drop-down button tells assistive technology through Qt's accessibility interface,
 * and what that interface's actions do to it. The fixture builds one button with a two-item menu
 * and runs its tests once for each kind of button; the plain tests at the end build their own
 * widgets. Actions go through a helper that closes a menu opened by them, because an open menu
 * would hold up the test. An application must exist before the first widget is built, so the suite
 * setup and the plain tests see to that first.
 */
#include "framework/widgets/drop_down_button_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <string>

#include "framework/widgets/drop_down_button.h"
#include "tests/core/qt_app_helper.h"

namespace {

using widgets::DropDownButton;

// Qt answers null for an object without an interface, so the first test asserts on the result
// before the others use it directly.
QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Performs an action of button's interface; reports whether a pop-up menu
// opened meanwhile (closing it, since it runs its own loop until then).
bool ActionOpensMenu(DropDownButton& button, const QString& action) {
  bool opened = false;
  QTimer watch;
  // The menu's own loop still delivers timer events, so this handler runs while doAction is
  // waiting; closing the menu there lets doAction return. A popup that is not a QMenu is left
  // alone.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      menu->close();
    }
  });
  // Started before the action, since doAction may not return until the menu is closed.
  watch.start(5);
  Interface(&button)->actionInterface()->doAction(action);
  // Runs the event loop for 20 ms, about four ticks of the 5 ms timer, so a menu that opens after
  // doAction has returned is also seen and closed.
  QTest::qWait(20);
  return opened;
}

class DropDownButtonAccessibleTest : public ::testing::TestWithParam<DropDownButton::Kind> {
 protected:
  // Runs before the fixture object is constructed; its members are widgets, and Qt aborts if a
  // widget is made without a QApplication.
  static void SetUpTestSuite() { test::EnsureQtApplication(); }
  void SetUp() override {
    menu.addAction(QStringLiteral("Импорт из файла"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Импорт из буфера обмена"));
    button.SetKind(GetParam());
    button.SetHint(QStringLiteral("Импорт"));
    button.SetDropDownMenu(&menu);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  }

  // Declared before the button so that it is destroyed after it: the button is given only the
  // address of this menu.
  QMenu menu;
  DropDownButton button{QStringLiteral("Импорт")};
};

TEST_P(DropDownButtonAccessibleTest, IsANamedButtonWithAPopUp) {
  QAccessibleInterface* face = Interface(&button);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::ButtonMenu);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Импорт"));
  // Name and description are the same word because SetUp uses it both as the caption and as the
  // hint.
  EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Импорт"));
  EXPECT_TRUE(face->state().hasPopup);
  EXPECT_FALSE(face->state().disabled);
}

// The menu's items are reached by walking down from the button.
TEST_P(DropDownButtonAccessibleTest, HasItsMenuAsItsOneChild) {
  QAccessibleInterface* face = Interface(&button);
  ASSERT_EQ(face->childCount(), 1);
  QAccessibleInterface* child = face->child(0);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->object(), &menu);
  EXPECT_EQ(child->role(), QAccessible::PopupMenu);
  EXPECT_EQ(face->indexOfChild(child), 0);
  // An index past the single child gives null, and an interface that is not a child, here the
  // button's own, gives -1.
  EXPECT_EQ(face->child(1), nullptr);
  EXPECT_EQ(face->indexOfChild(Interface(&button)), -1);
  // The separator counts as a child, so two items make three children and the second item is at
  // index 2.
  ASSERT_EQ(child->childCount(), 3);
  EXPECT_EQ(child->child(0)->text(QAccessible::Name), QStringLiteral("Импорт из файла"));
  EXPECT_EQ(child->child(2)->text(QAccessible::Name), QStringLiteral("Импорт из буфера обмена"));
}

TEST_P(DropDownButtonAccessibleTest, ShowMenuActionOpensTheMenu) {
  ASSERT_TRUE(Interface(&button)->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  EXPECT_TRUE(ActionOpensMenu(button, QAccessibleActionInterface::showMenuAction()));
}

TEST_P(DropDownButtonAccessibleTest, DisabledButtonIgnoresItsActions) {
  button.setEnabled(false);
  QSignalSpy clicked(&button, &QToolButton::clicked);
  EXPECT_TRUE(Interface(&button)->state().disabled);
  EXPECT_FALSE(ActionOpensMenu(button, QAccessibleActionInterface::showMenuAction()));
  EXPECT_FALSE(ActionOpensMenu(button, QAccessibleActionInterface::pressAction()));
  // For the split kind a press would normally emit clicked, so the zero shows that the disabled
  // state stops the command as well as the menu.
  EXPECT_EQ(clicked.count(), 0);
}

// The last argument names each run by its kind, which shows in the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(BothKinds, DropDownButtonAccessibleTest,
                         ::testing::Values(DropDownButton::Kind::Split, DropDownButton::Kind::MenuOnly),
                         [](const auto& info) {
                           return std::string(info.param == DropDownButton::Kind::Split ? "Split" : "MenuOnly");
                         });

// Press is the button's click: the command of a split button, the menu of a
// menu-only one.
TEST(DropDownButtonAccessiblePress, RunsTheCommandOrOpensTheMenuByKind) {
  test::EnsureQtApplication();
  struct Case {
    DropDownButton::Kind kind;
    int clicks;
    bool opensMenu;
  };
  // Each case builds a new menu and button, so nothing carries over from one kind to the next.
  // Split expects one click and no menu, MenuOnly no click and an open menu.
  for (const Case& c : {Case{DropDownButton::Kind::Split, 1, false}, Case{DropDownButton::Kind::MenuOnly, 0, true}}) {
    QMenu menu;
    menu.addAction(QStringLiteral("Выделить все"));
    DropDownButton button(QStringLiteral("Выделение"));
    button.SetKind(c.kind);
    button.SetDropDownMenu(&menu);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    QObject::connect(&button, &QToolButton::clicked, [&] { ++clicks; });
    EXPECT_EQ(ActionOpensMenu(button, QAccessibleActionInterface::pressAction()), c.opensMenu);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(DropDownButtonAccessibleNoMenu, HasNoChildAndNoShowMenuAction) {
  test::EnsureQtApplication();
  DropDownButton button(QStringLiteral("Экспорт"));
  QAccessibleInterface* face = Interface(&button);
  EXPECT_EQ(face->childCount(), 0);
  EXPECT_EQ(face->child(0), nullptr);
  EXPECT_FALSE(face->state().hasPopup);
  EXPECT_FALSE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// Other widgets keep the interfaces Qt gives them.
TEST(DropDownButtonAccessibleFactory, AnswersOnlyForDropDownButtons) {
  test::EnsureQtApplication();
  QToolButton plain;
  // Null from a factory tells Qt to go on looking, which is why the plain button still gets an
  // interface on the next line.
  EXPECT_EQ(widgets::DropDownButtonAccessibleFactory(QStringLiteral("QToolButton"), &plain), nullptr);
  EXPECT_NE(Interface(&plain), nullptr);
}

}  // namespace
