// The in-place record scan of DBF_dBHandler, shared by its filter, count
// and search code. It reads blocks of kScanBytes (whole records) into a
// buffer of its own that lives for the scan alone, so no later read is served
// from it; the read-ahead window is left as it was.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/dbf_errors.h"
#include "engine/dbf_handler.h"

template <typename Visit>
bool DBF_dBHandler::ScanInPlace(std::int32_t from, Visit visit) {
  if (IsEncrypted()) return false;
  RefreshHeader();
  const auto length = static_cast<std::size_t>(RecordLength());
  const std::int32_t count = RecordCount();
  from = std::max(from, 1);
  if (from > count) return true;
  const std::int32_t perBlock = static_cast<std::int32_t>(std::max<std::size_t>(kScanBytes / length, 1));
  const std::int32_t blockRecords = std::min(perBlock, count - from + 1);
  const std::unique_ptr<unsigned char[]> block(new unsigned char[static_cast<std::size_t>(blockRecords) * length]);
  struct ScanEnd {
    std::int32_t& recNo;
    ~ScanEnd() { recNo = 0; }
  } end{scanRecNo_};
  for (std::int32_t first = from; first <= count; first += blockRecords) {
    const std::int32_t n = std::min(blockRecords, count - first + 1);
    const std::size_t bytes = static_cast<std::size_t>(n) * length;
    if (DBF_dBaseFld::ReadAt(RecordPosition(first), block.get(), bytes) < bytes)
      throw EDbfError(DbfMessage(dbf_msg::kReadError, {FileName()}));
    for (std::int32_t i = 0; i < n; ++i) {
      const unsigned char* record = block.get() + static_cast<std::size_t>(i) * length;
      if ((record[0] != ' ' && !AcceptDeleted()) || (filterActive_ && !set_.Test(first + i))) continue;
      scanRecNo_ = first + i;
      if (!visit(scanRecNo_, record)) return true;
    }
  }
  return true;
}
