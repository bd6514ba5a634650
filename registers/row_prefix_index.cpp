/*
 * Compares names as upper-case 1251 bytes to decide whether a register holds an employee. Rows
 * enter an ordered multiset, and Holds walks the stretch of it that shares the family-name prefix.
 * RowAdder asks this index before making a row and then adds the row's names to it, so later
 * offers are compared with earlier ones too.
 */
#include "registers/row_prefix_index.h"

#include "framework/data/cp1251.h"
#include "registers/register_rows.h"

namespace registers {

namespace {

std::string Upper(std::string_view utf8) { return cp1251::ToUpper(cp1251::FromUtf8(utf8)); }

// A text shorter than the prefix does not match; an empty prefix matches any text.
bool BeginsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

RowPrefixIndex::RowPrefixIndex(const std::vector<RowInput>& rows) {
  for (const RowInput& row : rows) Add(row.lastName, row.firstName, row.secondName);
}

void RowPrefixIndex::Add(std::string_view lastName, std::string_view firstName, std::string_view secondName) {
  keys_.emplace(Upper(lastName), Upper(firstName), Upper(secondName));
}

bool RowPrefixIndex::Holds(std::string_view lastName, std::string_view firstName, std::string_view secondName) const {
  const std::string last = Upper(lastName), first = Upper(firstName), second = Upper(secondName);
  // Keys sharing a prefix stand next to each other, so the first family name without it ends the
  // search.
  for (auto it = keys_.lower_bound(Key{last, "", ""}); it != keys_.end() && BeginsWith(std::get<0>(*it), last); ++it)
    if (BeginsWith(std::get<1>(*it), first) && BeginsWith(std::get<2>(*it), second)) return true;
  return false;
}

bool RowAdder::Offer(std::string_view lastName, std::string_view firstName, std::string_view secondName,
                     std::string_view ncard) {
  if (index_.Holds(lastName, firstName, secondName)) return false;
  RowInput row = RowForEmployee(lastName, firstName, secondName, ncard);
  index_.Add(row.lastName, row.firstName, row.secondName);
  added_.push_back(std::move(row));
  return true;
}

}  // namespace registers
