// The in-place record scan of DBF_dBHandler, shared by its filter, count
// and search code.
#pragma once

#include <algorithm>

#include "engine/dbf_errors.h"
#include "engine/dbf_handler.h"

template <typename Visit>
bool DBF_dBHandler::ScanInPlace(std::int32_t from, Visit visit) {
  if (IsEncrypted()) return false;
  RefreshHeader();
  const auto length = static_cast<std::size_t>(RecordLength());
  const std::int32_t perWindow = static_cast<std::int32_t>(window_.size() / length);
  const std::int32_t count = RecordCount();
  windowLength_ = 0;
  struct ScanEnd {
    std::int32_t& recNo;
    ~ScanEnd() { recNo = 0; }
  } end{scanRecNo_};
  for (std::int32_t first = std::max(from, 1); first <= count; first += perWindow) {
    const std::int32_t n = std::min(perWindow, count - first + 1);
    const std::size_t bytes = static_cast<std::size_t>(n) * length;
    if (DBF_dBaseFld::ReadAt(RecordPosition(first), window_.data(), bytes) < bytes)
      throw EDbfError(DbfMessage(dbf_msg::kReadError, {FileName()}));
    for (std::int32_t i = 0; i < n; ++i) {
      const unsigned char* record = window_.data() + static_cast<std::size_t>(i) * length;
      if ((record[0] != ' ' && !AcceptDeleted()) || (filterActive_ && !set_.Test(first + i))) continue;
      scanRecNo_ = first + i;
      if (!visit(scanRecNo_, record)) return true;
    }
  }
  return true;
}

