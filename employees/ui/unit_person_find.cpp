/*
 * Turns the texts of three edit boxes into one search on the caller's dataset. The constructor
 * connects every box's textChanged signal to the member LocateEmployee, which rereads all three
 * boxes and hands them to the free function of that name. That function joins the field names and
 * moves the cursor of the shared view, so the result shows there and the returned bool goes
 * unused.
 */
#include "employees/ui/unit_person_find.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "framework/widgets/help_page.h"
#include "framework/widgets/screen_centre.h"

namespace employees {

namespace col = tables::col;

bool LocateEmployee(data::DataSet& view, const std::string& lastName, const std::string& firstName,
                    const std::string& secondName) {
  std::string fields;
  std::vector<data::Value> texts;
  for (const auto& [field, text] : {std::pair{col::kLastName, &lastName}, std::pair{col::kFirstName, &firstName},
                                    std::pair{col::kSecondNam, &secondName}}) {
    // An empty box adds neither a name nor a value, which keeps the n-th name in fields paired
    // with the n-th entry of texts. "Iv" alone matches as a prefix; with "P" as first name too,
    // the last name must equal "Iv".
    if (text->empty()) continue;
    if (!fields.empty()) fields += ';';
    fields += field;
    texts.emplace_back(*text);
  }
  if (texts.empty() || !view.Active()) return false;
  return view.Locate(fields, texts, {.caseInsensitive = true, .partialKey = true});
}

namespace {

QLineEdit* Box(QWidget* parent, QGridLayout* grid, const char* name, const char* label) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  auto* caption = new QLabel(QString::fromUtf8(label), parent);
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caption->setBuddy(box);
  box->setAccessibleName(caption->text());
  // Read before the caption is added, since adding it raises rowCount() and would put the box one
  // row lower.
  const int row = grid->rowCount();
  grid->addWidget(caption, row, 0);
  grid->addWidget(box, row, 1);
  return box;
}

}  // namespace

Tform_person_find::Tform_person_find(data::DataSet& view, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      view_(view) {
  setObjectName(QStringLiteral("form_person_find"));
  widgets::SetHelpPage(this, "employee_search.html");
  setWindowTitle(QStringLiteral("Поиск"));
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setVerticalSpacing(3);
  grid->setColumnStretch(1, 1);
  edtLAST_NAME = Box(this, grid, "edtLAST_NAME", "Фамилия:");
  edtFIRST_NAME = Box(this, grid, "edtFIRST_NAME", "Имя:");
  edtSECOND_NAM = Box(this, grid, "edtSECOND_NAM", "Отчество:");
  setTabOrder(edtLAST_NAME, edtFIRST_NAME);
  setTabOrder(edtFIRST_NAME, edtSECOND_NAM);
  for (QLineEdit* box : {edtLAST_NAME, edtFIRST_NAME, edtSECOND_NAM})
    connect(box, &QLineEdit::textChanged, this, &Tform_person_find::LocateEmployee);
  setFixedSize(kClientWidth, kClientHeight);
}

void Tform_person_find::LocateEmployee() {
  // The qualifier is needed: inside the class the member hides the free function.
  employees::LocateEmployee(view_, edtLAST_NAME->text().toStdString(), edtFIRST_NAME->text().toStdString(),
                            edtSECOND_NAM->text().toStdString());
}

void Tform_person_find::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Handled here because QDialog would treat Enter as a press of its default button.
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Tform_person_find::showEvent(QShowEvent* event) {
  // The base class may position the dialog itself, so centring has to follow it.
  QDialog::showEvent(event);
  widgets::CentreOnScreen(*this);
}

}  // namespace employees
