// The undo record of a change of several table files that must either
// complete or leave the files as they were.
//
// Before the first byte of the change is written, TableUndo notes in a side
// file of the program folder (kUndoFile) everything the change may
// overwrite: for each table its size, its 32 header bytes, the bytes after
// its last whole record (the end-of-file mark) and the records named in
// advance. A change of these tables only rewrites those records, appends and
// rewrites the header, so putting the noted bytes back and cutting the file
// to its noted size gives it back byte for byte. The side file is forced to
// the disk before the change begins and removed once the changed tables are
// on the disk; a change that fails is put back at once, and one whose writer
// died (or whose putting back failed) is put back by RestoreInterruptedChange
// at the next start of any copy, or before the next change.
//
// Side file (integers little-endian):
//   8 bytes "TALUNDO1" | u32 table count | per table: u32 name length, the
//   name (within the program folder), u64 size, u32 region count, per region:
//   u64 offset, u32 length, the bytes | u32 FNV-1a hash of everything before.
// A side file that is cut short or whose hash differs was being written
// when its writer died: no table had been touched yet, and it is removed. So
// is one that does not fit the tables as they are (one shorter than noted, or
// of another layout: tables put back from a copy since), which are left alone.
//
// Every caller holds the allocation lock (allocation_lock.h) from before
// TableUndo is made (and before RestoreInterruptedChange) until after
// Commit or Restore, so no other copy writes the tables meanwhile. Every
// file access goes through the engine's OS layer; failures are the engine's
// EDbfError naming the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

inline constexpr const char* kUndoFile = "reestr_undo.dat";

// A table the change writes, and the records it rewrites in place (1-based
// numbers; appended records need not be named).
struct TouchedTable {
  std::string fileName;
  std::vector<std::int32_t> records = {};
};

class TableUndo {
 public:
  // Notes the bytes of tables (of folder dir) and writes the side file,
  // forced to the disk. Throws EDbfError, then no table was written and no
  // side file is left behind.
  TableUndo(std::string dir, const std::vector<TouchedTable>& tables);
  TableUndo(const TableUndo&) = delete;
  TableUndo& operator=(const TableUndo&) = delete;

  // The change is complete: forces the tables to the disk and removes the
  // side file. Throws EDbfError when it cannot; the change may then be put
  // back with Restore.
  void Commit();
  // Puts every noted byte back, cuts each table to its noted size and
  // removes the side file. Throws EDbfError when it cannot; the side file
  // then stays for RestoreInterruptedChange.
  void Restore();

 private:
  struct Region {
    std::uint64_t offset = 0;
    std::string bytes;
  };
  struct Table {
    std::string fileName;
    std::uint64_t size = 0;
    std::vector<Region> regions;
  };

  friend bool RestoreInterruptedChange(const std::string& dir);
  explicit TableUndo(std::string dir) : dir_(std::move(dir)) {}
  std::string Path(const std::string& fileName) const;
  std::string Serialized() const;
  bool Parse(const std::string& bytes);
  // Whether each table still is the one noted: as long as noted at least (a
  // change only appends), with the noted header and record lengths.
  bool FitsTables() const;
  void PutBack() const;
  void RemoveSideFile() const;

  std::string dir_;
  std::vector<Table> tables_;
};

// When folder dir holds a complete side file that fits its tables, puts them
// back as TableUndo::Restore does and returns true; any other side file is
// removed; false then, and when there is none. Throws EDbfError when the
// tables cannot be put back (the side file stays).
// REQUIRES: the allocation lock held.
bool RestoreInterruptedChange(const std::string& dir);

}  // namespace core
