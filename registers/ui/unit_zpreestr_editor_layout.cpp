// The register editor's layout: the group "Заголовок" (date, purpose, the
// "КВД:" code), the group "Табличная часть" (the residence choice, the row
// tools, the lock and the rows grid) and the bottom bar with "Сохранить"
// and "Отмена". Behaviour is set by the window (unit_zpreestr_editor.cpp).
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include "framework/widgets/date_box.h"
#include "framework/widgets/lock_icon.h"
#include "framework/widgets/lookup_box.h"
#include "framework/widgets/trimmed_limit.h"
#include "registers/editor_rules.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/unit_zpreestr_editor.h"

namespace registers {

namespace {

// The captions here are UTF-8 literals, so Cyrillic text has to pass through this call; object and
// icon names are plain ASCII and go through fromLatin1 instead.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// "" or one digit 1–5, also for pasted text.
class KvdValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Intermediate is not used: text the rule refuses is Invalid at once, so the line edit drops the
  // keystroke or paste and keeps what it had. Typing 6 into an empty field leaves it empty.
  State validate(QString& input, int&) const override {
    return KvdValid(input.toStdString()) ? Acceptable : Invalid;
  }
};

// The label of box, right-aligned; the box takes its text as accessible name.
QLabel* LabelOf(QWidget* parent, const char* text, QWidget* box) {
  auto* label = new QLabel(Utf8(text), parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(box);
  // The box must exist before its label is made. The name it takes includes the colon, as in
  // "Дата:".
  box->setAccessibleName(label->text());
  return label;
}

// A tool button: caption (may be empty: icon only), hint, theme icon.
QToolButton* Tool(QWidget* parent, const char* name, const char* caption, const char* hint, const char* icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(Utf8(caption));
  button->setToolTip(Utf8(hint));
  button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
  button->setToolButtonStyle(*caption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  // A tool button takes the focus only by Tab unless told otherwise; with StrongFocus a click
  // moves the focus too, so the field being edited loses it before the button acts.
  button->setFocusPolicy(Qt::StrongFocus);
  // An icon-only button has no text to announce, so its hint becomes the accessible name.
  button->setAccessibleName(*caption ? button->text() : button->toolTip());
  return button;
}

QPushButton* Push(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(Utf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(button->text());
  // Inside a QDialog a push button is auto-default, and Enter in a field could press it; this
  // turns that off.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Run once per window, before anything uses the member widgets: Qt refuses a second layout on a
// widget that has one. Each control is created inside its group, and the parents delete them.
void Tform_zpreestr_editor::BuildLayout() {
  grpHeader = new QGroupBox(Utf8("Заголовок"), this);
  grpHeader->setObjectName(QStringLiteral("grpHeader"));
  dedReestrDate = new widgets::DateBox(grpHeader);
  dedReestrDate->setObjectName(QStringLiteral("dedReestrDate"));
  // The date and the box's two buttons.
  dedReestrDate->setMinimumWidth(dedReestrDate->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 64);
  edtCOMMENT = new QLineEdit(grpHeader);
  edtCOMMENT->setObjectName(QStringLiteral("edtCOMMENT"));
  widgets::SetTrimmedLimit(edtCOMMENT, 255);
  cxKVD = new QLineEdit(grpHeader);
  cxKVD->setObjectName(QStringLiteral("cxKVD"));
  // A line edit does not own its validator, so the field is made its parent and deletes it.
  cxKVD->setValidator(new KvdValidator(cxKVD));
  widgets::SetTrimmedLimit(cxKVD, 1);
  cxKVD->setFixedWidth(40);
  auto* header = new QGridLayout(grpHeader);
  header->addWidget(LabelOf(grpHeader, "Дата:", dedReestrDate), 0, 0);
  header->addWidget(dedReestrDate, 0, 1, Qt::AlignLeft);
  lblKVD = LabelOf(grpHeader, "КВД:", cxKVD);
  lblKVD->setObjectName(QStringLiteral("lblKVD"));
  header->addWidget(lblKVD, 0, 2);
  header->addWidget(cxKVD, 0, 3, Qt::AlignLeft);
  header->addWidget(LabelOf(grpHeader, "Назначение платежа:", edtCOMMENT), 1, 0);
  // The purpose spans columns 1 to 4. Column 4 is empty in the first row and takes all the spare
  // width, so the date and the code stay together on the left.
  header->addWidget(edtCOMMENT, 1, 1, 1, 4);
  header->setColumnStretch(4, 1);

  grpRows = new QGroupBox(Utf8("Табличная часть"), this);
  grpRows->setObjectName(QStringLiteral("grpRows"));
  lcbDICT_RESIDENT = new widgets::LookupBox(grpRows);
  lcbDICT_RESIDENT->setObjectName(QStringLiteral("lcbDICT_RESIDENT"));
  lcbDICT_RESIDENT->setMinimumWidth(140);
  btnAddRecord = Tool(grpRows, "btnAddRecord", "Сотрудники", "Сотрудники", "contact-new");
  btnDeleteRecord = Tool(grpRows, "btnDeleteRecord", "", "Удалить ()", "list-remove");
  cxButton1 = Tool(grpRows, "cxButton1", "Печать", "Печать", "document-print");
  btnLock = Tool(grpRows, "btnLock", "", "Блокировка (Ctrl+K)", "");
  // Tool() has just used the hint as the name, shortcut included; this replaces it with the plain
  // word.
  btnLock->setAccessibleName(Utf8("Блокировка"));
  btnLock->setIcon(widgets::LockIcon());  // closed while checked, open otherwise
  btnLock->setCheckable(true);
  cxGrid1 = new RegisterRowsGrid(grpRows);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  // The wrapper and its view share one object name, so a lookup by name has to give the type as
  // well to tell them apart.
  cxGrid1->View()->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->View()->setAccessibleName(grpRows->title());
  auto* tools = new QHBoxLayout;
  tools->addWidget(LabelOf(grpRows, "Резидентство:", lcbDICT_RESIDENT));
  tools->addWidget(lcbDICT_RESIDENT);
  tools->addWidget(btnAddRecord);
  tools->addWidget(btnDeleteRecord);
  tools->addWidget(cxButton1);
  tools->addStretch(1);
  tools->addWidget(btnLock);
  auto* rows = new QVBoxLayout(grpRows);
  rows->addLayout(tools);
  rows->addWidget(cxGrid1, 1);

  btnSave = Push(this, "btnSave", "Сохранить");
  btnCancel = Push(this, "btnCancel", "Отмена");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btnSave);
  bottom->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grpHeader);
  layout->addWidget(grpRows, 1);
  layout->addLayout(bottom);

  // The purpose comes before the code here, although the code stands beside the date on screen.
  // The grid is represented by its view. The chaining needs every widget to exist already and to
  // belong to the same window, so it follows the layouts; a new control must be added to this list
  // too.
  QWidget* order[] = {dedReestrDate, edtCOMMENT,     cxKVD,   lcbDICT_RESIDENT, btnAddRecord, btnDeleteRecord,
                      cxButton1,     btnLock,        cxGrid1->View(), btnSave,   btnCancel};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  setMinimumSize(kMinWidth, kMinHeight);
  resize(860, 560);
}

}  // namespace registers
