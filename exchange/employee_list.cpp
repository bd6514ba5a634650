#include "exchange/employee_list.h"

#include "exchange/exchange_data.h"

namespace exchange {

std::optional<std::vector<std::string>> MarkedEmployeeList(data::DataSet& view,
                                                           widgets::Messages& messages) {
  std::vector<std::string> lines;
  {
    ViewWalk walk(view);
    const data::Field& selected = view.FieldByName("SELECTED");
    const data::Field& account = view.FieldByName("NCARD");
    const data::Field& last = view.FieldByName("LAST_NAME");
    const data::Field& first = view.FieldByName("FIRST_NAME");
    const data::Field& second = view.FieldByName("SECOND_NAM");
    if (!view.IsEmpty()) {
      for (view.First(); !view.Eof(); view.Next()) {
        if (selected.AsString() != "*") continue;
        lines.push_back(account.AsString() + ", " + last.AsString() + " " + first.AsString() +
                        " " + second.AsString());
      }
    }
  }
  if (lines.empty()) {
    messages.Info(kNoneMarked);
    return std::nullopt;
  }
  return lines;
}

}  // namespace exchange
