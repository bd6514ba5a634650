// The registers that hold a row of one employee, over every organization:
// what the per-employee register list shows.
//
// A row belongs to the employee when its NCARD, LAST_NAME, FIRST_NAME and
// SECOND_NAM each equal the employee's exactly (letter case counts, texts
// as the fields give them). Rows carry names and the account, not a
// reference to the employee, so a register made before the employee's
// account or name changed is not listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dm_tables.h"
#include "framework/data/date.h"

namespace registers {

struct EmployeeIdentity {
  std::string ncard, lastName, firstName, secondName;
};

// One listed register: the header's values.
struct RegisterListEntry {
  std::int32_t id = 0;
  data::Date date;
  std::int32_t number = 0;
  std::int32_t count = 0;  // PRSN_COUNT
  double sum = 0;          // SUMMA
  std::string comment;
  std::string citizen;
};

// Every header, in table order, with at least one row of the employee;
// each listed once. Both register tables are reopened for the reading
// (the row table without a filter) and closed afterwards.
// REQUIRES: dm points at the working register files.
std::vector<RegisterListEntry> FillRegisterList(core::DmTables& dm, const EmployeeIdentity& who);

}  // namespace registers
