// What assistive technology sees of a DropDownButton: a push button with a
// pop-up, named by its accessible name, described by its hint, with the
// actions "Press" (what a click does: the command, or for MenuOnly the
// menu) and "ShowMenu", and with its menu as its one child, so that a
// screen reader or a driver walking the tree reaches the menu's items (an
// application's accessible tree lists no pop-up menu among its windows).
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace widgets {

// An accessibility factory (QAccessible::installFactory): the interface for
// a DropDownButton, nullptr for any other object.
QAccessibleInterface* DropDownButtonAccessibleFactory(const QString& className, QObject* object);

}  // namespace widgets
