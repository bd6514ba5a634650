/*
 * Builds a modal dialog around one date field and turns its outcome into an optional date. A date
 * is read only after the dialog was accepted; Cancel, Esc and the close box all end in nullopt.
 */
#include "exchange/ui/dismissal_date_dialog.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace exchange {

std::optional<data::Date> AskDismissalDate(QWidget* owner, data::Date today) {
  // Lives on the stack and is the parent of the widgets made below with new, so they are deleted
  // with it on return.
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("DismissalDateDialog"));
  dialog.setWindowTitle(QString::fromUtf8("Список уволенных в банк"));
  dialog.setMinimumWidth(300);
  auto* date = new QDateEdit(QDate(today.Year(), today.Month(), today.Day()), &dialog);
  date->setObjectName(QStringLiteral("edtDismissalDate"));
  date->setCalendarPopup(true);
  date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  date->setAccessibleName(QString::fromUtf8("Дата увольнения"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Выгрузить"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Отмена"));
  // The button box only emits signals; without these two connections its buttons would not end
  // exec.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(QString::fromUtf8("Дата увольнения:"), date);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Read while the dialog still exists, as the field goes with it.
  const QDate chosen = date->date();
  return data::Date::FromYmd(chosen.year(), chosen.month(), chosen.day());
}

}  // namespace exchange
