#include "tools/talcards-cli/cmd_registers.h"

#include "core/catalog/table_catalog.h"
#include "exchange/exchange_layout.h"
#include "registers/credit_status.h"
#include "registers/register_rows_status.h"
#include "tools/talcards-cli/cli_options.h"

namespace cli {

namespace col = tables::col;

int RunRegisters(core::MainData& main, std::ostream& out) {
  const auto results = registers::CreditStatusTable(main.Dm().ProgramDir()).All();
  data::DataSet& head = main.VD_HEAD;
  if (head.IsEmpty()) return kExitOk;
  for (head.First(); !head.Eof(); head.Next()) {
    const std::int32_t id = head.FieldByName(col::kId).AsInteger();
    const std::string stamp(exchange::Trim(head.FieldByName(col::kDdateExp).AsString()));
    auto found = results.find(id);
    const registers::RegisterState state = registers::StateOf(
        !stamp.empty(), found == results.end() ? std::vector<registers::RowStatus>{} : found->second);
    const data::Field& date = head.FieldByName(col::kDdate);
    out << id << '\t' << head.FieldByName(col::kINumber).AsInteger() << '\t'
        << (date.IsNull() ? std::string() : date.AsDate().ToText()) << '\t'
        << head.FieldByName(col::kCitizen).AsString() << '\t' << head.FieldByName(col::kPrsnCount).AsInteger() << '\t'
        << exchange::FormatTotal(head.FieldByName(col::kSumma).AsFloat()) << '\t' << stamp << '\t'
        << registers::RegisterStateText(state) << '\n';
  }
  return kExitOk;
}

int RunRegisterStatus(core::MainData& main, std::ostream& out) {
  const std::int32_t id = main.VD_HEAD.FieldByName(col::kId).AsInteger();
  const registers::RowsWithStatus rows = registers::LoadRowsWithStatus(main.Dm(), id);
  for (const registers::RowWithStatus& r : rows.rows) {
    out << r.row.ncard << '\t' << r.row.lastName << '\t' << r.row.firstName << '\t' << r.row.secondName << '\t'
        << exchange::FormatTotal(r.row.summa.value_or(0)) << '\t'
        << (r.status ? registers::CreditResultText(r.status->result) : "") << '\t'
        << (r.status ? r.status->bankText : "") << '\n';
  }
  for (const registers::RowStatus& s : rows.unmatched)
    out << s.account << "\t\t\t\t\t" << registers::CreditResultText(s.result) << '\t' << s.bankText << '\n';
  return kExitOk;
}

}  // namespace cli
