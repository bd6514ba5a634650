/*
 * Sets and clears the marks of the employees in one open view. RunMark first maps every requested
 * account to record numbers without changing anything, then clears, marks all or marks singly, and
 * finally counts by reading the view again. The helpers move the view's cursor and do not put it
 * back.
 */
#include "tools/talcards-cli/cmd_mark.h"

#include <map>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "employees/employee_marks.h"
#include "framework/data/trim.h"
#include "tools/common/printable_text.h"

namespace cli {

namespace {

constexpr const char* kMark = "*";

// The record numbers of the view's employees with each account.
std::map<std::string, std::vector<std::int64_t>> EmployeesByAccount(data::DataSet& view,
                                                                     const std::vector<std::string>& accounts) {
  std::map<std::string, std::vector<std::int64_t>> found;
  // Seeds an entry for each account, so one that nobody has stays in the map with an empty list;
  // that is how RunMark recognizes it. An account given twice shares one entry.
  for (const std::string& a : accounts) found[std::string(data::Trim(a))];
  if (view.IsEmpty()) return found;
  const data::Field& account = view.FieldByName(tables::col::kNCard);
  for (view.First(); !view.Eof(); view.Next()) {
    auto it = found.find(std::string(data::Trim(account.AsString())));
    // Several employees may have the same account; all of them are kept.
    if (it != found.end()) it->second.push_back(view.RecNo());
  }
  return found;
}

int MarkedCount(data::DataSet& view) {
  if (view.IsEmpty()) return 0;
  const data::Field& mark = view.FieldByName(tables::col::kSelected);
  int marked = 0;
  for (view.First(); !view.Eof(); view.Next()) marked += mark.AsString() == kMark;
  return marked;
}

}  // namespace

int RunMark(data::DataSet& view, const CliOptions& o, std::ostream& out, std::ostream& err) {
  const auto byAccount = EmployeesByAccount(view, o.accounts);
  for (const auto& [account, records] : byAccount) {
    if (records.empty()) {
      err << "Среди работающих сотрудников организации «" << tools::PrintableText(o.org)
          << "» нет сотрудника со счетом «" << tools::PrintableText(account) << "». Отметки не изменены.\n";
      return kExitError;
    }
  }
  // Clearing comes before the single marks, so --none with accounts leaves just those employees
  // marked.
  if (o.markNone) employees::MarkAll(view, false);
  if (o.markAll) employees::MarkAll(view, true);
  const data::Field& mark = view.FieldByName(tables::col::kSelected);
  for (const auto& [account, records] : byAccount) {
    for (std::int64_t recNo : records) {
      view.SetRecNo(recNo);
      // ToggleMark flips the mark, so calling it for an employee already marked would clear it.
      if (mark.AsString() != kMark) employees::ToggleMark(view);
    }
  }
  out << "Отмечено сотрудников: " << MarkedCount(view) << " из " << view.RecordCount() << "\n";
  return kExitOk;
}

}  // namespace cli
