// An in-memory table on the dataset framework.
//
// Rows live in a vector in insertion order (Insert places a row before the
// current one, Append at the end); nothing is stored on disk, and sorting is
// left to the grid that shows the table. Fields are defined in code before
// opening. Each row carries an id that never changes while the table is
// open; its decimal text is the row's bookmark. RecNo counts the rows that
// pass OnFilterRecord (1-based); RecordCount is the number of such rows.
// Filter texts are not understood (filtering is through OnFilterRecord).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/dataset.h"

namespace data {

class MemTable : public DataSet {
 public:
  MemTable() = default;
  ~MemTable() override;

  // Defines a column. REQUIRES: closed ("Cannot perform this operation on
  // an open dataset"); a new name ("Duplicate field name '%s'").
  void AddFieldDef(std::string name, FieldType type, int size = 0, bool required = false);
  // Opens the table empty when it was closed (the definitions stay).
  void CreateTable() { Open(); }
  // Removes every row; the table stays open (or closed) as it was.
  void EmptyTable();

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalInitFieldDefs() override {}
  bool IsCursorOpen() const override { return open_; }
  GetResult GetRecord(RecordBuffer& buffer, GetMode mode, bool doCheck) override;
  void InternalFirst() override { pos_ = -1; }
  void InternalLast() override { pos_ = static_cast<int64_t>(rows_.size()); }
  void InternalSetToRecord(const RecordBuffer& buffer) override;
  void InternalGotoBookmark(const Bookmark& bookmark) override;
  void InternalSetRecNo(int64_t n) override;
  int64_t GetRecordCount() override;
  int64_t GetRecNo(const RecordBuffer& buffer) override;
  void InternalInitRecord(RecordBuffer& buffer) override;
  void InternalInsert(bool append) override;
  void InternalPost(RecordBuffer& active) override;
  void InternalDelete() override;
  bool GetFieldData(const Field& field, const RecordBuffer& buffer, Value& out) const override;
  void SetFieldData(const Field& field, RecordBuffer& buffer, const Value& value) override;

 private:
  struct Row {
    int64_t id;
    std::vector<Value> values;  // one per field definition
  };

  int64_t IndexOfId(int64_t id) const;  // -1 when no row has that id
  void Load(int64_t index, RecordBuffer& buffer) const;

  std::vector<Row> rows_;
  int64_t pos_ = -1;  // cursor: a row index, -1 before the first, size() after the last
  int64_t nextId_ = 1;
  int64_t insertBeforeId_ = 0;  // where a pending Insert goes; 0 appends
  bool open_ = false;
};

}  // namespace data
