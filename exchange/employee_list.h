// The list of the marked employees of the view with their account numbers,
// one line each: NCARD + ", " + LAST_NAME + " " + FIRST_NAME + " " +
// SECOND_NAM, values as stored, in table record order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/data/dataset.h"
#include "framework/seams/messages.h"

namespace exchange {

inline constexpr const char* kNoneMarked = "Не выбрано ни одного сотрудника.";

// The lines of the marked employees (SELECTED exactly "*") of the view,
// which ends on the record it stood on. With none marked, shows kNoneMarked
// (a notice with the question icon) and gives nullopt. REQUIRES: view is open.
std::optional<std::vector<std::string>> MarkedEmployeeList(data::DataSet& view,
                                                           widgets::Messages& messages);

}  // namespace exchange
