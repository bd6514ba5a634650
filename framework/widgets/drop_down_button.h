// A button with a caption and a drop-down menu.
//
// Split (the default): a click on the main part runs the button's own
// command (clicked(), or the default action when one is set), the arrow
// part opens the menu; Space and Enter run the command, F4 and Alt+Down open
// the menu. MenuOnly: a click anywhere, Space, Enter, F4 and Alt+Down open
// the menu. The text stands beside the icon.
//
// The accessible name is the caption, or the hint when there is no caption;
// it follows SetCaption, SetHint and the default action's changes.
#pragma once

#include <QToolButton>

class QAction;
class QMenu;

namespace widgets {

class DropDownButton : public QToolButton {
  Q_OBJECT

 public:
  enum class Kind { Split, MenuOnly };

  explicit DropDownButton(const QString& caption = QString(), QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  void SetHint(const QString& hint);  // the tooltip
  // The main part runs action, whose text, icon and hint the button then
  // shows (a command whose caption differs from the button's is connected
  // to clicked() instead). The action stays owned by the caller.
  void SetCommand(QAction* action);
  // The menu stays owned by the caller (or its Qt parent).
  void SetDropDownMenu(QMenu* menu) { setMenu(menu); }
  void SetKind(Kind kind);
  Kind GetKind() const { return kind_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void actionEvent(QActionEvent* event) override;

 private:
  void UpdateAccessibleName();

  Kind kind_ = Kind::Split;
};

}  // namespace widgets
