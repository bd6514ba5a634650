/*
 * Loads, saves and judges one organization's record of details. Loading and saving both go through
 * DetailsTable, which opens the table, looks for the record and closes the table when it goes out
 * of scope. The two checks touch no table: XmlDetailProblems passes over empty fields, so that a
 * half-filled form can be judged, while MissingXmlDetails counts an empty field as missing, the
 * КПП excepted. Saving does not run either check.
 */
#include "core/org_xml_details.h"

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "core/identifiers.h"
#include "engine/dbf_dataset.h"

namespace core {
namespace {

namespace col = tables::col;

bool Digits(const std::string& s, size_t length) {
  return s.size() == length && s.find_first_not_of("0123456789") == std::string::npos;
}

bool InnFine(const std::string& inn) { return IsValidInn(inn); }
// The key is computed only for text already known to be 20 digits.
bool AccountFine(const std::string& account) { return Digits(account, 20) && IsValidAccount(account); }

// The table of the folder, open, on the record of org when it has one.
struct DetailsTable {
  DetailsTable(const std::string& programDir, const std::string& org) {
    ApplyTableSettings(table);
    table.SetDatabaseName(programDir);
    table.SetTableName(tables::files::kOrgXmlDetails);
    table.Open();
    // The key drops trailing blanks, so "12 " finds the record of "12". When found is true the
    // table stands on that record, which the callers read or edit without another search.
    found = !table.IsEmpty() && table.Locate(col::kCNumberOrg, data::Value(std::string(OrganizationKey(org))));
  }
  ~DetailsTable() { table.Close(); }
  TDbfDataSet table;
  bool found = false;
};

}  // namespace

std::vector<std::string> XmlDetailProblems(const OrgXmlDetails& d) {
  std::vector<std::string> problems;
  if (!d.inn.empty() && !InnFine(d.inn))
    problems.push_back("ИНН должен состоять из 10 или 12 цифр с верными контрольными цифрами: «" + d.inn + "»");
  if (!d.kpp.empty() && !Digits(d.kpp, 9)) problems.push_back("КПП должен состоять из 9 цифр: «" + d.kpp + "»");
  // The second test runs only when the first passes, so an account of 19 digits gets the message
  // about its length and not one about its key as well.
  if (!d.account.empty() && !Digits(d.account, 20))
    problems.push_back("Расчётный счёт должен состоять из 20 цифр: «" + d.account + "»");
  else if (!d.account.empty() && !IsValidAccount(d.account))
    problems.push_back("Расчётный счёт не проходит проверку ключа с БИК банка: «" + d.account + "»");
  return problems;
}

std::vector<std::string> MissingXmlDetails(const OrgXmlDetails& d) {
  std::vector<std::string> missing;
  if (!InnFine(d.inn)) missing.push_back("ИНН");
  if (!d.kpp.empty() && !Digits(d.kpp, 9)) missing.push_back("КПП");
  if (!AccountFine(d.account)) missing.push_back("расчётный счёт");
  if (d.contractNumber.empty()) missing.push_back("номер договора");
  if (d.contractDate.IsNull()) missing.push_back("дата договора");
  return missing;
}

OrgXmlDetails LoadOrgXmlDetails(const std::string& programDir, const std::string& org) {
  DetailsTable t(programDir, org);
  OrgXmlDetails d;
  if (!t.found) return d;
  d.inn = t.table.FieldByName(col::kInn).AsString();
  d.kpp = t.table.FieldByName(col::kKpp).AsString();
  d.account = t.table.FieldByName(col::kOrgAccount).AsString();
  d.contractNumber = t.table.FieldByName(col::kContractNumber).AsString();
  const data::Field& date = t.table.FieldByName(col::kContractDate);
  // A null field leaves the date as OrgXmlDetails creates it.
  if (!date.IsNull()) d.contractDate = date.AsDate();
  return d;
}

void SaveOrgXmlDetails(const std::string& programDir, const std::string& org, const OrgXmlDetails& d) {
  DetailsTable t(programDir, org);
  if (t.found) {
    t.table.Edit();
  } else {
    t.table.Append();
    // Only a new record needs its number; a found one already matches the key.
    t.table.FieldByName(col::kCNumberOrg).SetAsString(std::string(OrganizationKey(org)));
  }
  try {
    t.table.FieldByName(col::kInn).SetAsString(d.inn);
    t.table.FieldByName(col::kKpp).SetAsString(d.kpp);
    t.table.FieldByName(col::kOrgAccount).SetAsString(d.account);
    t.table.FieldByName(col::kContractNumber).SetAsString(d.contractNumber);
    // A null date has to empty the field, or an edited record would keep its earlier date.
    if (d.contractDate.IsNull())
      t.table.FieldByName(col::kContractDate).Clear();
    else
      t.table.FieldByName(col::kContractDate).SetAsDate(d.contractDate);
    t.table.Post();
  } catch (...) {
    // Ends the pending edit or append before the destructor closes the table; the caller still
    // gets the first error.
    t.table.Cancel();
    throw;
  }
}

}  // namespace core
