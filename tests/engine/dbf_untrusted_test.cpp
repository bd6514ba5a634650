// Table files are untrusted input: a table whose header and descriptors
// carry random damage either fails to open with an engine error or opens and
// reads every field of every record without leaving its buffers.
#include <gtest/gtest.h>

#include <random>

#include "engine/dbf_table.h"
#include "tests/engine/dbf_table_fixture.h"

namespace {

const std::vector<dbf_layout::FieldSpec> kFields = {{"NAME", 'C', 12}, {"QTY", 'N', 6, 2}, {"BORN", 'D', 8},
                                                    {"OK", 'L', 1},    {"I", 'I', 4},      {"Y", 'Y', 8},
                                                    {"T", 'T', 8},     {"B", 'B', 8}};

// Reads every field of every record through every typed path that does not
// need a particular type.
void ReadEverything(DBF_dBaseFld& t) {
  for (t.GoRecord(kGoFirst); !t.IsEOF() && !t.IsBOF(); t.GoRecord(kGoNext)) {
    for (int n = 1; n <= t.FieldCount(); ++n) {
      (void)t.RawView(n);
      (void)t.GetRaw(n);
      (void)t.GetLogical(n);
      (void)t.GetDate(n);
      try {
        (void)t.GetString(n);
        (void)t.GetNumber(n);
      } catch (const EDbfError&) {
        // Damaged numbers are reported, not misread.
      }
    }
  }
}

TEST(DbfUntrusted, RandomlyDamagedHeadersFailCleanlyOrReadInBounds) {
  testsupport::TempFolder dir;
  std::vector<std::string> records;
  for (int i = 0; i < 5; ++i)
    records.push_back(DbfRecord(kFields, {"name" + std::to_string(i), "  1.50", "20200101", "T"}));
  std::string path = WriteDbfTable(dir.File("seed.dbf"), 0x30, kFields, records);
  const std::string pristine = testsupport::ReadBytes(path);
  const std::size_t damageable = 32 + kFields.size() * 32 + 1;

  std::mt19937 rng(20240709);
  int opened = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = pristine;
    const int hits = 1 + static_cast<int>(rng() % 4);
    for (int h = 0; h < hits; ++h) bytes[rng() % damageable] = static_cast<char>(rng() & 0xFF);
    if (rng() % 8 == 0) bytes.resize(rng() % bytes.size());
    testsupport::WriteBytes(path, bytes);
    try {
      DBF_dBaseFld t(path, true, false);
      ++opened;
      ReadEverything(t);
    } catch (const EDbfError&) {
      // The documented failure of a damaged table.
    }
  }
  EXPECT_GT(opened, 0);
}

}  // namespace
