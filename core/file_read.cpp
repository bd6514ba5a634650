/*
 * Reads files through the engine's system layer, turning its error codes into FileError. InputFile
 * keeps the offset, so successive reads continue where the last one ended; ReadWholeFile and
 * LineReader both build on it. A LineReader therefore shares its file's position, and other reads
 * from that file would take bytes out of its lines.
 */
#include "core/file_read.h"

#include <cerrno>

#include "framework/data/utf8_path.h"

namespace core {
namespace {

constexpr std::size_t kPiece = 64 * 1024;  // bytes read at once by LineReader

// The cause of a refused open: for what is no regular file, what it is.
std::string OpenCause(const std::filesystem::path& path, int error) {
  // Only the not-regular code needs a second look at the path. The error-code form of status keeps
  // a failed look from throwing; the answer is then the special-file text.
  if (error != kDbfNotRegular) return CauseText(error);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);  // looks, never opens
  return KindText(std::filesystem::is_directory(status) ? DbfFileKind::Directory : DbfFileKind::Special);
}

}  // namespace

InputFile::InputFile(std::filesystem::path path) : path_(std::move(path)) {
  if (const int rc = DbfOs::Current().Open(data::PathText(path_), DbfOpenMode{.writable = false, .shared = true}, file_))
    throw ReadFailure(path_, OpenCause(path_, rc));
  if (const int rc = file_->Size(size_)) throw ReadFailure(path_, CauseText(rc));
}

std::size_t InputFile::Read(char* buffer, std::size_t length) {
  std::size_t done = 0;
  if (const int rc = file_->Read(offset_, buffer, length, done)) throw ReadFailure(path_, CauseText(rc));
  offset_ += done;
  return done;
}

std::string ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
  InputFile file(path);
  if (file.Size() > limit) throw ReadFailure(path, TooLargeText(limit));
  // The size is a hint: a file that grows meanwhile is read up to the limit.
  std::string bytes(static_cast<std::size_t>(file.Size()) + 1, '\0');
  std::size_t have = 0;
  while (true) {
    // The buffer starts one byte larger than the file, so a file of unchanged size meets its end
    // without growing it. With limit 100 and size 10 it grows 11, 22, 44, 88, 101; filling 101
    // proves the file too long.
    if (have == bytes.size()) {
      if (bytes.size() > limit) throw ReadFailure(path, TooLargeText(limit));
      bytes.resize(std::min<std::uint64_t>(bytes.size() * 2, limit + 1));
    }
    const std::size_t n = file.Read(bytes.data() + have, bytes.size() - have);
    if (n == 0) break;
    have += n;
  }
  if (have > limit) throw ReadFailure(path, TooLargeText(limit));
  bytes.resize(have);
  return bytes;
}

// Called only when the buffer is used up, as it overwrites it. False means the end of the file.
bool LineReader::Fill() {
  buffer_.resize(kPiece);
  buffer_.resize(file_.Read(buffer_.data(), kPiece));
  pos_ = 0;
  return !buffer_.empty();
}

std::optional<LineReader::Line> LineReader::Next() {
  Line line;
  bool started = false;
  while (true) {
    if (pos_ == buffer_.size() && !Fill()) {
      if (!started) return std::nullopt;
      return line;
    }
    // The flag survives a refill: for pieces "a\r" and "\nb" the first call returns "a", the next
    // drops the LF and returns "b".
    if (skipLf_) {
      skipLf_ = false;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    // Set only after a paired LF is dropped, so a file ending in CR LF yields no extra empty line.
    started = true;
    const std::size_t end = buffer_.find_first_of("\r\n", pos_);
    const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
    // With maxLine 5, "abcdefgh" keeps "abcde" and sets tooLong; exactly five bytes do not. The
    // surplus is still skipped up to the line end.
    const std::size_t room = maxLine_ - std::min(line.text.size(), maxLine_);
    line.text.append(buffer_, pos_, std::min(stop - pos_, room));
    if (stop - pos_ > room) line.tooLong = true;
    pos_ = stop;
    if (end == std::string::npos) continue;
    skipLf_ = buffer_[end] == '\r';
    pos_ = end + 1;
    return line;
  }
}

}  // namespace core
