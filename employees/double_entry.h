// The hint against entering one person twice: after an employee is saved,
// another record of the employee table — of any organization, archived or
// not — with the same SNILS, or with the same family name, first name,
// patronymic and birth date, is named in one information line. The save is
// not held up and nothing is asked.
//
// Texts compare without leading and trailing blanks and without regard to
// letter case (Russian rules); an empty SNILS matches nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "employees/employee_values.h"
#include "framework/data/dataset.h"

namespace employees {

inline constexpr const char* kDoubleEntryPrefix = "Возможно, сотрудник уже есть в справочнике: ";

// The line for the first record in table order, other than record ownRecNo,
// that matches values: kDoubleEntryPrefix + its family name, first name and
// patronymic (the empty ones left out) + ", организация " + its num_reestr,
// + " (архив)" when it is archived; e.g.
//   "Возможно, сотрудник уже есть в справочнике: ИВАНОВ ИВАН ИВАНОВИЧ, организация 0012 (архив)".
// nullopt when no record matches. Walks employees from its first record.
// REQUIRES: employees is open on "ps_database.dbf" over all its records.
std::optional<std::string> DoubleEntryHint(data::DataSet& employees, std::int64_t ownRecNo,
                                           const EmployeeValues& values);

// The same over a table component of its own on "ps_database.dbf" of the
// program folder, opened and closed here.
std::optional<std::string> DoubleEntryHint(const std::string& programDir, std::int64_t ownRecNo,
                                           const EmployeeValues& values);

}  // namespace employees
