/*
 * Collects the marked employees in one walk over the view, formatting each as a line of text, and
 * reports to the user when there are none.
 */
#include "exchange/employee_list.h"
#include "core/catalog/table_catalog.h"

#include "exchange/exchange_data.h"

namespace exchange {

std::optional<std::vector<std::string>> MarkedEmployeeList(data::DataSet& view,
                                                           widgets::Messages& messages) {
  std::vector<std::string> lines;
  {
    // The block ends the walk before the notice below, so the view is back on its record with
    // controls on while the message is shown.
    ViewWalk walk(view);
    const data::Field& selected = view.FieldByName(tables::col::kSelected);
    const data::Field& account = view.FieldByName(tables::col::kNCard);
    const data::Field& last = view.FieldByName(tables::col::kLastName);
    const data::Field& first = view.FieldByName(tables::col::kFirstName);
    const data::Field& second = view.FieldByName(tables::col::kSecondNam);
    if (!view.IsEmpty()) {
      for (view.First(); !view.Eof(); view.Next()) {
        // Exact comparison: an empty or any other value counts as unmarked.
        if (selected.AsString() != "*") continue;
        lines.push_back(account.AsString() + ", " + last.AsString() + " " + first.AsString() +
                        " " + second.AsString());
      }
    }
  }
  if (lines.empty()) {
    messages.Notice(kNoneMarked);
    return std::nullopt;
  }
  return lines;
}

}  // namespace exchange
