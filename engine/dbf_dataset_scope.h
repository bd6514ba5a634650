// Pointing the engine's current record buffer at a dataset record buffer for
// the length of one operation, and back at the one it used before (scopes
// nest: a record-filter event reads fields while the engine reads a record).
#pragma once

#include <vector>

#include "engine/dbf_table.h"

class DbfBufferScope {
 public:
  // REQUIRES: image holds at least the table's record length + 1 bytes.
  DbfBufferScope(DBF_dBaseDBF& table, const std::vector<char>& image)
      : table_(table), previous_(table.UsesOutsideBuffer() ? table.RecordBuffer() : nullptr) {
    // The engine writes through the pointer only in operations that change the
    // record; reads leave a const image untouched.
    table_.SetRecordBuffer(reinterpret_cast<unsigned char*>(const_cast<char*>(image.data())));
  }
  ~DbfBufferScope() { table_.SetRecordBuffer(previous_); }
  DbfBufferScope(const DbfBufferScope&) = delete;
  DbfBufferScope& operator=(const DbfBufferScope&) = delete;

 private:
  DBF_dBaseDBF& table_;
  unsigned char* previous_;  // nullptr: the engine's own buffer
};
