// An operating-system layer for the fuzz targets that serves files from
// memory, so that an input reaches the table reader without a disk write.
//
// Files are set by name; a file opens for reading and writing alike but
// refuses every write (EROFS), so the reader works on the input as it came.
// Locks are granted at once (one process, no other handle). Every other
// path is passed to the native layer, so files a target writes itself (and
// the existence checks above the OS seam) behave as usual.
#pragma once

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/dbf_os.h"

namespace fuzz {

class MemoryOs : public DbfOs {
 public:
  // Installs itself as the engine's OS layer for as long as it lives.
  MemoryOs() : previous_(DbfOs::Install(this)) {}
  ~MemoryOs() override { DbfOs::Install(previous_); }
  MemoryOs(const MemoryOs&) = delete;
  MemoryOs& operator=(const MemoryOs&) = delete;

  // The bytes the file at path reads as from now on.
  void SetFile(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }

  int Open(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override {
    const auto it = files_.find(path);
    if (it == files_.end()) return Native().Open(path, mode, out);
    out = std::make_unique<File>(it->second);
    return 0;
  }
  int Create(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override {
    return files_.count(path) ? EROFS : Native().Create(path, mode, out);
  }
  int CreateNew(const std::string& path, std::unique_ptr<DbfOsFile>& out) override {
    return files_.count(path) ? EEXIST : Native().CreateNew(path, out);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return files_.count(from) || files_.count(to) ? EROFS : Native().Rename(from, to);
  }
  int Replace(const std::string& from, const std::string& to) override {
    return files_.count(from) || files_.count(to) ? EROFS : Native().Replace(from, to);
  }
  DbfFileKind Kind(const std::string& path) override {
    return files_.count(path) ? DbfFileKind::Regular : Native().Kind(path);
  }
  bool Exists(const std::string& path) override { return files_.count(path) || Native().Exists(path); }
  std::string CurrentDirectory() override { return Native().CurrentDirectory(); }

 private:
  class File : public DbfOsFile {
   public:
    explicit File(const std::string& bytes) : bytes_(bytes) {}
    int Read(std::uint64_t offset, void* buffer, std::size_t length, std::size_t& done) override {
      done = offset >= bytes_.size() ? 0 : std::min<std::uint64_t>(length, bytes_.size() - offset);
      if (done > 0) std::memcpy(buffer, bytes_.data() + offset, done);
      return 0;
    }
    int Write(std::uint64_t, const void*, std::size_t, std::size_t& done) override {
      done = 0;
      return EROFS;
    }
    int Size(std::uint64_t& size) override {
      size = bytes_.size();
      return 0;
    }
    int Flush() override { return 0; }
    int Truncate(std::uint64_t) override { return EROFS; }
    int Lock(std::uint64_t, std::uint64_t) override { return 0; }
    int Unlock(std::uint64_t, std::uint64_t) override { return 0; }
    int Close() override { return 0; }

   private:
    const std::string& bytes_;
  };

  DbfOs* previous_;
  std::map<std::string, std::string> files_;
};

}  // namespace fuzz
