/*
 * Selects the employees without an account, copies them into a staging table and writes that table
 * out as a text file. One walk over the employee view fills the staging table, converting each
 * column by its form in kCardFields; a second pass turns the staged rows into lines. The order of
 * kCardFields ties the steps together: source field i, staging column i and value i of a line are
 * the same field. The staging table must be defined before an export, which opens and empties it
 * itself.
 */
#include "exchange/card_register.h"
#include "core/catalog/table_catalog.h"

#include "core/date_text.h"
#include "exchange/exchange_layout.h"
#include "exchange/export_file.h"

namespace exchange {

namespace {

// A date column as dd/mm/yyyy; an empty date is the zero date 30/12/1899.
std::string SlashDate(const data::Field& field) {
  using namespace std::chrono;
  // A null date is caught before AsDate is split into year, month and day.
  if (field.IsNull()) return core::DateToSlashText(year(1899) / December / day(30));
  data::Date d = field.AsDate();
  return core::DateToSlashText(year(d.Year()) / month(d.Month()) / day(d.Day()));
}

bool HasAccount(const data::Field& account) { return !Trim(account.AsString()).empty(); }

// Appends one employee. Entry i of from must be the view's field for kCardFields[i]; the fields
// follow the view's current record, so one set of pointers serves the whole walk.
void StageEmployee(const std::vector<data::Field*>& from, data::MemTable& staging) {
  staging.Append();
  for (size_t i = 0; i < kCardFields.size(); ++i) {
    const data::Field& source = *from[i];
    data::Field& target = staging.GetField(static_cast<int>(i));
    switch (kCardFields[i].form) {
      case FieldForm::Text:
        // The account of a staged employee is blank at most: written empty.
        target.SetAsString(static_cast<int>(i) == kFieldAccount ? std::string()
                                                                : source.AsString());
        break;
      case FieldForm::Number: target.SetAsInteger(source.IsNull() ? 0 : source.AsInteger()); break;
      case FieldForm::Date: target.SetAsString(SlashDate(source)); break;
    }
  }
  staging.Post();
}

std::string StagedLine(data::MemTable& staging) {
  std::vector<std::string> values;
  values.reserve(kCardFields.size());
  for (size_t i = 0; i < kCardFields.size(); ++i) {
    const data::Field& f = staging.GetField(static_cast<int>(i));
    // Numbers are staged as integers and need turning into text here; dates became text in
    // StageEmployee.
    values.push_back(kCardFields[i].form == FieldForm::Number ? std::to_string(f.AsInteger())
                                                              : f.AsString());
  }
  return JoinFields(values);
}

}  // namespace

void DefineCardStaging(data::MemTable& staging) {
  for (const CardField& f : kCardFields) {
    if (f.form == FieldForm::Number)
      staging.AddFieldDef(f.column, data::FieldType::SmallInt);
    else
      staging.AddFieldDef(f.column, data::FieldType::String, f.width);
  }
}

CardExportResult ExportCardRegister(ExchangeData& data, data::MemTable& staging,
                                    bool markedOnly, const ExchangeContext& ctx) {
  Organization org = CurrentOrganization(data);
  CardExportResult result;
  result.file = ExportPath(ctx.toBankDir, org.number, Today(ctx.clock));
  ctx.info.AddInfoLine("Выгрузка реестра на открытие карт: " + PathText(result.file));
  ctx.info.AddInfoLine(CodePageLine(ctx.codePage));

  if (!staging.Active()) staging.Open();
  // Rows of an earlier export would otherwise be written again.
  staging.EmptyTable();
  data::DataSet& view = data.Employees();
  {
    ViewWalk walk(view);
    std::vector<data::Field*> from;
    for (const CardField& f : kCardFields) from.push_back(&view.FieldByName(f.column));
    const data::Field& account = view.FieldByName(tables::col::kNCard);
    const data::Field& selected = view.FieldByName(tables::col::kSelected);
    if (!view.IsEmpty()) {
      for (view.First(); !view.Eof(); view.Next()) {
        // Tested before the mark, so a marked employee who already has an account is still left
        // out.
        if (HasAccount(account)) continue;
        if (markedOnly && selected.AsString() != "*") continue;
        StageEmployee(from, staging);
        ++result.count;
      }
    }
  }

  ExportWriter file(result.file);
  for (const std::string& line : CardHeader(org.number, org.name)) file.Line(line);
  for (staging.First(); !staging.IsEmpty() && !staging.Eof(); staging.Next()) file.Line(StagedLine(staging));
  file.Close();
  ctx.info.AddInfoLine("Выгружено: " + std::to_string(result.count));
  FinishExport(file, ctx);
  return result;
}

}  // namespace exchange
