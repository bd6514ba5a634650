/*
 * Opens the search window over the employee view when page 0 is shown; the overload without a
 * runner supplies the ordinary modal loop.
 */
#include "employees/ui/person_find_command.h"

#include "employees/ui/unit_person_find.h"

namespace employees {
namespace {
constexpr int kEmployeePage = 0;
}

void PersonalSearch(core::CommandContext& ctx) {
  PersonalSearch(ctx, [](Tform_person_find& window) { window.exec(); });
}

void PersonalSearch(core::CommandContext& ctx, const SearchRunner& run) {
  if (ctx.window.CurrentPage() != kEmployeePage) return;
  Tform_person_find window(ctx.main.PS_DATABASE1, ctx.owner);
  run(window);
}

}  // namespace employees
