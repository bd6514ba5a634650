// Small tables for the dataset tests: a fresh folder per test, tables built
// from field specs and rows of raw field texts (1251 bytes), and datasets
// opened with the application's settings.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/dbf_dataset.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"
#include "tests/engine/dbf_table_fixture.h"

namespace dataset_test {

// One record: the raw text of each field in order; deleted marks it "*".
struct Row {
  std::vector<std::string> fields;
  bool deleted = false;
};

using testsupport::TempFolder;

// Writes an empty dBase III table and appends the rows through the file layer.
inline void MakeTable(const std::string& path, const std::vector<dbf_layout::FieldSpec>& fields,
                      const std::vector<Row>& rows = {}) {
  testsupport::WriteBytes(path, dbf_layout::BuildTableImage(dbf_layout::kVersionDb3, fields));
  DBF_dBaseFld table(path, true, true);
  for (const Row& row : rows) {
    table.BlankRecord();
    for (std::size_t i = 0; i < row.fields.size(); ++i) table.PutRaw(static_cast<int>(i) + 1, row.fields[i]);
    table.AppendRecord();
    if (row.deleted) table.DeleteRecord();
  }
}

// The raw bytes of field n of record recNo, read back through the file layer.
inline std::string RawField(const std::string& path, std::int32_t recNo, int n) {
  DBF_dBaseFld table(path, true, false);
  table.GoRecord(recNo);
  return table.GetRaw(n);
}

// A dataset with the application's settings (shared, exact count, deleted
// hidden, no OEM translation), not yet open.
inline std::unique_ptr<TDbfDataSet> MakeDataSet(const TempFolder& folder, const std::string& table) {
  auto ds = std::make_unique<TDbfDataSet>();
  ds->SetDatabaseName(folder.Path().string());
  ds->SetTableName(table);
  ds->SetExactCount(true);
  ds->SetTranslateASCII(false);
  return ds;
}

// MakeDataSet, opened and moved to record recNo.
inline std::unique_ptr<TDbfDataSet> OpenAt(const TempFolder& folder, const std::string& table, std::int64_t recNo) {
  auto ds = MakeDataSet(folder, table);
  ds->Open();
  ds->SetRecNo(recNo);
  return ds;
}

// The record numbers the dataset shows from First to Eof.
inline std::vector<std::int64_t> VisibleRecNos(TDbfDataSet& ds) {
  std::vector<std::int64_t> out;
  for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.RecNo());
  return out;
}

// The message of the exception f throws, or "no error".
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace dataset_test
