// The table reader on a table file of any bytes: the input is the content of
// a table file (served from memory through the engine's OS layer), which is
// opened read-only through the file layer and through the dataset; the
// records are walked forwards and backwards and every field read through
// each typed path. A damaged table may fail to open or to give a value only
// with the engine's or the data layer's error. A walk stops after
// kWalkLimit records: the records of one table all take the same paths, and
// a table of one-byte records would otherwise cost thousands of reads a run.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/dbf_dataset.h"
#include "engine/dbf_errors.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"
#include "framework/data/errors.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_os.h"

namespace {

constexpr int kWalkLimit = 256;

// Records the file layer shows, read field by field.
void WalkFileLayer(const std::string& path, const std::string& key) {
  DBF_dBaseFld table(path, true, false, key);
  fuzz::Require(table.RecordCount() >= 0, "the record count is not negative");
  int walked = 0;
  for (table.GoRecord(kGoFirst); !table.IsEOF() && !table.IsBOF() && walked++ < kWalkLimit; table.GoRecord(kGoNext)) {
    for (int n = 1; n <= table.FieldCount(); ++n) {
      (void)table.RawView(n);
      (void)table.GetRaw(n);
      (void)table.GetLogical(n);
      (void)table.GetDate(n);
      try {
        (void)table.GetString(n);
        (void)table.GetNumber(n);
      } catch (const EDbfError&) {
        // A damaged number, or a field of another kind.
      }
    }
  }
  walked = 0;
  for (table.GoRecord(kGoLast); !table.IsBOF() && !table.IsEOF() && walked++ < kWalkLimit; table.GoRecord(kGoPrior))
    (void)table.IsDeleted();
}

void ReadFields(TDbfDataSet& ds) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const data::Field& f = ds.GetField(i);
    try {
      (void)f.IsNull();
      (void)f.GetValue();
      (void)f.AsString();
      switch (f.DataType()) {
        case data::FieldType::Boolean: (void)f.AsBoolean(); break;
        case data::FieldType::Date: (void)f.AsDate(); break;
        case data::FieldType::DateTime: (void)f.AsDateTime(); break;
        case data::FieldType::String: break;
        default: (void)f.AsFloat(); (void)f.AsLargeInt(); break;
      }
    } catch (const data::DatabaseError&) {
      // A value the field's type cannot hold.
    } catch (const EDbfError&) {
    }
  }
  (void)ds.RecordImage();
}

// The dataset as the program opens its tables (deleted records hidden),
// walked both ways and by record number.
void WalkDataSet(const std::string& folder, const std::string& key) {
  TDbfDataSet ds;
  ds.SetDatabaseName(folder);
  ds.SetTableName("t.dbf");
  ds.SetReadOnly(true);
  ds.SetExactCount(true);
  ds.SetTranslateASCII(false);
  if (!key.empty()) ds.SetEncryptionKey(key);
  ds.Open();
  const std::int64_t count = ds.RecordCount();
  std::int64_t visited = 0;
  for (ds.First(); !ds.Eof() && visited < kWalkLimit; ds.Next()) {
    ReadFields(ds);
    ++visited;
  }
  fuzz::Require(visited == std::min<std::int64_t>(count, kWalkLimit),
                "the exact count is the number of records a walk visits");
  int back = 0;
  for (ds.Last(); !ds.Bof() && back++ < kWalkLimit; ds.Prior()) (void)ds.GetBookmark();
  if (count > 0) {
    ds.SetRecNo(count);
    ReadFields(ds);
  }
  ds.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The dataset looks for the file on the disk before it opens it through
  // the OS layer: an empty file stands there, its content comes from memory.
  static const std::string path = [] {
    const std::string p = fuzz::ScratchFile("t.dbf");
    fuzz::WriteFile(p, "");
    return p;
  }();
  static fuzz::MemoryOs os;
  const std::string folder = path.substr(0, path.rfind('/'));
  os.SetFile(path, std::string(fuzz::Bytes(data, size)));
  // A table that says it is encrypted is read with a key, so that the
  // decoding is reached too (a wrong key is one of the documented errors).
  const std::string key = size > dbf_layout::kOffEncrypted && data[dbf_layout::kOffEncrypted] ? "key" : "";
  try {
    WalkFileLayer(path, key);
  } catch (const EDbfError&) {
  }
  try {
    WalkDataSet(folder, key);
  } catch (const EDbfError&) {
  } catch (const data::DatabaseError&) {
  }
  return 0;
}
