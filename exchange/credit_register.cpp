/*
 * Writes one salary register as a crediting text file and stamps the register once the file is
 * finished. ExportCreditRegister asks before a repeated export, writes the header lines, then
 * filters the row table to the register and passes each row through RowLine, which returns either
 * a line or nothing, with the reason logged. The stamp is the last change, so it is set only after
 * FinishExport has returned. The row table keeps its new filter afterwards.
 */
#include "exchange/credit_register.h"
#include "core/catalog/table_catalog.h"

#include "core/identifiers.h"
#include "exchange/exchange_layout.h"
#include "exchange/export_file.h"
#include "registers/register_header.h"

namespace exchange {

namespace {

constexpr size_t kAccountLength = 20;

// True for empty text as well; RowLine has ruled that out before calling it.
bool AllDigits(std::string_view s) {
  return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The row's line, or nullopt after logging why the row is left out.
std::optional<std::string> RowLine(data::DataSet& rows, const ExchangeContext& ctx) {
  CreditRow row{rows.FieldByName(tables::col::kNCard).AsString(), rows.FieldByName(tables::col::kLastName).AsString(),
                rows.FieldByName(tables::col::kFirstName).AsString(),
                rows.FieldByName(tables::col::kSecondNam).AsString(), rows.FieldByName(tables::col::kSumma).AsFloat(),
                rows.FieldByName(tables::col::kVzs).AsFloat()};
  std::string names = row.lastName + " " + row.firstName + " " + row.secondName + " ";
  std::string account(Trim(row.account));
  if (account.empty()) {
    ctx.info.AddInfoLine(names + row.account + " - в реестр не выгружен, отсутствует номер счета");
    return std::nullopt;
  }
  // Length and digits are tested first, so IsValidAccount is only asked about text of exactly 20
  // digits.
  if (account.size() != kAccountLength || !AllDigits(account) || !core::IsValidAccount(account)) {
    ctx.info.AddInfoLine(names + account + " - некорректный формат счета");
    return std::nullopt;
  }
  row.account = account;
  return CreditLine(row);
}

}  // namespace

std::string ExportStamp(const core::LocalDateTime& now) {
  std::string text = core::DateTimeText(now);
  // Text without a space stays whole, since find then gives npos.
  if (now.hour == 0 && now.minute == 0 && now.second == 0) text = text.substr(0, text.find(' '));
  return text;
}

CreditExportResult ExportCreditRegister(data::DataSet& header, data::DataSet& rows,
                                        const Organization& org, const ExchangeContext& ctx) {
  CreditExportResult result;
  const registers::RegisterHeader stored = registers::ReadRegisterHeader(header);
  // A non-blank stamp means an earlier export; answering No returns with written still false,
  // before any file is opened.
  if (!Trim(stored.exported).empty() &&
      !ctx.messages.Question("Реестр выгружался " + stored.exported + "\r\nВыгрузить повторно?"))
    return result;

  const int64_t id = stored.id;
  result.file = ExportPath(ctx.toBankDir, org.number, Today(ctx.clock), stored.number);
  ExportWriter file(result.file);
  ctx.info.AddInfoLine("Выгрузка реестра на зачисление денежных средств: " + PathText(result.file));
  ctx.info.AddInfoLine(CodePageLine(ctx.codePage));

  // The total is the stored one, so rows left out below do not lower it.
  CreditHeaderData head{stored.citizen == "Н", org.number, org.name, stored.comment, stored.kvd, stored.sum};
  for (const std::string& line : CreditHeader(head)) file.Line(line);

  // The old filter is switched off before its text is replaced, and the new one is on before a
  // closed table is opened.
  rows.SetFiltered(false);
  rows.SetFilter("pid = " + std::to_string(id));
  rows.SetFiltered(true);
  if (!rows.Active()) rows.Open();
  {
    ControlsOff off(rows);
    const data::Field& pid = rows.FieldByName(tables::col::kPid);
    if (!rows.IsEmpty()) {
      for (rows.First(); !rows.Eof(); rows.Next()) {
        if (pid.AsLargeInt() != id) continue;  // the filter already keeps only these
        if (auto line = RowLine(rows, ctx)) {
          file.Line(*line);
          ++result.rows;
        }
      }
    }
  }
  file.Close();
  // The stamp follows the file in place: a failed export leaves no stamp.
  FinishExport(file, ctx);

  header.Edit();
  header.FieldByName(tables::col::kDdateExp).SetAsString(ExportStamp(ctx.clock.Now()));
  header.Post();
  result.written = true;
  return result;
}

}  // namespace exchange
