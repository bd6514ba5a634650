#include "exchange/bank_import.h"
#include "core/catalog/table_catalog.h"

#include <fstream>
#include <sstream>

#include "core/dm_tables.h"
#include "core/org_number.h"
#include "core/temp_files.h"
#include "exchange/employee_index.h"
#include "exchange/exchange_text.h"
#include "exchange/export_file.h"
#include "exchange/import_line.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace exchange {

namespace {

constexpr const char* kNotExchange = "Данные не соответствуют формату обмена.";
constexpr const char* kDone = "Импорт завершен.";

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  // A folder opens like a file here but reads as nothing.
  if (!in || std::filesystem::is_directory(file, ec))
    throw ExchangeError("Не удалось прочитать файл " + PathText(file));
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw ExchangeError("Не удалось прочитать файл " + PathText(file));
  return bytes.str();
}

std::optional<int32_t> DayNumber(const std::optional<std::chrono::year_month_day>& d) {
  if (!d) return std::nullopt;
  auto date = data::Date::FromYmd(static_cast<int>(d->year()), static_cast<unsigned>(d->month()),
                                  static_cast<unsigned>(d->day()));
  return date ? std::optional<int32_t>(date->JulianDay()) : std::nullopt;
}

// The key a line is looked up by: its names, and its birth date when it gives
// one (the zero date standing for no date).
EmployeeKey LineKey(const ImportLine& line) {
  std::optional<int32_t> birthday = DayNumber(line.birthday);
  if (line.zeroBirthday) birthday = kNoDate;
  return {AsStored(line.fields[kFieldLastName], kNameWidth), AsStored(line.fields[kFieldFirstName], kNameWidth),
          AsStored(line.fields[kFieldSecondName], kNameWidth), birthday};
}

std::string Names(const ImportLine& line) {
  return line.fields[kFieldLastName] + " " + line.fields[kFieldFirstName] + " " + line.fields[kFieldSecondName];
}

// The organization of the text: found by number, or added; then current.
void MakeOrganizationCurrent(const ExchangeText& text, ExchangeData& data) {
  data::DataSet& orgs = data.Organizations();
  if (!FindOrganization(orgs, text.orgNumber)) {
    orgs.Append();
    orgs.FieldByName(tables::col::kCNameOrg).SetAsString(text.orgName);
    orgs.FieldByName(tables::col::kCNumberOrg).SetAsString(text.orgNumber);
    orgs.Post();
  }
  data.CurrentOrganizationChanged();
}

class EmployeeImport {
 public:
  EmployeeImport(data::DataSet& view, std::string orgNumber) : view_(view), orgNumber_(std::move(orgNumber)) {
    for (const CardField& f : kCardFields) fields_.push_back(&view.FieldByName(f.column));
    orgField_ = &view.FieldByName(tables::col::kNumReestrLower);
    if (view.IsEmpty()) return;
    for (view.First(); !view.Eof(); view.Next()) {
      const data::Field& birthday = *fields_[kFieldBirthday];
      index_.Add({Stored(kFieldLastName), Stored(kFieldFirstName), Stored(kFieldSecondName),
                  birthday.IsNull() ? kNoDate : birthday.AsDate().JulianDay()},
                 view.GetBookmark());
    }
  }

  void Apply(const ImportLine& line, const ExchangeContext& ctx, ImportResult& result) {
    EmployeeKey key = LineKey(line);
    if (auto found = index_.Find(key)) {
      view_.GotoBookmark(*found);
      const std::string& account = line.fields[kFieldAccount];
      if (!account.empty() && Update(kFieldAccount, account)) {
        ctx.info.AddInfoLine("Обновлен счет: " + Names(line));
        ++result.updates;
      }
      if (Update(kFieldCardType, line.fields[kFieldCardType])) {
        ctx.info.AddInfoLine("Обновлен тип карты: " + Names(line));
        ++result.updates;
      }
      return;
    }
    Add(line);
    key.birthday = key.birthday.value_or(kNoDate);  // as stored
    index_.Add(key, view_.GetBookmark());
    ctx.info.AddInfoLine("Добавлен: " + Names(line));
    ++result.added;
  }

 private:
  std::string Stored(int i) const { return fields_[i]->AsString(); }

  // Stores value in field i when it differs from the stored one, compared
  // as the column would store it.
  bool Update(int i, const std::string& value) {
    if (AsStored(value, kCardFields[i].width) == Stored(i)) return false;
    view_.Edit();
    fields_[i]->SetAsString(value);
    view_.Post();
    return true;
  }

  void Add(const ImportLine& line) {
    view_.Append();
    for (size_t i = 0; i < kCardFields.size(); ++i) {
      data::Field& f = *fields_[i];
      switch (kCardFields[i].form) {
        case FieldForm::Text: f.SetAsString(line.fields[i]); break;
        case FieldForm::Number: f.SetAsInteger(static_cast<int>(i) == kFieldRegion ? line.region : line.country); break;
        case FieldForm::Date:
          if (auto day = DayNumber(static_cast<int>(i) == kFieldBirthday ? line.birthday : line.docWhen))
            f.SetAsDate(data::Date(*day));
          break;
      }
    }
    orgField_->SetAsString(orgNumber_);
    view_.Post();
  }

  data::DataSet& view_;
  std::string orgNumber_;
  std::vector<data::Field*> fields_;  // the view's fields in line order
  data::Field* orgField_ = nullptr;
  EmployeeIndex index_;
};

ImportResult ImportBytes(const std::string& bytes, ExchangeData& data, const ExchangeContext& ctx,
                         const ImportOptions& options) {
  ImportResult result;
  std::optional<ExchangeText> text = ReadExchangeText(bytes);
  if (!text) {
    ctx.info.AddInfoLine(kNotExchange);
    ctx.info.AddInfoLine("");
    ctx.messages.Info(kNotExchange);
    return result;
  }
  result.exchangeText = true;
  // The number as CNUMBERORG holds it: with a trailing blank it would never
  // find the organization it created, and each import would add one more.
  text->orgNumber = std::string(core::OrganizationKey(text->orgNumber));
  if (auto problem = core::OrgNumberProblem(text->orgNumber)) throw ExchangeError(*problem + " Импорт не выполнен.");

  const int total = static_cast<int>(text->employeeLines.size());
  if (options.progress) options.progress(0, total);
  {
    // From the organization's look-up to the last employee written, no other
    // copy looks up or appends: the tables and the index are read under it.
    std::unique_ptr<core::AllocationLock> lock;
    try {
      lock = data.LockForImport();
    } catch (const core::AllocationBusy& busy) {
      throw ExchangeError(busy.what());
    }
    MakeOrganizationCurrent(*text, data);
    data::DataSet& view = data.Employees();
    {
      ControlsOff off(view);
      EmployeeImport import(view, text->orgNumber);
      for (const std::string& raw : text->employeeLines) {
        std::string problem;
        std::optional<ImportLine> line = ParseImportLine(raw, &problem);
        if (!line) {
          ctx.info.AddInfoLine("Некорректный формат строки: " + raw);
          if (!problem.empty()) ctx.info.AddInfoLine(problem);
          // An empty line (the clipboard's last one) carries no employee.
          if (!data::Trim(raw).empty()) ++result.skipped;
          continue;
        }
        import.Apply(*line, ctx, result);
        ++result.processed;
        if (options.progress) options.progress(result.processed, total);
      }
    }
    data.RefreshEmployeeViews();
  }

  ctx.info.AddInfoLine("Обработано записей: " + std::to_string(result.processed));
  ctx.info.AddInfoLine("Добавлено: " + std::to_string(result.added));
  ctx.info.AddInfoLine("Обновлено: " + std::to_string(result.updates));
  ctx.info.AddInfoLine(kDone);
  ctx.info.AddInfoLine("");
  ctx.messages.Info(kDone);
  return result;
}

// Removes the file when the scope ends, whatever way it ends.
class TempFile {
 public:
  TempFile() : path_(Utf8Path(core::MakeTempFileName())) {}
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

ImportResult ImportFromFile(const std::filesystem::path& file, ExchangeData& data, const ExchangeContext& ctx,
                            const ImportOptions& options) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(file, ec);
  ctx.info.AddInfoLine("Импорт из файла " + PathText(ec ? file : full));
  return ImportBytes(ReadWholeFile(file), data, ctx, options);
}

ImportResult ImportFromClipboardText(const std::string& text, ExchangeData& data, const ExchangeContext& ctx,
                                     const ImportOptions& options) {
  ctx.info.AddInfoLine("Импорт из буфера обмена");
  TempFile temp;
  {
    std::ofstream out(temp.path(), std::ios::binary | std::ios::trunc);
    out << cp1251::FromUtf8(text) << kCrLf;
    if (!out) throw ExchangeError("Не удалось записать файл " + PathText(temp.path()));
  }
  return ImportBytes(ReadWholeFile(temp.path()), data, ctx, options);
}

}  // namespace exchange
