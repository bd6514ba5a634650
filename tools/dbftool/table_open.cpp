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

std::int32_t ParseRecordNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    long n = std::stol(text, &used);
    if (used == text.size()) return static_cast<std::int32_t>(n);
  } catch (const std::exception&) {
  }
  throw std::runtime_error("Invalid record number " + text);
}
