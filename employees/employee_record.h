// Writing the employee editor's values into the employee table.
//
// New and Edit write the same columns in the same order; every text is
// stored without leading and trailing blanks, except the card type on Edit,
// which is stored as typed:
//   CKN_NUM, LAST_NAME, FIRST_NAME, SECOND_NAM, CUS_MAIL, BIRTHDAY, BIRPLC,
//   CITIZEN, CNTR_COD, DOC_TYPE, DOC_SER, DOC_NUM, DOC_WHEN, DOC_WHO,
//   ENAME (Latin first name), EFNAME (Latin family name), REG, REGION, CITY,
//   PLACE_TYPE (only when the settlement name is not empty; otherwise the
//   column keeps what it holds), PLACE, STREET_TYP, STREET, HOUSE, BODY, FLAT,
//   PHONE1, SNILS, DOC_PODR (also when its box is hidden), NCARD, and last
//   num_reestr = the current organization's number.
// DELETED and SELECTED are never written (empty for a new employee, kept on
// Edit), nor are GNU, PHONE2, CUS_FCONT, SDT, FDT and INFO. A dictionary
// choice that is nullopt empties its column. Engine errors of append, edit
// and post propagate after the pending change is cancelled (its record lock
// released); the record is then not written.
#pragma once

#include <cstdint>
#include <string_view>

#include "employees/employee_values.h"
#include "framework/data/dataset.h"

namespace employees {

// Appends a new employee of organization org and posts it; the new record is
// then the current one. Returns its record number.
// REQUIRES: employees is open on "ps_database.dbf"; values passed validation.
std::int64_t AppendEmployee(data::DataSet& employees, const EmployeeValues& values, std::string_view org);

// Makes record recNo current when it is still there and carries key (the
// record focused in a grid, told apart from namesakes by its number).
// Returns false, the current record then being anywhere, when it is not
// (also when it was deleted). A filter left on the dataset is switched off
// first. REQUIRES: employees is open on "ps_database.dbf"; recNo is 0 or a
// number the table's records have had (records are marked deleted, never
// removed from the file).
bool GoToEmployee(data::DataSet& employees, std::int64_t recNo, const EmployeeKey& key);

// Rewrites record recNo with values and moves it to organization org (an
// archived employee stays archived), but only when the record, read again
// under the record lock, still carries key; otherwise nothing is written and
// the result is false (another copy of the program changed or removed the
// employee meanwhile).
// REQUIRES: as GoToEmployee; values passed validation.
bool RewriteEmployee(data::DataSet& employees, std::int64_t recNo, const EmployeeKey& key, const EmployeeValues& values,
                     std::string_view org);

}  // namespace employees
