/*
 * Keeps the button's popup mode, accessible name and keyboard handling in step. The setters that
 * change the text or tooltip end in UpdateAccessibleName, and actionEvent repeats it when the
 * default action changes. Key presses are sorted into menu keys, run keys and the rest, which go
 * to QToolButton.
 */
#include "framework/widgets/drop_down_button.h"

#include <QAccessible>
#include <QActionEvent>
#include <QKeyEvent>
#include <QMenu>

#include "framework/widgets/drop_down_button_accessible.h"

namespace widgets {

DropDownButton::DropDownButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
  // Before the first button is asked for its interface.
  static const bool accessible = (QAccessible::installFactory(DropDownButtonAccessibleFactory), true);
  (void)accessible;
  setPopupMode(QToolButton::MenuButtonPopup);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setFocusPolicy(Qt::StrongFocus);
  SetCaption(caption);
}

void DropDownButton::SetCaption(const QString& caption) {
  setText(caption);
  UpdateAccessibleName();
}

void DropDownButton::SetHint(const QString& hint) {
  setToolTip(hint);
  UpdateAccessibleName();
}

void DropDownButton::SetCommand(QAction* action) {
  // Setting the default action replaces the text and tooltip, so the name can only be computed
  // afterwards.
  setDefaultAction(action);
  UpdateAccessibleName();
}

void DropDownButton::SetKind(Kind kind) {
  kind_ = kind;
  setPopupMode(kind == Kind::Split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
}

void DropDownButton::UpdateAccessibleName() {
  QString name = text();
  // Mnemonic marks would be read out: "&Open" becomes "Open".
  name.remove(QLatin1Char('&'));
  setAccessibleName(name.isEmpty() ? toolTip() : name);
}

void DropDownButton::keyPressEvent(QKeyEvent* event) {
  // F4 must come without modifiers, which leaves Alt+F4 to the window.
  const bool opensMenu = (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
                         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
  const bool runs = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                    (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier);
  // Without a menu the key is still consumed, and no clicked() follows.
  if (opensMenu || (runs && kind_ == Kind::MenuOnly)) {
    if (menu()) showMenu();
    return;
  }
  if (runs && event->key() != Qt::Key_Space) {
    click();  // Space is the button's own: pressed on key down, clicked on release
    return;
  }
  QToolButton::keyPressEvent(event);
}

void DropDownButton::actionEvent(QActionEvent* event) {
  // The base copies the changed action's text and tooltip first; the name is built from them.
  QToolButton::actionEvent(event);
  if (event->action() == defaultAction()) UpdateAccessibleName();
}

}  // namespace widgets
