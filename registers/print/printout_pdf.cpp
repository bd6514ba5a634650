#include "registers/print/printout_pdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <string_view>

#include "core/file_error.h"
#include "core/temp_files.h"
#include "framework/data/utf8_path.h"
#include "registers/print/printout_painter.h"

namespace registers {

void WriteRegisterPdf(const std::string& path, const RegisterPrintout& printout) {
  // Painted in memory, then put in place as every file the program writes:
  // a link, a folder or a special file at the name is refused, and a failed
  // write leaves an earlier file as it was.
  QByteArray bytes;
  bool painted = false;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    SetRegisterPageLayout(pdf);
    pdf.setTitle(QString::fromStdString("Реестр № " + printout.number + " от " + printout.date.ToText()));
    pdf.setCreator(QStringLiteral("Зарплатный проект ТАЛ"));
    painted = PaintRegister(pdf, printout);
  }
  if (!painted) throw PrintoutFileError("Не удалось записать файл " + path);
  try {
    core::ReplaceFileContents(data::Utf8Path(path), std::string_view(bytes.constData(), bytes.size()));
  } catch (const core::FileError&) {
    throw PrintoutFileError("Не удалось записать файл " + path);
  }
}

}  // namespace registers
