/*
 * Writes the printout to a PDF file by painting it through a QPdfWriter, and turns both an
 * unwritable path and a failed painting into PrintoutFileError.
 */
#include "registers/print/printout_pdf.h"

#include <QFile>
#include <QPdfWriter>

#include "registers/print/printout_painter.h"

namespace registers {

void WriteRegisterPdf(const std::string& path, const RegisterPrintout& printout) {
  const QString file = QString::fromStdString(path);
  // Opening for writing creates or empties the file; probe closes when this if ends, before
  // QPdfWriter opens the same path.
  if (QFile probe(file); !probe.open(QIODevice::WriteOnly)) throw PrintoutFileError("Не удалось записать файл " + path);
  bool painted = false;
  {
    QPdfWriter pdf(file);
    SetRegisterPageLayout(pdf);
    pdf.setTitle(QString::fromStdString("Реестр № " + printout.number + " от " + printout.date.ToText()));
    pdf.setCreator(QStringLiteral("Зарплатный проект ТАЛ"));
    painted = PaintRegister(pdf, printout);
  }
  if (!painted) throw PrintoutFileError("Не удалось записать файл " + path);
}

}  // namespace registers
