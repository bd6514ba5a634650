/*
 * Builds, loads and searches the rows of a register as plain values. Rows come either from a
 * directory employee, with texts cut to the row length, or from the row table filtered by
 * register. The search and the count then work on the vector alone, without touching a table.
 */
#include "registers/register_rows.h"

#include "core/catalog/table_catalog.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace registers {

namespace col = tables::col;

// Steps over a lead byte and the continuation bytes after it (top bits 10), so a character is not
// split: "Иван" cut to 2 gives "Ив", 4 bytes.
std::string CutToCharacters(std::string_view utf8, int n) {
  size_t at = 0;
  for (int taken = 0; at < utf8.size(); ++taken) {
    if (taken == n) return std::string(utf8.substr(0, at));
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(utf8);
}

RowInput RowForEmployee(std::string_view lastName, std::string_view firstName, std::string_view secondName,
                        std::string_view ncard) {
  RowInput row;
  row.lastName = CutToCharacters(lastName, kRowTextLength);
  row.firstName = CutToCharacters(firstName, kRowTextLength);
  row.secondName = CutToCharacters(secondName, kRowTextLength);
  row.ncard = CutToCharacters(ncard, kRowTextLength);
  return row;
}

std::vector<RowInput> LoadRegisterRows(core::DmTables& dm, std::int32_t id, std::vector<std::int32_t>* rowIds) {
  TDbfDataSet& table = dm.VD_DATABASE;
  table.Close();
  // The filter stays set on the shared component after the closing below; code that needs all rows
  // must turn it off.
  table.SetFilter("pid = " + std::to_string(id));
  table.SetFiltered(true);
  table.Open();
  std::vector<RowInput> rows;
  data::Field& lastName = table.FieldByName(col::kLastName);
  data::Field& firstName = table.FieldByName(col::kFirstName);
  data::Field& secondName = table.FieldByName(col::kSecondNam);
  data::Field& ncard = table.FieldByName(col::kNCard);
  data::Field& summa = table.FieldByName(col::kSumma);
  data::Field& vzs = table.FieldByName(col::kVzs);
  for (table.First(); !table.Eof(); table.Next()) {
    RowInput row{lastName.AsString(), firstName.AsString(), secondName.AsString(), ncard.AsString(),
                 summa.IsNull() ? 0.0 : summa.AsFloat(), std::nullopt};
    if (!vzs.IsNull()) row.vzs = vzs.AsFloat();
    rows.push_back(std::move(row));
    if (rowIds) rowIds->push_back(table.FieldByName(col::kId).AsInteger());
  }
  table.Close();
  return rows;
}

namespace {

// A text as a case-blind comparison sees it: upper case, trailing blanks off.
std::string Folded(std::string_view utf8) {
  return cp1251::ToUpper(cp1251::FromUtf8(data::TrimRightBlanks(utf8)));
}

}  // namespace

// The account is matched as a prefix, so an employee with an empty account matches the first row
// with the same names, whatever its account.
int FindEmployeeRow(const std::vector<RowInput>& rows, const EmployeeIdentity& who) {
  const std::string last = Folded(who.lastName), first = Folded(who.firstName), second = Folded(who.secondName),
                    ncard = Folded(who.ncard);
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowInput& row = rows[i];
    if (Folded(row.lastName) == last && Folded(row.firstName) == first && Folded(row.secondName) == second &&
        Folded(row.ncard).starts_with(ncard))
      return static_cast<int>(i);
  }
  return -1;
}

int AccountCount(const std::vector<RowInput>& rows) {
  int count = 0;
  for (const RowInput& row : rows) count += row.ncard.empty() ? 0 : 1;
  return count;
}

}  // namespace registers
