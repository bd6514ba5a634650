// The lines of `dbftool list`: one per record, as JSON or as CSV.
//
//   JSON: {"recno": N, "deleted": false, "values": {"NAME": value, ...}}
//         the dataset's fields as ValueJson writes them, or with raw every
//         table field's bytes (blanks kept, memo fields too) decoded from 1251;
//   CSV:  a header row of the names, then one row per record of the texts
//         (ValueText, or the raw bytes), CR LF after each (see csv.h).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/dbf_dataset.h"

namespace dbftool {

enum class ListForm { Json, Csv };

class RecordLines {
 public:
  // REQUIRES: ds is open and outlives this object.
  RecordLines(TDbfDataSet& ds, ListForm form, bool raw);

  // The line before the records: the CSV header row; nothing for JSON.
  void AppendHeader(std::string& out) const;
  // The current record's line, its line end included.
  void AppendRecord(std::string& out);

 private:
  struct Column {
    std::string name{};                   // UTF-8
    std::string key{};                    // JSON: "\"NAME\": ", after the first column ", \"NAME\": "
    std::string keyNull{};                // JSON: key and null
    const data::Field* field{};           // the dataset's field (not raw)
    std::optional<DbfTextSpan> stored{};  // its text in the record image, when it is read there
    std::size_t offset = 0;               // raw: the field's bytes in the record image
    std::size_t width = 0;
  };

  void AppendJson(std::string& out);
  void AppendCsv(std::string& out);

  TDbfDataSet& ds_;
  ListForm form_;
  bool raw_;
  std::vector<Column> columns_;
  std::string text_;  // scratch: one value's text
};

// The header line and the line of every visible record, First to Eof,
// written to out in blocks of whole lines (see block_writer.h). When reading
// a record fails, the lines of the records before it are written and the
// error is thrown on.
void WriteRecordLines(TDbfDataSet& ds, ListForm form, bool raw, std::ostream& out);

}  // namespace dbftool
