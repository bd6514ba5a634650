/*
 * Makes a change to several tables undoable as a whole. The constructor notes the old bytes that
 * the change may overwrite and puts them on disk in a side file before the caller changes
 * anything. Commit then flushes the tables and deletes the side file, or Restore writes the old
 * bytes back and deletes it. A side file that is still there later marks an unfinished change,
 * which RestoreInterruptedChange undoes.
 */
#include "core/table_undo.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/dbf_layout.h"
#include "engine/dbf_os.h"
#include "framework/data/utf8_path.h"

namespace core {

namespace L = dbf_layout;

namespace {

constexpr std::string_view kMagic = "TALUNDO1";

// FNV-1a in 32 bits; the product is meant to wrap, which unsigned arithmetic defines. It detects a
// damaged or half-written side file.
std::uint32_t Fnv1a(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
  return hash;
}

void PutU32(std::string& out, std::uint32_t v) {
  unsigned char b[4];
  L::PutU32(b, v);
  out.append(reinterpret_cast<const char*>(b), sizeof b);
}

void PutU64(std::string& out, std::uint64_t v) {
  unsigned char b[8];
  L::PutU64(b, v);
  out.append(reinterpret_cast<const char*>(b), sizeof b);
}

// Reads the side file's parts in order; every Take fails (false) once the
// bytes run out.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool TakeU32(std::uint32_t& v) {
    return Take(4, [&](const unsigned char* p) { v = L::GetU32(p); });
  }
  bool TakeU64(std::uint64_t& v) {
    return Take(8, [&](const unsigned char* p) { v = L::GetU64(p); });
  }
  bool TakeBytes(std::size_t n, std::string& out) {
    return Take(n, [&](const unsigned char* p) { out.assign(reinterpret_cast<const char*>(p), n); });
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  template <class Use>
  bool Take(std::size_t n, Use use) {
    // Compares with what is left instead of adding n to at_, so a huge length cannot overflow.
    // With 10 bytes and at_ at 6, Take(5) fails and at_ stays 6.
    if (bytes_.size() - at_ < n) return false;
    use(reinterpret_cast<const unsigned char*>(bytes_.data() + at_));
    at_ += n;
    return true;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
};

// An open file of the OS layer, closed when the object goes.
class OsFile {
 public:
  OsFile(const std::string& path, bool create) : path_(path) {
    const DbfOpenMode mode{.writable = true, .shared = true};
    const int rc = create ? DbfOs::Current().Create(path, mode, file_) : DbfOs::Current().Open(path, mode, file_);
    if (rc != 0) throw DbfOsError(create ? DbfOsOp::Create : DbfOsOp::Open, rc, path);
  }
  ~OsFile() {
    // Reached with an open file when Close was not called or an exception is under way; the result
    // is dropped because a destructor must not throw.
    if (file_) file_->Close();
  }
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  std::uint64_t Size() {
    std::uint64_t size = 0;
    Check(DbfOsOp::Size, file_->Size(size));
    return size;
  }
  std::string Read(std::uint64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    std::size_t done = 0;
    Check(DbfOsOp::Read, file_->Read(offset, bytes.data(), length, done));
    // A short read counts as a failure even when the layer reports none; otherwise zero bytes
    // would be noted as old contents.
    if (done != length) throw DbfOsError(DbfOsOp::Read, 0, path_);
    return bytes;
  }
  void Write(std::uint64_t offset, std::string_view bytes) {
    std::size_t done = 0;
    Check(DbfOsOp::Write, file_->Write(offset, bytes.data(), bytes.size(), done));
    if (done != bytes.size()) throw DbfOsError(DbfOsOp::Write, 0, path_);
  }
  void Truncate(std::uint64_t size) { Check(DbfOsOp::Truncate, file_->Truncate(size)); }
  void Flush() { Check(DbfOsOp::Flush, file_->Flush()); }
  // Closes now, so that a failure is reported.
  void Close() {
    const int rc = file_->Close();
    // Let go before the result is checked, so the destructor does not close the file a second
    // time.
    file_.reset();
    Check(DbfOsOp::Close, rc);
  }

 private:
  void Check(DbfOsOp op, int rc) const {
    if (rc != 0) throw DbfOsError(op, rc, path_);
  }

  std::string path_;
  std::unique_ptr<DbfOsFile> file_;
};

void RemoveFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(data::Utf8Path(path), error);
  // A file that is already gone sets no error and counts as removed.
  if (error) throw std::runtime_error("не удалось удалить файл " + path + ": " + error.message());
}

}  // namespace

TableUndo::TableUndo(std::string dir, const std::vector<TouchedTable>& tables) : dir_(std::move(dir)) {
  for (const TouchedTable& touched : tables) {
    Table& table = tables_.emplace_back();
    table.fileName = touched.fileName;
    OsFile file(Path(touched.fileName), false);
    table.size = file.Size();
    const std::string header = file.Read(0, L::kHeaderSize);
    const auto* h = reinterpret_cast<const unsigned char*>(header.data());
    const std::uint64_t headerLength = L::GetU16(h + L::kOffHeaderLength);
    const std::uint64_t recordLength = L::GetU16(h + L::kOffRecordLength);
    // Counted from the file's size, not from the header's own record count. With a header of 97
    // bytes, records of 20 and a size of 158, 61 / 20 gives 3 whole records, which end at 157.
    const std::uint64_t count =
        table.size > headerLength && recordLength > 0 ? (table.size - headerLength) / recordLength : 0;
    const std::uint64_t dataEnd = std::max<std::uint64_t>(headerLength + count * recordLength, L::kHeaderSize);
    table.regions.push_back({0, header});
    // The bytes behind the last whole record are noted because an appended record overwrites them.
    if (table.size > dataEnd) table.regions.push_back({dataEnd, file.Read(dataEnd, table.size - dataEnd)});
    // Records next to each other are noted as one region.
    std::vector<std::int32_t> records;
    for (std::int32_t n : touched.records)
      if (n >= 1 && static_cast<std::uint64_t>(n) <= count) records.push_back(n);
    // The run search below needs ascending numbers without repeats: 7, 3, 4, 4 becomes 3, 4, 7 and
    // gives the regions 3–4 and 7.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (std::size_t i = 0; i < records.size();) {
      const std::int32_t first = records[i];
      std::size_t j = i + 1;
      while (j < records.size() && records[j] == records[j - 1] + 1) ++j;
      const std::int32_t last = records[j - 1];
      i = j;
      // Records are numbered from 1. With a header of 97 and records of 20, the run 3–4 starts at
      // 97 + 2 * 20 = 137 and is 40 bytes long.
      const std::uint64_t at = headerLength + static_cast<std::uint64_t>(first - 1) * recordLength;
      table.regions.push_back({at, file.Read(at, static_cast<std::size_t>(last - first + 1) * recordLength)});
    }
  }
  const std::string path = Path(kUndoFile);
  try {
    OsFile file(path, true);
    file.Write(0, Serialized());
    // The caller may change the tables as soon as the constructor returns, so the old bytes must
    // be on disk by then.
    file.Flush();
    file.Close();
  } catch (...) {
    std::error_code ignored;
    // A partial side file must not pass for an unfinished change. The file is already closed here,
    // and a failed removal does not hide the first error.
    std::filesystem::remove(data::Utf8Path(path), ignored);
    throw;
  }
}

std::string TableUndo::Path(const std::string& fileName) const {
  return data::PathText(data::Utf8Path(dir_) / fileName);
}

// Each name and each region's bytes follow their own length, so Parse needs no separators. Parse
// reads the fields in this same order; change the two together.
std::string TableUndo::Serialized() const {
  std::string out(kMagic);
  PutU32(out, static_cast<std::uint32_t>(tables_.size()));
  for (const Table& table : tables_) {
    PutU32(out, static_cast<std::uint32_t>(table.fileName.size()));
    out += table.fileName;
    PutU64(out, table.size);
    PutU32(out, static_cast<std::uint32_t>(table.regions.size()));
    for (const Region& region : table.regions) {
      PutU64(out, region.offset);
      PutU32(out, static_cast<std::uint32_t>(region.bytes.size()));
      out += region.bytes;
    }
  }
  // The hash is computed before PutU32 appends to out, so it covers everything in front of itself.
  PutU32(out, Fnv1a(out));
  return out;
}

// After false tables_ may hold only some of the tables and must not be used.
bool TableUndo::Parse(const std::string& bytes) {
  if (bytes.size() < kMagic.size() + 4 || !bytes.starts_with(kMagic)) return false;
  const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - 4);
  std::uint32_t hash = 0;
  Reader tail(std::string_view(bytes).substr(body.size()));
  // The hash is checked before any count or length from the file is relied on.
  if (!tail.TakeU32(hash) || hash != Fnv1a(body)) return false;
  Reader in(body.substr(kMagic.size()));
  std::uint32_t tableCount = 0;
  if (!in.TakeU32(tableCount)) return false;
  tables_.clear();
  for (std::uint32_t t = 0; t < tableCount; ++t) {
    Table table;
    std::uint32_t nameLength = 0, regionCount = 0;
    if (!in.TakeU32(nameLength) || !in.TakeBytes(nameLength, table.fileName) || !in.TakeU64(table.size) ||
        !in.TakeU32(regionCount))
      return false;
    for (std::uint32_t r = 0; r < regionCount; ++r) {
      Region region;
      std::uint32_t length = 0;
      if (!in.TakeU64(region.offset) || !in.TakeU32(length) || !in.TakeBytes(length, region.bytes)) return false;
      table.regions.push_back(std::move(region));
    }
    tables_.push_back(std::move(table));
  }
  // Bytes left over also make the file unusable.
  return in.AtEnd();
}

// Writes fixed bytes at fixed offsets, so running it again after an interruption gives the same
// result.
void TableUndo::PutBack() const {
  for (const Table& table : tables_) {
    OsFile file(Path(table.fileName), false);
    for (const Region& region : table.regions) file.Write(region.offset, region.bytes);
    // Follows the writes and brings the table to its old length, dropping appended records.
    file.Truncate(table.size);
    file.Flush();
    file.Close();
  }
}

bool TableUndo::FitsTables() const {
  for (const Table& table : tables_) {
    if (table.regions.empty() || table.regions[0].offset != 0 || table.regions[0].bytes.size() != L::kHeaderSize)
      return false;
    OsFile file(Path(table.fileName), false);
    const std::string header = file.Read(0, L::kHeaderSize);
    // A DBF header holds its own length and the record length side by side, two bytes each. The
    // rest, such as the record count, may differ because of the change itself.
    const auto layout = [](const std::string& h) { return h.substr(L::kOffHeaderLength, 4); };
    // A table that has grown is expected after an append; one shorter than noted is not the table
    // as the change left it.
    if (file.Size() < table.size || layout(header) != layout(table.regions[0].bytes)) return false;
  }
  return true;
}

void TableUndo::RemoveSideFile() const { RemoveFile(Path(kUndoFile)); }

void TableUndo::Commit() {
  for (const Table& table : tables_) {
    OsFile file(Path(table.fileName), false);
    // The tables must reach the disk before the side file goes, or a power failure could leave
    // neither the new state nor the means to undo it.
    file.Flush();
    file.Close();
  }
  RemoveSideFile();
}

// If PutBack throws, the side file stays, and the undo can be tried again.
void TableUndo::Restore() {
  PutBack();
  RemoveSideFile();
}

// True means that the tables were put back; false, that there was no side file or an unusable one,
// which is deleted.
bool RestoreInterruptedChange(const std::string& dir) {
  TableUndo undo(dir);
  const std::string path = undo.Path(kUndoFile);
  if (!DbfOs::Current().Exists(path)) return false;
  std::string bytes;
  {
    // The block closes the file before RemoveSideFile; Windows may refuse to delete an open file.
    OsFile file(path, false);
    bytes = file.Read(0, file.Size());
  }
  // Every table is checked before the first is written, so a misfit in one leaves all untouched. A
  // table that cannot be opened throws, and the side file stays.
  const bool usable = undo.Parse(bytes) && undo.FitsTables();
  if (usable) undo.PutBack();
  undo.RemoveSideFile();
  return usable;
}

}  // namespace core
