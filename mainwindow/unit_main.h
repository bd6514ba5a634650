// The main window. For now: its caption, its status bar and the question
// before closing. The window sees every key before the focused control
// (Esc anywhere in it asks to close), and every close request — Esc, the
// close box, the system menu — goes through the closing question.
#pragma once

#include <QMainWindow>
#include <memory>

namespace widgets {
class Messages;
}

namespace core {
class Tdm;
}

namespace mainwindow {

using core::Tdm;

class Tform_main : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kVersionText = "v 1.2";
  static constexpr const char* kCloseQuestion = "Завершить работу с программой?";

  // messages: where the window's questions go; null means message boxes owned
  // by this window. REQUIRES: a non-null messages outlives the window.
  explicit Tform_main(widgets::Messages* messages = nullptr, QWidget* parent = nullptr);
  ~Tform_main() override;

  // REQUIRES: called before the window is first shown; dm outlives the window.
  void SetDataModule(Tdm* dm) { dm_ = dm; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  // True when the close may go on.
  bool FormCloseQuery();
  void BuildStatusBar();

  std::unique_ptr<widgets::Messages> ownMessages_;
  widgets::Messages* messages_;
  Tdm* dm_ = nullptr;
  bool shown_ = false;
};

}  // namespace mainwindow
