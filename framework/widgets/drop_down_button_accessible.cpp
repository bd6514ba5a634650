/*
 * Gives Qt's accessibility layer an interface for the button, created by the factory at the
 * bottom. State, children and actions are read from the live button at each call, so a menu set
 * later shows up without any notification here.
 */
#include "framework/widgets/drop_down_button_accessible.h"

#include <QAccessibleWidget>
#include <QMenu>

#include "framework/widgets/drop_down_button.h"

namespace widgets {
namespace {

class DropDownButtonAccessible : public QAccessibleWidget {
 public:
  explicit DropDownButtonAccessible(DropDownButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = Button()->menu() != nullptr;
    s.pressed = Button()->isDown();
    return s;
  }

  // childCount, child and indexOfChild must agree: with a menu it is child 0 of 1, without one
  // there are no children and the index is -1.
  int childCount() const override { return Button()->menu() ? 1 : 0; }

  QAccessibleInterface* child(int index) const override {
    QMenu* menu = Button()->menu();
    return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    QMenu* menu = Button()->menu();
    return menu && child && child->object() == menu ? 0 : -1;
  }

  QStringList actionNames() const override {
    QStringList names{pressAction()};
    if (Button()->menu()) names << showMenuAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (!Button()->isEnabled()) return;
    // Press is what a click does: a menu-only button opens its menu and
    // emits no clicked().
    const bool menuOnly = Button()->GetKind() == DropDownButton::Kind::MenuOnly && Button()->menu();
    // A MenuOnly button that has no menu yet takes this branch too, so Press then emits clicked().
    if (action == pressAction() && !menuOnly)
      Button()->click();
    else if (action == pressAction() || action == showMenuAction())
      Button()->showMenu();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because the factory creates this interface only after qobject_cast has
  // succeeded.
  DropDownButton* Button() const { return static_cast<DropDownButton*>(widget()); }
};

}  // namespace

QAccessibleInterface* DropDownButtonAccessibleFactory(const QString&, QObject* object) {
  auto* button = qobject_cast<DropDownButton*>(object);
  return button ? new DropDownButtonAccessible(button) : nullptr;
}

}  // namespace widgets
