/*
 * Applies two kinds of bank answer. For opened accounts it takes the import lock, makes an
 * organization current, indexes its employees by names and birth date, then writes account and
 * card type into each one found. For credited payments it finds the register being answered, by
 * the sent file's identifier or else by number and date, pairs the confirmed rows with the stored
 * ones and replaces the register's results in one call. Both read the whole file before touching a
 * table, log refused and unmatched rows, and end with a message.
 */
#include "exchange/confirmation_import.h"

#include <cctype>
#include <charconv>

#include "core/catalog/table_catalog.h"
#include "engine/dbf_dataset.h"
#include "exchange/employee_index.h"
#include "exchange/exchange_layout.h"
#include "exchange/import_journal.h"
#include "exchange/xml/confirmations.h"
#include "framework/data/utf8_path.h"

namespace exchange {
namespace {

namespace col = tables::col;
using xml::PersonNames;

// Moves the organizations onto the first one named so; false (position
// unchanged) when there is none.
bool FindOrganizationByName(data::DataSet& orgs, const std::string& name) {
  if (name.empty() || orgs.IsEmpty()) return false;
  // The walk puts the cursor back when it goes out of scope unless Stay is called, so a failed
  // search leaves the current organization alone.
  ViewWalk walk(orgs);
  const data::Field& field = orgs.FieldByName(col::kCNameOrg);
  for (orgs.First(); !orgs.Eof(); orgs.Next())
    if (Trim(field.AsString()) == name) {
      walk.Stay();
      return true;
    }
  return false;
}

// The organization the file names becomes current; when it names none, the
// preferred one (found again after the lock's re-read), else the only one
// of the directory. False (nothing changed) when none of these is found.
bool MakeFileOrganizationCurrent(ExchangeData& data, const std::string& name, const std::string& preferred) {
  data::DataSet& orgs = data.Organizations();
  // Tried in order, each only if the one before found nothing: the name, the preferred
  // organization, then a directory of exactly one record.
  bool found = FindOrganizationByName(orgs, name) || (!preferred.empty() && FindOrganization(orgs, preferred));
  if (!found && orgs.RecordCount() == 1) {
    orgs.First();
    found = true;
  }
  // The caller takes data.Employees() only after this notice, so that the view belongs to the
  // organization just chosen.
  if (found) data.CurrentOrganizationChanged();
  return found;
}

std::string LoggedNames(const PersonNames& n) { return n.lastName + " " + n.firstName + " " + n.secondName; }

struct SentRegister {
  std::int32_t id = 0;
  std::int32_t number = 0;
  data::Date date;
  std::string org;  // NUM_REESTR
};

// The registers with the number and date of organization org (of every
// organization when org is ""), read from the header file.
std::vector<SentRegister> FindRegisters(const std::string& dir, const std::string& org, std::int32_t number,
                                        data::Date date) {
  std::vector<SentRegister> found;
  TDbfDataSet head;
  core::OpenProgramTable(head, dir, tables::files::kHeaders);
  if (head.IsEmpty()) return found;
  for (head.First(); !head.Eof(); head.Next()) {
    const std::string owner(core::OrganizationKey(head.FieldByName(col::kNumReestr).AsString()));
    if (!org.empty() && owner != core::OrganizationKey(org)) continue;
    if (head.FieldByName(col::kINumber).AsInteger() != number) continue;
    const data::Field& d = head.FieldByName(col::kDdate);
    // A register without a date never matches; the null test has to come before AsDate.
    if (d.IsNull() || d.AsDate() != date) continue;
    found.push_back({head.FieldByName(col::kId).AsInteger(), number, date, owner});
  }
  return found;
}

// A GUID as compared: without braces, lower case.
std::string GuidKey(std::string_view guid) {
  std::string key(Trim(guid));
  // The size test keeps a lone brace from counting as both ends. "{AB-1}" and "ab-1" both give
  // "ab-1".
  if (key.size() > 1 && key.front() == '{' && key.back() == '}') key = key.substr(1, key.size() - 2);
  for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return key;
}

// The register of the crediting file sent with this ИдПервичногоДокумента
// (ps_sent.dbf), read from the header file; nullopt when none was sent so.
std::optional<SentRegister> FindSentRegister(const std::string& dir, const std::string& guid) {
  std::error_code ec;
  // With ec, a file system error reads as "no such file" instead of throwing, and the caller goes
  // on to search by number and date.
  if (guid.empty() || !std::filesystem::exists(data::Utf8Path(dir) / tables::files::kSentFiles, ec))
    return std::nullopt;
  std::int32_t id = 0;
  {
    TDbfDataSet sent;
    core::OpenProgramTable(sent, dir, tables::files::kSentFiles);
    if (sent.IsEmpty()) return std::nullopt;
    // Stops at the first matching record with a non-zero register ID, as 0 stands for nothing
    // found.
    for (sent.First(); !sent.Eof() && id == 0; sent.Next())
      if (GuidKey(sent.FieldByName(col::kGuid).AsString()) == GuidKey(guid))
        id = sent.FieldByName(col::kRegId).AsInteger();
  }
  if (id == 0) return std::nullopt;
  TDbfDataSet head;
  core::OpenProgramTable(head, dir, tables::files::kHeaders);
  if (head.IsEmpty() || !head.Locate(col::kId, data::Value(id))) return std::nullopt;
  return SentRegister{id, head.FieldByName(col::kINumber).AsInteger(), head.FieldByName(col::kDdate).AsDate(),
                      std::string(core::OrganizationKey(head.FieldByName(col::kNumReestr).AsString()))};
}

// A stored row waiting for its confirmation; taken marks it as paired, so that two confirmed rows
// never claim the same one.
struct StoredRow {
  std::int32_t id = 0;
  std::string account, lastName, firstName, secondName;
  bool taken = false;
};

std::vector<StoredRow> RegisterRows(const std::string& dir, std::int32_t registerId) {
  TDbfDataSet rows;
  core::ApplyTableSettings(rows);
  rows.SetDatabaseName(dir);
  rows.SetTableName(tables::files::kRows);
  // Set before Open, the filter limits the table to one register, "pid = 7" for register 7; the
  // loop checks pid again.
  rows.SetFilter("pid = " + std::to_string(registerId));
  rows.SetFiltered(true);
  rows.Open();
  std::vector<StoredRow> out;
  if (rows.IsEmpty()) return out;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    if (rows.FieldByName(col::kPid).AsInteger() != registerId) continue;
    out.push_back({rows.FieldByName(col::kId).AsInteger(), std::string(Trim(rows.FieldByName(col::kNCard).AsString())),
                   rows.FieldByName(col::kLastName).AsString(), rows.FieldByName(col::kFirstName).AsString(),
                   rows.FieldByName(col::kSecondNam).AsString()});
  }
  return out;
}

// The register row a confirmed row answers: the first not yet matched with
// its account, else with its three names (as a row stores them, cut to 20).
StoredRow* MatchRow(std::vector<StoredRow>& rows, const xml::CreditedRow& confirmed) {
  // Accounts are tried over all rows before any name is, so a namesake standing earlier cannot win
  // over the row with the right account. An empty confirmed account skips this pass. With two rows
  // on one account, the first confirmed row takes the first and the next takes the second.
  for (StoredRow& r : rows)
    if (!r.taken && !confirmed.account.empty() && r.account == confirmed.account) return &r;
  for (StoredRow& r : rows)
    if (!r.taken && r.lastName == AsStored(confirmed.names.lastName, 20) &&
        r.firstName == AsStored(confirmed.names.firstName, 20) &&
        r.secondName == AsStored(confirmed.names.secondName, 20))
      return &r;
  return nullptr;
}

}  // namespace

ImportResult ImportAccountsConfirmation(const std::filesystem::path& file, ExchangeData& data,
                                        const ExchangeContext& ctx, const std::string& preferredOrg) {
  // Read before the lock is taken: a refused file stops here with no table touched.
  const xml::AccountsConfirmation c = xml::ReadAccountsConfirmation(file);
  ImportResult result;
  result.exchangeText = true;
  ctx.info.AddInfoLine("Подтверждение открытия счетов: сотрудников " + std::to_string(c.rows.size()));
  {
    std::unique_ptr<core::AllocationLock> lock;
    try {
      // A busy lock is reported as an ExchangeError. The lock is declared outside the try so that
      // it is held to the end of the enclosing block, past the view refresh.
      lock = data.LockForImport();
    } catch (const core::AllocationBusy& busy) {
      throw ExchangeError(busy.what());
    }
    if (!MakeFileOrganizationCurrent(data, c.orgName, preferredOrg))

      throw ExchangeError("Организация «" + c.orgName + "» из файла не найдена в справочнике организаций.");
    data::DataSet& view = data.Employees();
    {
      ControlsOff off(view);
      data::Field& last = view.FieldByName(col::kLastName);
      data::Field& first = view.FieldByName(col::kFirstName);
      data::Field& second = view.FieldByName(col::kSecondNam);
      data::Field& birthday = view.FieldByName(col::kBirthday);
      data::Field& account = view.FieldByName(col::kNCard);
      data::Field& cardType = view.FieldByName(col::kCknNum);
      // One walk gathers a bookmark per employee, so each confirmed row needs a lookup instead of
      // another walk. The bookmarks must stay valid through the edits below, which touch only
      // account and card type. An employee without a birth date is filed under kNoDate.
      EmployeeIndex index;
      if (!view.IsEmpty())
        for (view.First(); !view.Eof(); view.Next())
          index.Add({last.AsString(), first.AsString(), second.AsString(),
                     birthday.IsNull() ? kNoDate : birthday.AsDate().JulianDay()},
                    view.GetBookmark());
      // Stores value in field when it differs, compared as the column would hold it.
      const auto update = [&view](data::Field& field, const std::string& value, int width) {
        // Comparing the value as stored keeps a repeated import from rewriting, and counting
        // again, a value longer than the column.
        if (AsStored(value, width) == field.AsString()) return false;
        view.Edit();
        field.SetAsString(value);
        view.Post();
        return true;
      };
      for (const xml::OpenedAccount& row : c.rows) {
        const std::string names = LoggedNames(row.names);
        // A refusal counts as processed, not skipped, although no field changes.
        if (!row.opened) {
          ctx.info.AddInfoLine("Счет не открыт: " + names + " — " +
                               (row.reason.empty() ? std::string("банк не назвал причину") : row.reason));
          ++result.processed;
          continue;
        }
        // The names are cut as the columns hold them, else a long name would not equal the stored
        // one. A birth date the file does not give becomes nullopt rather than kNoDate, which
        // keeps "not given" apart from "stored without a date".
        const EmployeeKey key{AsStored(row.names.lastName, kNameWidth), AsStored(row.names.firstName, kNameWidth),
                              AsStored(row.names.secondName, kNameWidth),
                              row.birthday ? std::optional<int32_t>(row.birthday->JulianDay()) : std::nullopt};
        std::optional<EmployeeIndex::Position> found = index.Find(key);
        if (!found) {
          ctx.info.AddInfoLine("Сотрудник не найден: " + names + " (счет " + row.account + ")");
          ++result.skipped;
          continue;
        }
        view.GotoBookmark(*found);
        // Account and card type are posted and counted separately, so one employee can add 2 to
        // updates.
        if (update(account, row.account, kCardFields[kFieldAccount].width)) {
          ctx.info.AddInfoLine("Обновлен счет: " + names);
          ++result.updates;
        }
        if (!row.cardType.empty() && update(cardType, row.cardType, kCardFields[kFieldCardType].width)) {
          ctx.info.AddInfoLine("Обновлен тип карты: " + names);
          ++result.updates;
        }
        // Counted whether or not anything changed. One refusal, one unknown employee and one
        // employee given both values end as processed 2, skipped 1, updates 2.
        ++result.processed;
      }
    }
    data.RefreshEmployeeViews();
  }
  ctx.info.AddInfoLine("Обработано записей: " + std::to_string(result.processed));
  ctx.info.AddInfoLine("Добавлено: 0");
  ctx.info.AddInfoLine("Обновлено: " + std::to_string(result.updates));
  ctx.info.AddInfoLine("Импорт завершен.");
  ctx.info.AddInfoLine("");
  ctx.messages.Info("Импорт завершен.");
  return result;
}

CreditConfirmationResult ImportCreditConfirmation(const std::filesystem::path& file, ExchangeData& data,
                                                  core::DmTables& dm, const ExchangeContext& ctx,
                                                  const std::string& preferredOrg) {
  const xml::CreditConfirmation c = xml::ReadCreditConfirmation(file);
  data::DataSet& orgs = data.Organizations();
  // The identifier is tried first because it points to one sent file; number and date can repeat
  // between organizations and serve only when it finds nothing.
  std::optional<SentRegister> reg = FindSentRegister(dm.ProgramDir(), c.documentId);
  if (!reg) {
    const std::string what = "Реестр № " + c.registerNumber + " от " +
                             (c.registerDate ? c.registerDate->ToText() : std::string("?")) +
                             ", на который отвечает подтверждение банка, ";
    std::string org = preferredOrg;  // whose registers are looked at; "" every organization's
    // The search leaves the cursor on its match, so the number read here is that of the named
    // organization.
    if (FindOrganizationByName(orgs, c.orgName)) org = orgs.FieldByName(col::kCNumberOrg).AsString();
    std::int32_t number = 0;
    // Text that does not start with a number, or a number too large for 32 bits, leaves nothing to
    // search for and ends as "не найден", like a missing date.
    const bool numbered =
        std::from_chars(c.registerNumber.data(), c.registerNumber.data() + c.registerNumber.size(), number).ec ==
        std::errc();
    const std::vector<SentRegister> found = numbered && c.registerDate
                                                ? FindRegisters(dm.ProgramDir(), org, number, *c.registerDate)
                                                : std::vector<SentRegister>{};
    if (found.empty()) throw ExchangeError(what + "не найден.");
    // Several matches are refused rather than chosen between, since the results are stored under a
    // single register ID.
    if (found.size() > 1)
      throw ExchangeError(what +
                          "есть у нескольких организаций; выберите организацию и загрузите файл из окна программы.");
    reg = found.front();
  }
  // From here the register decides the organization, even if the file named another one.
  if (!FindOrganization(orgs, reg->org))
    throw ExchangeError("Организация реестра, на который отвечает подтверждение банка, не найдена.");
  data.CurrentOrganizationChanged();
  ctx.info.AddInfoLine("Подтверждение зачисления по реестру № " + std::to_string(reg->number) + " от " +
                       reg->date.ToText());

  std::vector<StoredRow> rows = RegisterRows(dm.ProgramDir(), reg->id);
  const std::string readAt = StoredTime(ctx.clock.Now());
  std::vector<registers::RowStatus> results;
  CreditConfirmationResult result;
  result.registerId = reg->id;
  for (const xml::CreditedRow& row : c.rows) {
    StoredRow* match = MatchRow(rows, row);
    if (match) match->taken = true;
    else
      ctx.info.AddInfoLine("Строка Нпп " + std::to_string(row.npp) + " подтверждения (" + LoggedNames(row.names) +
                           ") не найдена в реестре");
    // A row with no match is kept under row ID 0, so it still reaches the totals and StateOf.
    results.push_back({reg->id, match ? match->id : 0, row.account, row.result, row.bankText, readAt});
    if (row.result == registers::CreditResult::Credited) {
      ++result.credited;
      continue;
    }
    ++result.notCredited;
    ctx.info.AddInfoLine(std::string(registers::CreditResultText(row.result)) + ": " + LoggedNames(row.names) + " " +
                         row.account + (row.bankText.empty() ? "" : " — " + row.bankText));
  }
  // Called once after the loop, so an error while matching leaves the earlier results in place.
  registers::CreditStatusTable(dm.ProgramDir()).Replace(reg->id, results);
  result.state = registers::StateOf(true, results);
  ctx.info.AddInfoLine("Зачислено: " + std::to_string(result.credited) +
                       ", не зачислено: " + std::to_string(result.notCredited));
  ctx.info.AddInfoLine(std::string("Состояние реестра: ") + registers::RegisterStateText(result.state));
  ctx.info.AddInfoLine("Импорт завершен.");
  ctx.info.AddInfoLine("");
  ctx.messages.Info("Импорт завершен.");
  return result;
}

}  // namespace exchange
