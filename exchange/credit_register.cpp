#include "exchange/credit_register.h"
#include "core/catalog/table_catalog.h"

#include "core/identifiers.h"
#include "exchange/exchange_layout.h"
#include "exchange/export_file.h"
#include "exchange/text_writer.h"
#include "exchange/xml_export.h"
#include "registers/register_header.h"

namespace exchange {

namespace {

constexpr size_t kAccountLength = 20;

bool AllDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// The row as it goes to the bank, or nullopt with the log line saying why
// the row is left out.
std::optional<CreditRow> StagedRow(data::DataSet& rows, std::vector<std::string>& leftOut) {
  CreditRow row{
      rows.FieldByName(tables::col::kNCard).AsString(),     rows.FieldByName(tables::col::kLastName).AsString(),
      rows.FieldByName(tables::col::kFirstName).AsString(), rows.FieldByName(tables::col::kSecondNam).AsString(),
      rows.FieldByName(tables::col::kSumma).AsFloat(),      rows.FieldByName(tables::col::kVzs).AsFloat()};
  std::string names = row.lastName + " " + row.firstName + " " + row.secondName + " ";
  std::string account(Trim(row.account));
  if (account.empty()) {
    leftOut.push_back(names + row.account + " - в реестр не выгружен, отсутствует номер счета");
    return std::nullopt;
  }
  if (account.size() != kAccountLength || !AllDigits(account) || !core::IsValidAccount(account)) {
    leftOut.push_back(names + account + " - некорректный формат счета");
    return std::nullopt;
  }
  row.account = account;
  return row;
}

}  // namespace

std::string ExportStamp(const core::LocalDateTime& now) {
  std::string text = core::DateTimeText(now);
  if (now.hour == 0 && now.minute == 0 && now.second == 0) text = text.substr(0, text.find(' '));
  return text;
}

CreditList StageCreditList(data::DataSet& header, data::DataSet& rows, const Organization& org) {
  const registers::RegisterHeader stored = registers::ReadRegisterHeader(header);
  CreditList list;
  list.org = org;
  list.registerId = stored.id;
  list.registerNumber = stored.number;
  list.registerDate = stored.date;
  list.header = {stored.citizen == "Н", org.number, org.name, stored.comment, stored.kvd, stored.sum};

  const int64_t id = stored.id;
  rows.SetFiltered(false);
  rows.SetFilter("pid = " + std::to_string(id));
  rows.SetFiltered(true);
  if (!rows.Active()) rows.Open();
  ControlsOff off(rows);
  const data::Field& pid = rows.FieldByName(tables::col::kPid);
  if (!rows.IsEmpty()) {
    for (rows.First(); !rows.Eof(); rows.Next()) {
      if (pid.AsLargeInt() != id) continue;  // the filter already keeps only these
      if (auto row = StagedRow(rows, list.leftOut)) list.rows.push_back(std::move(*row));
    }
  }
  return list;
}

CreditExportResult ExportCreditRegister(data::DataSet& header, data::DataSet& rows, const Organization& org,
                                        const ExchangeContext& ctx) {
  CreditExportResult result;
  std::string stamp = header.FieldByName(tables::col::kDdateExp).AsString();
  if (!Trim(stamp).empty() && !ctx.messages.Question("Реестр выгружался " + stamp + "\r\nВыгрузить повторно?"))
    return result;

  const bool xml = ctx.format == core::ExportFormat::Xml;
  if (xml) RequireXmlDetails(org, ctx);
  const CreditList list = StageCreditList(header, rows, org);
  result.rows = static_cast<int>(list.rows.size());
  if (xml) {
    result.file = WriteXmlList(
        kXmlCredit, org, list.registerId,
        [&](const xml::DocumentHeader& head) { return xml::CreditListXml(list, head, ctx.xmlEncoding); }, ctx);
    for (const std::string& line : list.leftOut) ctx.info.AddInfoLine(line);
  } else {
    result.file = WriteCreditText(list, ctx);
  }

  // The stamp follows the file in place: a failed export leaves no stamp.
  header.Edit();
  header.FieldByName(tables::col::kDdateExp).SetAsString(ExportStamp(ctx.clock.Now()));
  header.Post();
  result.written = true;
  return result;
}

}  // namespace exchange
