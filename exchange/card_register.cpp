#include "exchange/card_register.h"
#include "core/catalog/table_catalog.h"

#include "core/date_text.h"
#include "exchange/exchange_layout.h"
#include "exchange/export_file.h"
#include "exchange/text_writer.h"
#include "exchange/xml_export.h"

namespace exchange {

namespace {

// A date column as dd/mm/yyyy; an empty date is the zero date 30/12/1899.
std::string SlashDate(const data::Field& field) {
  using namespace std::chrono;
  if (field.IsNull()) return core::DateToSlashText(year(1899) / December / day(30));
  data::Date d = field.AsDate();
  return core::DateToSlashText(year(d.Year()) / month(d.Month()) / day(d.Day()));
}

bool HasAccount(const data::Field& account) { return !Trim(account.AsString()).empty(); }

void StageEmployee(const std::vector<data::Field*>& from, data::MemTable& staging) {
  staging.Append();
  for (size_t i = 0; i < kCardFields.size(); ++i) {
    const data::Field& source = *from[i];
    data::Field& target = staging.GetField(static_cast<int>(i));
    switch (kCardFields[i].form) {
      case FieldForm::Text:
        // The account of a staged employee is blank at most: written empty.
        target.SetAsString(static_cast<int>(i) == kFieldAccount ? std::string() : source.AsString());
        break;
      case FieldForm::Number: target.SetAsInteger(source.IsNull() ? 0 : source.AsInteger()); break;
      case FieldForm::Date: target.SetAsString(SlashDate(source)); break;
    }
  }
  staging.Post();
}

// The staged employee's values in their text form.
std::array<std::string, kCardFieldCount> StagedValues(data::MemTable& staging) {
  std::array<std::string, kCardFieldCount> values;
  for (size_t i = 0; i < kCardFields.size(); ++i) {
    const data::Field& f = staging.GetField(static_cast<int>(i));
    values[i] = kCardFields[i].form == FieldForm::Number ? std::to_string(f.AsInteger()) : f.AsString();
  }
  return values;
}

}  // namespace

void DefineCardStaging(data::MemTable& staging) {
  for (const CardField& f : kCardFields) {
    if (f.form == FieldForm::Number) staging.AddFieldDef(f.column, data::FieldType::SmallInt);
    else staging.AddFieldDef(f.column, data::FieldType::String, f.width);
  }
}

CardList StageCardList(ExchangeData& data, data::MemTable& staging, bool markedOnly) {
  CardList list{CurrentOrganization(data), {}};
  if (!staging.Active()) staging.Open();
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
        if (HasAccount(account)) continue;
        if (markedOnly && selected.AsString() != "*") continue;
        StageEmployee(from, staging);
      }
    }
  }
  for (staging.First(); !staging.IsEmpty() && !staging.Eof(); staging.Next())
    list.employees.push_back(StagedValues(staging));
  return list;
}

CardExportResult ExportCardRegister(ExchangeData& data, data::MemTable& staging, bool markedOnly,
                                    const ExchangeContext& ctx) {
  if (ctx.format == core::ExportFormat::Xml) RequireXmlDetails(CurrentOrganization(data), ctx);
  const CardList list = StageCardList(data, staging, markedOnly);
  CardExportResult result;
  result.count = static_cast<int>(list.employees.size());
  if (ctx.format == core::ExportFormat::Xml) {
    result.file = WriteXmlList(
        kXmlCards, list.org, 0,
        [&](const xml::DocumentHeader& head) { return xml::CardListXml(list, head, ctx.xmlEncoding); }, ctx);
    ctx.info.AddInfoLine("Выгружено: " + std::to_string(result.count));
  } else {
    result.file = WriteCardText(list, ctx);
  }
  return result;
}

}  // namespace exchange
