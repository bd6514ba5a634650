#include "exchange/xml_export.h"

#include <QUuid>
#include <system_error>

#include "build_constants.h"
#include "core/date_text.h"
#include "core/org_number.h"
#include "core/temp_files.h"
#include "exchange/export_file.h"
#include "exchange/sent_files.h"
#include "framework/data/cp1251.h"

namespace exchange {
namespace {

constexpr int kMaxFilesADay = 9999;  // of one kind and organization

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// The document's text for the clipboard: the bytes read back as the encoding
// they are in.
std::string DocumentText(const std::string& bytes, core::XmlEncoding encoding) {
  return encoding == core::XmlEncoding::Utf8 ? bytes : cp1251::ToUtf8(bytes);
}

// Writes bytes into a new file beside the names (forced to the disk) and
// links it in under the first free name from 1 on: an existing file is never
// replaced, and a name holds either nothing or the whole file. Where the
// folder's file system has no links, the new file is renamed to the free
// name instead.
std::filesystem::path PutInPlace(const std::string& bytes, const std::function<std::filesystem::path(int)>& name) {
  namespace fs = std::filesystem;
  try {
    core::ReplacingFile file(name(1));
    file.Write(bytes);
    file.Finish();
    for (int n = 1; n <= kMaxFilesADay; ++n) {
      const fs::path target = name(n);
      std::error_code ec;
      if (fs::exists(fs::symlink_status(target, ec))) continue;
      fs::create_hard_link(file.NewPath(), target, ec);
      if (!ec) return target;                                    // the new file's own name goes with `file`
      if (fs::exists(fs::symlink_status(target, ec))) continue;  // taken a moment ago
      fs::rename(file.NewPath(), target, ec);
      if (!ec) return target;
      throw ExchangeError("Не удалось записать файл " + PathText(target));
    }
    throw ExchangeError("Не удалось записать файл " + PathText(name(kMaxFilesADay)) +
                        ": все номера файлов этого дня заняты");
  } catch (const core::FileError& e) {
    throw ExchangeError(e.what());
  }
}

}  // namespace

core::OrgXmlDetails RequireXmlDetails(const Organization& org, const ExchangeContext& ctx) {
  const core::OrgXmlDetails details = core::LoadOrgXmlDetails(PathText(ctx.ProgramDir()), org.number);
  const std::vector<std::string> missing = core::MissingXmlDetails(details);
  if (!missing.empty())
    throw ExchangeError("Для выгрузки в формате XML в реквизитах организации «" + org.name +
                        "» не заполнено или неверно: " + Joined(missing) +
                        ". Заполните группу «Реквизиты для обмена XML» в справочнике организаций. Файл не выгружен.");
  return details;
}

std::filesystem::path XmlExportPath(const std::filesystem::path& toBankDir, const std::string& orgNumber,
                                    std::chrono::year_month_day day, int n, const char* suffix) {
  if (auto problem = core::OrgNumberProblem(orgNumber)) throw ExchangeError(*problem + " Файл не выгружен.");
  return toBankDir /
         Utf8Path(orgNumber + "_" + core::DateToCompactText(day) + "_" + std::to_string(n) + "_" + suffix + ".xml");
}

std::string NewDocumentId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

std::filesystem::path WriteXmlList(const XmlListKind& kind, const Organization& org, std::int32_t registerId,
                                   const std::function<std::string(const xml::DocumentHeader&)>& make,
                                   const ExchangeContext& ctx) {
  xml::DocumentHeader head{RequireXmlDetails(org, ctx), NewDocumentId(), Today(ctx.clock), build::kBik};
  const auto day = head.formed;
  XmlExportPath(ctx.toBankDir, org.number, day, 1, kind.suffix);  // refuses a number before anything is made
  const std::string bytes = make(head);
  const std::filesystem::path file =
      PutInPlace(bytes, [&](int n) { return XmlExportPath(ctx.toBankDir, org.number, day, n, kind.suffix); });
  ctx.info.AddInfoLine(kind.title + PathText(file));
  ctx.info.AddInfoLine(std::string("Установлена кодировка: ") + xml::EncodingName(ctx.xmlEncoding));
  RecordSentFile(PathText(ctx.ProgramDir()), {kind.suffix, registerId, org.number, head.documentId,
                                              PathText(file.filename()), core::DateTimeText(ctx.clock.Now())});
  if (ctx.putOnClipboard) {
    ctx.putOnClipboard(DocumentText(bytes, ctx.xmlEncoding));
    ctx.info.AddInfoLine("Реестр скопирован в буфер обмена.");
  }
  return file;
}

}  // namespace exchange
