/*
 * Builds the window's shared commands and returns them as plain pointers, while the QObject parent
 * owns them. Each goes through one helper that fills in text, caption property, tooltip, status
 * tip and icon; the layout code later reads the property to choose between a captioned and an
 * icon-only button. No handler is connected here. Only Ctrl+F and F1 become shortcuts; the other
 * keys named in hints are display text.
 */
#include "mainwindow/main_actions.h"

#include <QAction>
#include <QKeySequence>

#include "framework/widgets/look_and_feel.h"

namespace mainwindow {
namespace {

// Either caption or hint may be null, but not both, since each stands in for the other.
// PersonalEdit, for example, gets the text "Редактировать (Enter)" but the property "", which
// makes its buttons icon-only.
QAction* Make(QObject* owner, const char* name, const char* caption, const char* hint, const char* icon) {
  auto* action = new QAction(owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setText(QString::fromUtf8(caption ? caption : hint));  // a menu item needs a text
  action->setProperty(kCaptionProperty, QString::fromUtf8(caption ? caption : ""));
  action->setToolTip(QString::fromUtf8(hint ? hint : caption));
  action->setStatusTip(action->toolTip());
  if (icon) action->setIcon(widgets::ThemeIcon(QString::fromLatin1(icon)));
  return action;
}

}  // namespace

MainActions BuildActions(QObject* owner) {
  MainActions a{};
  a.PersonalNew = Make(owner, "PersonalNew", "Новый", "Новый", "document-new");
  a.PersonalAddToArchive = Make(owner, "PersonalAddToArchive", nullptr, "Переместить в архив (Del)", "go-down");
  a.PersonalEdit = Make(owner, "PersonalEdit", nullptr, "Редактировать (Enter)", "document-properties");
  // Del also appears in the hint of PersonalAddToArchive; bound as window shortcuts, the two would
  // be ambiguous to Qt.
  a.PersonalDelete = Make(owner, "PersonalDelete", nullptr, "Удалить (Del)", "edit-delete");
  a.PersonalBack = Make(owner, "PersonalBack", "Вернуть", "Вернуть", "go-up");
  a.PersonalCheck = Make(owner, "PersonalCheck", "Выделить / снять выделение",
                         "Выделить / снять выделение (Space)", "edit-select-all");
  a.PersonalCheckAll = Make(owner, "PersonalCheckAll", "Выделить все", "Выделить все", nullptr);
  a.PersonalUnCheckAll = Make(owner, "PersonalUnCheckAll", "Снять всё выделение", "Снять всё выделение", nullptr);
  a.PersonalSearch = Make(owner, "PersonalSearch", nullptr, "Поиск (Ctrl + F)", "edit-find");
  a.PersonalSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));  // window context, the default
  a.PersonalShowReestr = Make(owner, "PersonalShowReestr", nullptr, "Просмотр реестров", "x-office-spreadsheet");
  a.JournNew = Make(owner, "JournNew", nullptr, "Новый", "document-new");
  a.JournEdit = Make(owner, "JournEdit", nullptr, "Редактировать (Enter)", "document-properties");
  a.JournDelete = Make(owner, "JournDelete", nullptr, "Удалить", "edit-delete");
  a.JournCopy = Make(owner, "JournCopy", nullptr, "Копировать", "edit-copy");
  a.Help = Make(owner, "Help", "Помощь", "Помощь", "help-browser");
  a.Help->setShortcut(QKeySequence(Qt::Key_F1));
  a.Help->setShortcutContext(Qt::WindowShortcut);
  return a;
}

}  // namespace mainwindow
