#include "tools/dbftool/table_open.h"

#include <stdexcept>

std::unique_ptr<DBF_dBaseFld> OpenFileLayer(const DbfToolArgs& args) {
  const DbfToolOptions& o = args.common;
  auto table = std::make_unique<DBF_dBaseFld>(args.Positional(0, "TABLE"), !o.exclusive, !o.readOnly);
  table->SetAutoFlush(o.autoFlush);
  table->SetUserID(o.userId);
  table->SetLockProtocol(o.lockProtocol);
  table->SetAcceptDeleted(o.useDeleted);
  return table;
}

std::pair<std::string, std::string> SplitAssignment(const std::string& argument) {
  std::size_t eq = argument.find('=');
  if (eq == std::string::npos || eq == 0) throw std::runtime_error("Expected FIELD=VALUE, got " + argument);
  return {argument.substr(0, eq), argument.substr(eq + 1)};
}

void GoVisibleRecord(DBF_dBaseFld& table, std::int32_t n, bool useDeleted) {
  if (n < 1) throw std::runtime_error("Record " + std::to_string(n) + " is not in the table");
  table.GoRecord(n);
  if (table.IsEOF() || table.RecNo() != n)
    throw std::runtime_error("Record " + std::to_string(n) + " is not in the table");
  if (!useDeleted && table.IsDeleted())
    throw std::runtime_error("Record " + std::to_string(n) + " is deleted");
}
