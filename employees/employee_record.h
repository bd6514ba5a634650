// Writing the employee editor's values into the employee table.
//
// New writes every column below, Edit only those the user changed (see
// RewriteEmployee), in the same order; every text is stored without leading
// and trailing blanks, except the card type on Edit, which is stored as
// typed:
//   CKN_NUM, LAST_NAME, FIRST_NAME, SECOND_NAM, CUS_MAIL, BIRTHDAY, BIRPLC,
//   CITIZEN, CNTR_COD, DOC_TYPE, DOC_SER, DOC_NUM, DOC_WHEN, DOC_WHO,
//   ENAME (Latin first name), EFNAME (Latin family name), REG, REGION, CITY,
//   PLACE_TYPE (only when the settlement name is not empty; otherwise the
//   column keeps what it holds), PLACE, STREET_TYP, STREET, HOUSE, BODY, FLAT,
//   PHONE1, SNILS, DOC_PODR (also when its box is hidden), NCARD, and last
//   num_reestr = the current organization's number (by Edit too, always).
// DELETED and SELECTED are never written (empty for a new employee, kept on
// Edit), nor are GNU, PHONE2, CUS_FCONT, SDT, FDT and INFO. A dictionary
// choice that is nullopt empties its column. Engine errors of append, edit
// and post propagate after the pending change is cancelled (its record lock
// released); the record is then not written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The employee as Edit found it when the editor opened: its record, its key,
// the values the editor was filled with, the stored residency and every
// column Edit may write, as stored then.
struct OpenedEmployee {
  std::int64_t recNo = 0;
  EmployeeKey key;
  EmployeeValues values;
  std::string citizen;
  std::vector<data::Value> stored;
};

// The current record of employees, as the editor opens it.
OpenedEmployee OpenEmployee(data::DataSet& employees);

// A column the user changed that another copy of the program (or the import)
// also changed since the editor opened: its caption, the value it holds now,
// the user's value (as texts).
struct ChangeConflict {
  std::string field, theirs, yours;
};
// True to write the user's value, false to keep theirs.
using KeepYours = std::function<bool(const ChangeConflict&)>;

// "В другой копии программы изменено поле «…»: «…». Сохранить ваше значение «…»?"
std::string ConflictQuestion(const ChangeConflict& conflict);

// Rewrites the opened record with the columns the user changed (values
// against opened.values, the residency against the stored one) and moves it
// to organization org (an archived employee stays archived); a column the
// user did not change keeps what the table holds when saving. A column
// changed by both the user and another writer since the editor opened, to
// different values, is written only when keepYours says so; it is asked once
// per column and value, while the record is not locked. Nothing is written
// and the result is false when the record, read again under the record lock,
// no longer carries opened.key (another copy changed or removed the
// employee meanwhile).
// REQUIRES: employees as for GoToEmployee; values passed validation.
bool RewriteEmployee(data::DataSet& employees, const OpenedEmployee& opened, const EmployeeValues& values,
                     std::string_view org, const KeepYours& keepYours);

}  // namespace employees
