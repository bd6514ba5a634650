// "Поиск" of the employee page (PersonalSearch, Ctrl+F): the search window
// over the employee view, shown modally and destroyed when it closes; the
// view keeps the record found as its current record. It acts only while the
// employee page is shown.
#pragma once

#include <functional>

#include "core/command_context.h"

namespace employees {

class Tform_person_find;

// Runs the search window; tests replace the modal loop.
using SearchRunner = std::function<void(Tform_person_find&)>;

void PersonalSearch(core::CommandContext& ctx);
void PersonalSearch(core::CommandContext& ctx, const SearchRunner& run);

}  // namespace employees
