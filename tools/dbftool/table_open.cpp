#include "tools/dbftool/table_open.h"

#include <cstdio>
#include <stdexcept>

#include "engine/dbf_date.h"
#include "framework/data/cp1251.h"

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

namespace {

std::int32_t IsoDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || text[4] != '-' ||
      text[7] != '-')
    throw std::runtime_error("'" + text + "' is not a valid date");
  std::int32_t day = TdbDBFDate::FromYmd(y, m, d);
  if (day == 0) throw std::runtime_error("'" + text + "' is not a valid date");
  return day;
}

}  // namespace

void PutFieldText(DBF_dBaseFld& table, const std::string& name, const std::string& utf8) {
  int n = table.FieldNumber(name);
  switch (table.FieldType(n)) {
    case 'D': table.PutDate(n, utf8.empty() ? 0 : IsoDate(utf8)); break;
    case 'L':
      if (utf8 != "T" && utf8 != "F") throw EDbfError(DbfMessage(dbf_msg::kInvalidValue, {"Logical", table.FieldName(n)}));
      table.PutLogical(n, utf8 == "T");
      break;
    default: table.PutString(n, cp1251::FromUtf8(utf8));
  }
}

std::int32_t ParseRecordNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    long n = std::stol(text, &used);
    if (used == text.size()) return static_cast<std::int32_t>(n);
  } catch (const std::exception&) {
  }
  throw std::runtime_error("Invalid record number " + text);
}
