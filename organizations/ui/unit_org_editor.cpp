/*
 * Builds the dialog's widgets in code, moves texts in and out of its two line edits, and decides
 * how it may close. The constructor makes the fields, buttons and connections; a caller then fills
 * the fields through SetValues and reads them back through Name and Number. Saving hands the texts
 * of those same two getters to EditorProblem, so what is checked is what the caller will read. A
 * problem goes to messages_ and leaves the dialog open.
 */
#include "organizations/ui/unit_org_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/widgets/help_page.h"
#include "framework/widgets/qt_messages.h"
#include "organizations/organization_directory.h"

namespace organizations {
namespace {

// The field must exist before its label: the label takes it as buddy and gives it the caption as
// accessible name, so both always carry the same text.
QLabel* FieldLabel(const char* text, QLineEdit* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  buddy->setAccessibleName(label->text());
  return label;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(button->text());
  // A button inside a QDialog is auto-default unless told otherwise, and Enter would then click
  // it.
  button->setAutoDefault(false);  // Enter must not save
  button->setDefault(false);
  return button;
}

}  // namespace

// messages_ reads ownMessages_, so ownMessages_ must stay declared first in the class: members are
// initialized in declaration order, not in the order of this list.
Tform_org_editor::Tform_org_editor(widgets::Messages* messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ownMessages_(messages ? nullptr : std::make_unique<widgets::QtMessages>(this)),
      messages_(messages ? messages : ownMessages_.get()) {
  setObjectName(QStringLiteral("form_org_editor"));
  widgets::SetHelpPage(this, "organizations.html");
  setModal(true);

  edtNAME_ORG = new QLineEdit(this);
  edtNAME_ORG->setObjectName(QStringLiteral("edtNAME_ORG"));
  edtNAME_ORG->setFixedWidth(265);
  edtNUMBERORG = new QLineEdit(this);
  edtNUMBERORG->setObjectName(QStringLiteral("edtNUMBERORG"));
  edtNUMBERORG->setFixedWidth(79);

  auto* fields = new QGridLayout;
  fields->addWidget(FieldLabel("Наименование организации:", edtNAME_ORG, this), 0, 0);
  fields->addWidget(edtNAME_ORG, 0, 1, Qt::AlignLeft);
  fields->addWidget(FieldLabel("Номер реестра:", edtNUMBERORG, this), 1, 0);
  fields->addWidget(edtNUMBERORG, 1, 1, Qt::AlignLeft);
  // The second column takes the spare width, which keeps the labels close to their fixed-width
  // fields.
  fields->setColumnStretch(1, 1);

  btnSave = Button("btnSave", "Сохранить", this);
  btnCancel = Button("btnCancel", "Отмена", this);
  auto* strip = new QHBoxLayout;
  strip->addStretch(1);
  strip->addWidget(btnSave);
  strip->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(strip);

  // Each call places its second widget right after its first, so the chain has to be built from
  // front to back.
  setTabOrder(edtNAME_ORG, edtNUMBERORG);
  setTabOrder(edtNUMBERORG, btnSave);
  setTabOrder(btnSave, btnCancel);
  connect(btnSave, &QPushButton::clicked, this, &Tform_org_editor::btnSaveClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // At least the window's own size; larger where the labels' font needs it,
  // so that the name field ends inside the window.
  setFixedSize(sizeHint().expandedTo(QSize(441, 107)));
}

// Defined here because the header only forward-declares widgets::Messages, and destroying the
// unique_ptr to it needs the complete type.
Tform_org_editor::~Tform_org_editor() = default;

void Tform_org_editor::SetValues(const std::string& name, const std::string& number) {
  edtNAME_ORG->setText(QString::fromStdString(name));
  edtNUMBERORG->setText(QString::fromStdString(number));
}

// A disabled field keeps its text, so Number() still returns it and Save still checks it.
void Tform_org_editor::SetNumberEditable(bool editable) { edtNUMBERORG->setEnabled(editable); }

std::string Tform_org_editor::Name() const { return edtNAME_ORG->text().toStdString(); }

std::string Tform_org_editor::Number() const { return edtNUMBERORG->text().toStdString(); }

void Tform_org_editor::btnSaveClick() {
  if (std::optional<std::string> problem = EditorProblem(Name(), Number())) {
    messages_->Info(*problem);
    return;
  }
  accept();
}

// Only a plain Esc rejects here; with a modifier it goes on to QDialog. Return and Enter are
// swallowed before QDialog can look for a default button to click.
void Tform_org_editor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    reject();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;  // not bound to "Сохранить"
  QDialog::keyPressEvent(event);
}

}  // namespace organizations
