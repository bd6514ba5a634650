// The active record buffer an adapter fills and the framework keeps.
//
// The framework holds one buffer for the current record and scratch buffers
// for reads that may fail (Next at the end) or must not disturb the current
// record (Lookup, filter tests). What goes into `image` and `values` is the
// adapter's business; `recNo` and `bookmark` are read by the framework's
// default GetRecNo and by GetBookmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/value.h"

namespace data {

// Opaque bookmark text of a record; empty means "no bookmark".
using Bookmark = std::string;

struct RecordBuffer {
  std::vector<char> image;    // e.g. the record as stored in a table file
  std::vector<Value> values;  // e.g. typed values of an in-memory row
  int64_t recNo = 0;          // adapter's record number; 0 when none
  Bookmark bookmark;          // identifies the record for GotoBookmark
};

}  // namespace data
