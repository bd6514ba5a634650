// Whether a register already holds an employee, as the picker decides it:
// a row whose family name, first name and patronymic BEGIN WITH the
// employee's family name, first name and patronymic respectively, letter
// case ignored by Russian rules. So ИВАНОВ ИВАН ИВАНОВИЧ is held by a row
// ИВАНОВА ИВАННА ИВАНОВНА, and an employee without a patronymic by any row
// whose first two names begin with theirs.
//
// The rows are kept ordered by their upper-case names, so a look-up visits
// only the rows whose family name begins with the employee's, not every row.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "registers/register_store.h"

namespace registers {

class RowPrefixIndex {
 public:
  explicit RowPrefixIndex(const std::vector<RowInput>& rows = {});

  void Add(std::string_view lastName, std::string_view firstName, std::string_view secondName);
  bool Holds(std::string_view lastName, std::string_view firstName, std::string_view secondName) const;

 private:
  using Key = std::tuple<std::string, std::string, std::string>;  // upper-case 1251 bytes
  std::multiset<Key> keys_;
};

// Adds employees to a register unless it holds them already; each row it
// makes is held from then on, so one adding never makes two rows for one
// person.
class RowAdder {
 public:
  explicit RowAdder(const std::vector<RowInput>& rows) : index_(rows) {}

  // Appends the employee's row (RowForEmployee) to Added() and returns
  // true, unless the register holds the employee.
  bool Offer(std::string_view lastName, std::string_view firstName, std::string_view secondName,
             std::string_view ncard);
  const std::vector<RowInput>& Added() const { return added_; }
  std::vector<RowInput> TakeAdded() { return std::move(added_); }

 private:
  RowPrefixIndex index_;
  std::vector<RowInput> added_;
};

}  // namespace registers
