/*
 * Tests how a drop-down button answers the mouse and the keyboard, and where its accessible name
 * comes from. Input is sent to a shown button at a point in its main part or its arrow part, or as
 * a key. Each test then compares two results: whether a menu opened, and how often the button's
 * clicked signal was emitted. Input that may open a menu goes through a helper that closes the
 * menu again, as the call would otherwise not return.
 */
#include "framework/widgets/drop_down_button.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/core/qt_app_helper.h"

namespace {

using widgets::DropDownButton;

// Exposes where the style draws the arrow part.
class Probe : public DropDownButton {
 public:
  using DropDownButton::DropDownButton;
  // The arrow's place depends on the platform style, so it is asked of the style with the button's
  // current option instead of being a fixed offset.
  QPoint ArrowPoint() const {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this).center();
  }
  // Four pixels from the left edge at half height, which stays clear of an arrow drawn at the
  // right.
  QPoint MainPoint() const { return QPoint(4, height() / 2); }
};

// Runs act; reports whether a popup menu opened meanwhile (and closes it,
// since the menu runs its own loop until then).
bool OpensMenu(const std::function<void()>& act) {
  bool opened = false;
  QTimer watch;
  // Fires inside the menu's own loop while act is still waiting; closing the menu is what lets act
  // return.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      menu->close();
    }
  });
  watch.start(5);
  act();
  QTest::qWait(20);  // a menu that opens later would show up here
  return opened;
}

class DropDownButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureQtApplication(); }  // before the members
  void SetUp() override {
    menu.addAction(QStringLiteral("Выделить все"));
    button.SetDropDownMenu(&menu);
    button.show();
    button.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  }

  // The menu comes before the button so that it outlives it; the button holds its address.
  QMenu menu;
  Probe button{QStringLiteral("Выделение")};
};

TEST_F(DropDownButtonTest, TheMainPartRunsTheCommandAndTheArrowOpensTheMenu) {
  QSignalSpy clicked(&button, &QToolButton::clicked);
  EXPECT_FALSE(OpensMenu([&] { QTest::mouseClick(&button, Qt::LeftButton, {}, button.MainPoint()); }));
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_TRUE(OpensMenu([&] { QTest::mouseClick(&button, Qt::LeftButton, {}, button.ArrowPoint()); }));
  // Still one: the click on the arrow opened the menu without running the command.
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(DropDownButtonTest, KeysRunTheCommandOrOpenTheMenu) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool runs;
    bool opens;
  };
  const Case cases[] = {
      {Qt::Key_Space, Qt::NoModifier, true, false},
      {Qt::Key_Return, Qt::NoModifier, true, false},
      {Qt::Key_Enter, Qt::KeypadModifier, true, false},
      {Qt::Key_F4, Qt::NoModifier, false, true},
      {Qt::Key_Down, Qt::AltModifier, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new spy for each case starts again from zero, so every key is judged by its own clicks
    // only.
    QSignalSpy clicked(&button, &QToolButton::clicked);
    EXPECT_EQ(OpensMenu([&] { QTest::keyClick(&button, c.key, c.modifiers); }), c.opens);
    EXPECT_EQ(clicked.count(), c.runs ? 1 : 0);
  }
}

TEST_F(DropDownButtonTest, MenuOnlyOpensTheMenuFromEveryPart) {
  button.SetKind(DropDownButton::Kind::MenuOnly);
  QSignalSpy clicked(&button, &QToolButton::clicked);
  EXPECT_TRUE(OpensMenu([&] { QTest::mouseClick(&button, Qt::LeftButton, {}, button.MainPoint()); }));
  EXPECT_TRUE(OpensMenu([&] { QTest::keyClick(&button, Qt::Key_Return); }));
  EXPECT_TRUE(OpensMenu([&] { QTest::keyClick(&button, Qt::Key_Space); }));
  // Covers all three inputs above: in this kind neither the mouse nor the keys emit clicked.
  EXPECT_EQ(clicked.count(), 0);
}

TEST_F(DropDownButtonTest, ACommandActionRunsFromTheMainPart) {
  QAction check(QStringLiteral("Выделить / снять выделение"));
  QSignalSpy triggered(&check, &QAction::triggered);
  button.SetCommand(&check);
  QTest::mouseClick(&button, Qt::LeftButton, {}, button.MainPoint());
  EXPECT_EQ(triggered.count(), 1);
  // Setting a command must not replace or drop the menu set earlier in SetUp.
  EXPECT_EQ(button.menu(), &menu);
}

TEST_F(DropDownButtonTest, TheAccessibleNameIsTheCaptionOrTheHint) {
  EXPECT_EQ(button.accessibleName(), QStringLiteral("Выделение"));
  EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(button.popupMode(), QToolButton::MenuButtonPopup);

  DropDownButton iconOnly;
  iconOnly.SetHint(QStringLiteral("Экспорт"));
  // With no caption yet, the hint serves as the name.
  EXPECT_EQ(iconOnly.accessibleName(), QStringLiteral("Экспорт"));
  iconOnly.SetCaption(QStringLiteral("&Импорт"));
  // The caption now wins over the hint, and its mnemonic mark is left out: "&Импорт" is read as
  // "Импорт".
  EXPECT_EQ(iconOnly.accessibleName(), QStringLiteral("Импорт"));

  QAction action(QStringLiteral("Новый"));
  iconOnly.SetCommand(&action);
  EXPECT_EQ(iconOnly.accessibleName(), QStringLiteral("Новый"));
  action.setText(QStringLiteral("Новая"));
  // The name follows the action's later changes of text, with no second call to SetCommand.
  EXPECT_EQ(iconOnly.accessibleName(), QStringLiteral("Новая"));
}

}  // namespace
