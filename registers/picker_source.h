// What the employee picker lists: the current organization's employees that
// are not archived, have an account number and have the register's
// residence, read once from the data module's employee table.
//
// The organization number and the residence code enter the filter only as
// literals made by the engine's quoting (engine/dbf_quote.h), so no number
// can change what the filter selects; a value no literal can hold exactly
// is compared by a record check instead (as the main window's views do).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_dataset.h"
#include "framework/data/date.h"

namespace registers {

struct PickerEmployee {
  std::string lastName, firstName, secondName;
  data::Date birthday;
  std::string cknNum;   // card type
  std::string ncard;    // account number
  std::string citizen;  // residence letter
};

// In table order, every employee of org (num_reestr exactly, trailing
// blanks ignored) with a non-blank NCARD, CITIZEN equal to citizen and
// DELETED not "*", whose family name is not empty. The table is opened
// with the picker's filter and closed again, its filter switched off.
// REQUIRES: employees is closed or may be closed, bound to the program folder.
std::vector<PickerEmployee> ReadPickerEmployees(TDbfDataSet& employees, std::string_view org,
                                                std::string_view citizen);

}  // namespace registers
