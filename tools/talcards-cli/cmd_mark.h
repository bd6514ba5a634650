// mark --org NUMBER (--all | --none | --account ACCOUNT ...): the selection
// marks of the organization's working employees, set and cleared through the
// same functions as the window's commands (employees/employee_marks.h).
#pragma once

#include <ostream>

#include "framework/data/dataset.h"
#include "tools/talcards-cli/cli_options.h"

namespace cli {

// On view (the organization's working employees): with markNone every mark
// cleared first; with markAll every employee marked; then every employee
// whose account number equals one of accounts marked. An account that no
// employee of the view has is refused before anything changes (message on
// err, kExitError). Afterwards "Отмечено сотрудников: N из M" on out and
// kExitOk. REQUIRES: view is open.
int RunMark(data::DataSet& view, const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
