#include "exchange/bank_import.h"
#include "core/catalog/table_catalog.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "core/dm_tables.h"
#include "core/file_read.h"
#include "core/temp_files.h"
#include "exchange/employee_index.h"
#include "exchange/exchange_text.h"
#include "exchange/export_file.h"
#include "exchange/import_line.h"
#include "exchange/org_number.h"
#include "framework/data/cp1251.h"
#include "framework/data/errors.h"
#include "framework/data/trim.h"

namespace exchange {

namespace {

constexpr const char* kNotExchange = "Данные не соответствуют формату обмена.";
constexpr const char* kDone = "Импорт завершен.";

// A line longer than this is no employee line (30 short fields): it is
// refused unread, so that memory stays bounded however long it is.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// How much of a refused long line the report shows.
constexpr std::size_t kShownStart = 200;

// The engine's refusal of an edit while another copy holds the record.
constexpr std::string_view kRecordLocked = "Record is locked by another user";
constexpr std::chrono::milliseconds kLockRetryPause{10};

// Another copy held an employee's record past the wait.
struct RecordBusy {};

// The file's lines as the import reads them, one at a time from the start.
class TextLines {
 public:
  explicit TextLines(const std::filesystem::path& file) : file_(Open(file)), lines_(file_, kMaxLineBytes) {}
  std::optional<core::LineReader::Line> Next() {
    try {
      return lines_.Next();
    } catch (const core::FileError& e) {
      throw ExchangeError(e.what());
    }
  }

 private:
  static core::InputFile Open(const std::filesystem::path& file) {
    try {
      return core::InputFile(file);
    } catch (const core::FileError& e) {
      throw ExchangeError(e.what());
    }
  }

  core::InputFile file_;
  core::LineReader lines_;
};

// The header of the file and the number of its employee lines, read in a
// first pass; no header when it is no exchange text.
struct TextScan {
  std::optional<ExchangeHeader> header;
  int employeeLines = 0;
};

TextScan ScanText(const std::filesystem::path& file) {
  TextLines lines(file);
  std::string head[3];
  for (std::string& line : head) {
    std::optional<core::LineReader::Line> l = lines.Next();
    if (l && l->tooLong) return {};
    if (l) line = std::move(l->text);
  }
  TextScan scan{ReadExchangeHeader(head[0], head[1], head[2])};
  if (!scan.header) return scan;
  lines.Next();  // the separator line
  while (lines.Next()) ++scan.employeeLines;
  return scan;
}

bool HoldsControlOrUnholdable(const std::string& utf8) {
  return ShownText(utf8) != utf8 || !cp1251::Representable(utf8);
}

// Empty both when there is no date and when FromYmd refuses the one given.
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
void MakeOrganizationCurrent(const ExchangeHeader& text, ExchangeData& data) {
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
  EmployeeImport(data::DataSet& view, std::string orgNumber, std::chrono::milliseconds lockWait)
      : view_(view), orgNumber_(std::move(orgNumber)), lockWait_(lockWait) {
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

  // Throws RecordBusy when another copy holds the employee's record past
  // the wait; what was written for the line before stays.
  void Apply(const ImportLine& line, const ExchangeContext& ctx, ImportResult& result) {
    EmployeeKey key = LineKey(line);
    if (auto found = index_.Find(key)) {
      view_.GotoBookmark(*found);
      const std::string& account = line.fields[kFieldAccount];
      if (!account.empty() && Update(kFieldAccount, account)) {
        ctx.info.AddInfoLine("Обновлен счет: " + Names(line));
        ++result.updates;
      }
      // Unlike the account, the card type is not tested for being empty before it is compared and
      // stored.
      if (Update(kFieldCardType, line.fields[kFieldCardType])) {
        ctx.info.AddInfoLine("Обновлен тип карты: " + Names(line));
        ++result.updates;
      }
      return;
    }
    Add(line);
    // The constructor indexes rows without a birth date under kNoDate, so a new row must get the
    // same form. Indexing it at once lets a later line for the same person find it instead of
    // adding a second row.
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
    EditWaiting();
    fields_[i]->SetAsString(value);
    view_.Post();
    return true;
  }

  // Edits the current record, waiting while another copy holds it, as a
  // save waits for its lock.
  void EditWaiting() {
    const auto deadline = std::chrono::steady_clock::now() + lockWait_;
    while (true) {
      try {
        view_.Edit();
        return;
      } catch (const data::DatabaseError& e) {
        if (e.what() != kRecordLocked) throw;
        if (std::chrono::steady_clock::now() >= deadline) throw RecordBusy{};
      }
      std::this_thread::sleep_for(kLockRetryPause);
    }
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
  std::chrono::milliseconds lockWait_;
  EmployeeIndex index_;
};

// One employee line of the text (1251 or 866 bytes): checked, then applied,
// or reported and left out.
void ImportOneLine(const core::LineReader::Line& read, bool dos, EmployeeImport& import, const ExchangeContext& ctx,
                   ImportResult& result) {
  if (read.tooLong) {
    const std::string start = EmployeeLineText(std::string_view(read.text).substr(0, kShownStart), dos);
    ctx.info.AddInfoLine("Некорректный формат строки: " + ShownText(start) + "…");
    ctx.info.AddInfoLine("Строка длиннее " + std::to_string(kMaxLineBytes / 1024) + " КБ");
    ++result.skipped;
    return;
  }
  const std::string raw = EmployeeLineText(read.text, dos);
  std::string problem;
  std::optional<ImportLine> line = ParseImportLine(raw, &problem);
  if (!line) {
    ctx.info.AddInfoLine("Некорректный формат строки: " + ShownText(raw));
    if (!problem.empty()) ctx.info.AddInfoLine(problem);
    // An empty line (the clipboard's last one) carries no employee.
    if (!data::Trim(raw).empty()) ++result.skipped;
    return;
  }
  try {
    import.Apply(*line, ctx, result);
  } catch (const RecordBusy&) {
    ctx.info.AddInfoLine("Строка не обработана: " + ShownText(raw));
    ctx.info.AddInfoLine("Запись сотрудника " + Names(*line) + " занята другой копией программы.");
    ++result.skipped;
    return;
  }
  ++result.processed;
}

// The import of the text in file, read line by line twice: once to
// recognise it and count its employee lines, once to import them.
ImportResult ImportText(const std::filesystem::path& file, ExchangeData& data, const ExchangeContext& ctx,
                        const ImportOptions& options) {
  ImportResult result;
  TextScan scan = ScanText(file);
  if (!scan.header) {
    ctx.info.AddInfoLine(kNotExchange);
    ctx.info.AddInfoLine("");
    ctx.messages.Info(kNotExchange);
    return result;
  }
  result.exchangeText = true;
  ExchangeHeader& header = *scan.header;
  // The number as CNUMBERORG holds it: with a trailing blank it would never
  // find the organization it created, and each import would add one more.
  header.orgNumber = std::string(core::OrganizationKey(header.orgNumber));
  if (auto problem = OrgNumberProblem(header.orgNumber)) throw ExchangeError(*problem + " Импорт не выполнен.");
  if (HoldsControlOrUnholdable(header.orgName))
    throw ExchangeError("Название организации содержит недопустимый символ: «" + ShownText(header.orgName) +
                        "». Импорт не выполнен.");

  const int total = scan.employeeLines;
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
    MakeOrganizationCurrent(header, data);
    data::DataSet& view = data.Employees();
    {
      ControlsOff off(view);
      EmployeeImport import(view, header.orgNumber, options.recordLockWait);
      TextLines lines(file);
      for (int i = 0; i < 4; ++i) lines.Next();  // the header
      while (std::optional<core::LineReader::Line> read = lines.Next()) {
        const int before = result.processed;
        ImportOneLine(*read, header.dos, import, ctx, result);
        if (result.processed != before && options.progress) options.progress(result.processed, total);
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
    // The error_code overload reports failure without throwing, which a destructor must not do,
    // least of all while another exception is passing through.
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
  return ImportText(file, data, ctx, options);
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
  return ImportText(temp.path(), data, ctx, options);
}

}  // namespace exchange
