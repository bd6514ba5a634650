// The main window's command catalogue (its action list): every command with
// its caption, hint and key, in one place. Buttons and menu items share
// these actions (a tool button takes one as its default action), so a
// caption, a hint or a shortcut is written once. Only F1 is bound to a key;
// Enter, Space and Del on the lists are the lists' own (handed to their
// pages).
#pragma once

class QAction;
class QObject;

namespace mainwindow {

// The dynamic property holding an action's caption ("" when its buttons
// show only an icon, with the hint as tooltip).
inline constexpr const char* kCaptionProperty = "caption";

struct MainActions {
  QAction* PersonalNew;
  QAction* PersonalAddToArchive;
  QAction* PersonalEdit;
  QAction* PersonalDelete;
  QAction* PersonalBack;
  QAction* PersonalCheck;
  QAction* PersonalCheckAll;
  QAction* PersonalUnCheckAll;
  QAction* PersonalSearch;
  QAction* PersonalShowReestr;
  QAction* JournNew;
  QAction* JournEdit;
  QAction* JournDelete;
  QAction* JournCopy;
  QAction* Help;
};

// Creates the actions as children of owner; they stay enabled (the enabling
// rules switch the buttons and menu items, not the actions).
MainActions BuildActions(QObject* owner);

}  // namespace mainwindow
