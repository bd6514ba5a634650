// The search window over the employee view: three boxes (family name, first
// name, patronymic) and no list of its own. Every change of any box moves the
// view — and so the focused row of the employee grid behind the window — to
// the first matching employee (LocateEmployee); nothing moves and nothing is
// said when none matches. Enter moves the focus to the next box; Esc closes.
#pragma once

#include <QDialog>
#include <string>

#include "framework/data/dataset.h"

class QLineEdit;

namespace employees {

// Moves view to the first record, in table order, whose fields match the
// texts that are not empty, taken as typed: LAST_NAME, FIRST_NAME,
// SECOND_NAM in that order, letter case ignored, every listed field matched
// whole except the last, which matches as a prefix. All three empty: nothing
// happens. Returns whether a record was found (the view stays put if not).
bool LocateEmployee(data::DataSet& view, const std::string& lastName, const std::string& firstName,
                    const std::string& secondName);

class Tform_person_find : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 361;
  static constexpr int kClientHeight = 89;

  // REQUIRES: view outlives the window.
  explicit Tform_person_find(data::DataSet& view, QWidget* parent = nullptr);

  QLineEdit* edtLAST_NAME = nullptr;
  QLineEdit* edtFIRST_NAME = nullptr;
  QLineEdit* edtSECOND_NAM = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void LocateEmployee();

  data::DataSet& view_;
};

}  // namespace employees
