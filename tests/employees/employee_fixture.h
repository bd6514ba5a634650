// What the employee tests start from: a complete, valid set of editor
// values, the editor state of those values, dictionary answers, and a table
// component on the employee table of a program folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "employees/editor_rules.h"
#include "employees/employee_values.h"
#include "engine/dbf_dataset.h"

namespace test {

// A valid SNILS (the check number of 112233445 is 95).
inline constexpr const char* kValidSnils = "11223344595";

// An account number that passes the control key with this build's bank code,
// ending in the five digits ending.
std::string ValidAccount(std::string_view ending = "12345");

// A resident citizen of country 643 with a passport of type "Р", every box
// filled so that validation has nothing to say.
employees::EmployeeValues ValidValues();

// ValidValues() with the looks the rules give them.
employees::EditorState ValidState();

// Dictionaries that hold every key asked for.
bool AnyEntry(employees::Dictionary, const data::Value&);

// The lines of a validation message (split at CR LF); none for "".
std::vector<std::string> Lines(const std::string& message);

// "ps_database.dbf" of dir with the data module's settings, open.
std::unique_ptr<TDbfDataSet> OpenEmployees(const std::string& dir);

}  // namespace test
