// The filter: its bit set, its walks, its upkeep on writes, and the exact
// record count.

#include <algorithm>

#include "engine/dbf_errors.h"
#include "engine/dbf_handler.h"
#include "engine/dbf_handler_scan.h"

namespace {

constexpr const char* kNotBoolean = "Filter expression must return boolean result";

// Restores a flag when the scope ends, also on an exception.
class FlagGuard {
 public:
  FlagGuard(bool& flag, bool during) : flag_(flag), saved_(flag) { flag_ = during; }
  ~FlagGuard() { flag_ = saved_; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

bool DBF_dBHandler::ExpressionHolds(const unsigned char* record) {
  const TdbExpValue& v = expr_.Evaluate(reinterpret_cast<const char*>(record));
  return v.type == TdbExpType::Boolean && v.boolean;
}

void DBF_dBHandler::Restore(std::int32_t recNo, bool eof, bool bof) {
  if (recNo >= 1 && recNo <= RecordCount()) {
    GoRecord(recNo);
  } else {
    BlankRecord();
    SetRecNo(recNo);
  }
  SetEOF(eof);
  SetBOF(bof);
}

std::optional<DBF_dBHandler::FileLook> DBF_dBHandler::LookAtFile() {
  FileLook look;
  try {
    if (DBF_dBaseFld::ReadAt(0, look.header.data(), look.header.size()) < look.header.size()) return std::nullopt;
    look.size = FileSize();
  } catch (const EDbfError&) {
    return std::nullopt;
  }
  return look;
}

void DBF_dBHandler::WalkFilter() {
  ++walks_;
  set_.Clear();
  walkCount_ = -1;
  // Looked at before the walk: a write made during it changes the look.
  const std::optional<FileLook> look = LookAtFile();
  const std::int32_t recNo = RecNo();
  const bool eof = IsEOF();
  const bool bof = IsBOF();
  std::int32_t count = 0;
  {
    FlagGuard window(readAhead_, true);
    windowLength_ = 0;
    FlagGuard inactive(filterActive_, false);
    const bool scanned = ScanInPlace(1, [this, &count](std::int32_t n, const unsigned char* record) {
      if (ExpressionHolds(record)) {
        set_.Set(n);
        ++count;
      }
      return true;
    });
    if (!scanned) {
      for (GoRecord(kGoFirst); !IsEOF() && !IsBOF(); GoRecord(kGoNext)) {
        if (ExpressionHolds(RecordBuffer())) {
          set_.Set(RecNo());
          ++count;
        }
      }
    }
  }
  Restore(recNo, eof, bof);
  walkCount_ = count;
  walkLook_ = look;
  walkAcceptDeleted_ = AcceptDeleted();
}

void DBF_dBHandler::SetFilter(std::string_view text, bool caseInsensitive, bool partialCompare) {
  filterActive_ = false;
  const auto dropExpression = [this] {
    expr_.Clear();
    filterText_.clear();
    set_.Clear();
    walkCount_ = -1;
  };
  if (text.empty()) {
    dropExpression();
    return;
  }
  if (!expr_.HasTree() || text != filterText_ || caseInsensitive != filterCi_ ||
      partialCompare != filterPartial_) {
    TdbExpHandler compiled;
    compiled.Compile(text, TdbExpOptions{caseInsensitive, partialCompare}, &link_);
    if (!compiled.HasTree()) {
      // Blanks only: no expression, as for empty text.
      dropExpression();
      return;
    }
    compiled.Evaluate(reinterpret_cast<const char*>(RecordBuffer()));
    if (compiled.ResultType() != TdbExpType::Boolean) throw EDbfError(kNotBoolean);
    expr_ = std::move(compiled);
    filterText_ = std::string(text);
    filterCi_ = caseInsensitive;
    filterPartial_ = partialCompare;
    try {
      WalkFilter();
    } catch (...) {
      // A set built halfway must not be reused for the same text.
      dropExpression();
      throw;
    }
  }
  filterActive_ = filterWanted_ && expr_.HasTree() && expr_.LeafCount() > 0;
}

void DBF_dBHandler::SetFilterWanted(bool wanted) {
  filterWanted_ = wanted;
  filterActive_ = wanted && expr_.HasTree() && expr_.LeafCount() > 0;
}

void DBF_dBHandler::RebuildFilter() {
  if (filterActive_) WalkFilter();
}

void DBF_dBHandler::Notify(int code, std::int32_t recNo) {
  DBF_dBaseFld::Notify(code, recNo);
  if (code == kNotifyBeforeWrite) walkCount_ = -1;
  if (code != kNotifyAfterWrite || !expr_.HasTree() || recNo < 1) return;
  bool holds = false;
  try {
    holds = ExpressionHolds(RecordBuffer());
  } catch (const std::exception&) {
    // The record is written; one the expression cannot judge leaves the view.
  }
  if (holds) set_.Set(recNo);
  else set_.Reset(recNo);
}

std::int32_t DBF_dBHandler::ExactRecordCount() {
  if (filterActive_ && !RecordVetoActive() && walkCount_ >= 0 && walkLook_ && AcceptDeleted() == walkAcceptDeleted_) {
    if (LookAtFile() == walkLook_) return walkCount_;
  }
  const std::int32_t recNo = RecNo();
  const bool eof = IsEOF();
  const bool bof = IsBOF();
  std::int32_t count = 0;
  {
    // Without a filter every record is read: scan them in place. Through the
    // bit set the visible records lie apart, and single reads cost less than
    // refilled windows.
    const bool scanned = !filterActive_ && !RecordVetoActive() && ScanInPlace(1, [&count](std::int32_t, const unsigned char*) {
      ++count;
      return true;
    });
    if (!scanned)
      for (GoRecord(kGoFirst); !IsEOF() && !IsBOF(); GoRecord(kGoNext)) ++count;
  }
  Restore(recNo, eof, bof);
  return count;
}
