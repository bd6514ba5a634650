// A writer killed at random moments: a child process appends and edits
// records of one table in a loop until it is killed with SIGKILL, a seeded
// random time after it started. After every kill the table opens, its record
// count is the one its size gives, every record is whole and in its place,
// and the next append lands right after the last record.
//
// The engine writes a record with one system call, so a kill cannot leave
// parts of two writes in a record, with one exception the system makes: it
// copies a write page by page and ends it early, between two pages, when
// the writer is killed. An edit of a record that spans a page boundary can
// so reach the disk up to the boundary only (an append cut so is ignored by
// the count, which counts whole records). Such a record is counted apart;
// any other torn record fails the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/engine/dbf_versioned_table.h"
#include "tests/support/processes.h"

namespace {

constexpr unsigned kSeed = 20240611;
constexpr int kTrials = 30;                   // per stress factor
constexpr int kTrialsPerTable = 60;           // then a new table, so that a long run does not check ever more records
constexpr int kLongestRunMicros = 8000;       // a writer lives at most this long after its first write
constexpr std::int32_t kMaxVersion = 100000;  // above the edits of any record in a run

// The writer: appends record n + 1 with version 1 or raises the version of
// a random record, forever, telling began after each write.
void WriteUntilKilled(const dataset_test::TempFolder& folder, unsigned seed, const std::function<void()>& began) {
  auto ds = dataset_test::MakeDataSet(folder, "t.dbf");
  ds->Open();
  std::int32_t count = 0;
  {
    const DBF_dBaseFld table(folder.File("t.dbf"), true, false);
    count = table.RecordCount();
  }
  std::mt19937 rng(seed);
  for (;;) {
    if (count == 0 || rng() % 3 == 0) {
      ds->Append();
      versioned::Fill(*ds, {0, count + 1}, 1);
      ds->Post();
      if (ds->RecNo() != ++count) ::_exit(3);
    } else {
      ds->SetRecNo(1 + static_cast<std::int32_t>(rng() % static_cast<unsigned>(count)));
      ds->Edit();
      versioned::Fill(*ds, {0, static_cast<std::int32_t>(ds->RecNo())}, versioned::VersionOf(*ds) + 1);
      ds->Post();
    }
    began();
  }
}

struct Figures {
  int trials = 0;
  int opened = 0;
  int torn = 0;                              // records not whole, other than below
  int cut = 0;                               // records found cut at a page boundary, each counted once
  std::set<std::int32_t> cutAtPageBoundary;  // of the current table
  std::int64_t records = 0;
};

// Whether record n is the next version of itself up to a page boundary
// inside it and the version before after it.
bool CutAtPageBoundary(const DBF_dBaseFld& table, std::int32_t n) {
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  const std::uint64_t start = table.RecordPosition(n);
  const std::uint64_t boundary = (start / page + 1) * page;
  const auto length = static_cast<std::size_t>(table.RecordLength());
  if (boundary >= start + length) return false;
  const std::size_t cut = boundary - start;
  const std::string_view bytes(reinterpret_cast<const char*>(table.RecordBuffer()), length);
  for (std::int32_t v = 2; v <= kMaxVersion; ++v) {
    const std::string newer = versioned::Image({0, n}, v), older = versioned::Image({0, n}, v - 1);
    if (bytes.substr(0, cut) == std::string_view(newer).substr(0, cut) &&
        bytes.substr(cut) == std::string_view(older).substr(cut))
      return true;
  }
  return false;
}

// Checks the table left by a killed writer and appends one record to it.
void CheckAndAppend(const dataset_test::TempFolder& folder, Figures& figures) {
  const std::string path = folder.File("t.dbf");
  std::int32_t count = 0;
  {
    const DBF_dBaseFld table(path, true, false);
    ++figures.opened;
    count = table.RecordCount();
    EXPECT_EQ(count, versioned::CountFromSize(path, table));
    DBF_dBaseFld walk(path, true, false);
    for (std::int32_t n = 1; n <= count; ++n) {
      walk.GoRecord(n);
      const auto r = versioned::Read(walk);
      if (!r) {
        if (CutAtPageBoundary(walk, n)) {
          if (figures.cutAtPageBoundary.insert(n).second) ++figures.cut;
        } else {
          ++figures.torn;
          ADD_FAILURE() << "record " << n << " is torn: " << walk.RawView(walk.FieldNumber("TEXT"));
        }
        continue;
      }
      EXPECT_EQ(r->key.seq, n) << "record " << n << " is not the one appended there";
      EXPECT_FALSE(r->deleted) << "record " << n;
    }
  }
  figures.records = count;

  auto ds = dataset_test::MakeDataSet(folder, "t.dbf");
  ds->Open();
  ds->Append();
  versioned::Fill(*ds, {0, count + 1}, 1);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), count + 1);
  ds->Close();
  const DBF_dBaseFld table(path, true, false);
  ASSERT_EQ(table.RecordCount(), count + 1);
  EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(table.HeaderLength()) +
                                                  static_cast<std::uintmax_t>(count + 1) * table.RecordLength() + 1)
      << "the appended record is followed by the end-of-file byte and nothing else";
  DBF_dBaseFld last(path, true, false);
  last.GoRecord(count + 1);
  const auto r = versioned::Read(last);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->key.seq, count + 1);
  EXPECT_EQ(r->version, 1);
}

TEST(DbfCrash, AWriterKilledAtRandomMomentsLeavesAWholeTable) {
  dataset_test::TempFolder folder;
  std::mt19937 rng(kSeed);
  Figures figures;
  const int trials = kTrials * versioned::StressFactor();
  for (int trial = 0; trial < trials && !HasFailure(); ++trial) {
    if (trial % kTrialsPerTable == 0) {
      versioned::MakeTable(folder.File("t.dbf"));
      figures.cutAtPageBoundary.clear();
    }
    const unsigned childSeed = rng();
    const unsigned wait = rng() % kLongestRunMicros;
    testsupport::KillWriterAfter(
        wait, [&](const std::function<void()>& began) { WriteUntilKilled(folder, childSeed, began); });
    if (HasFailure()) break;
    ++figures.trials;
    CheckAndAppend(folder, figures);
  }
  std::printf(
      "crash trials: %d, tables opened: %d, torn records: %d, edits cut at a page boundary: %d, "
      "records in the last table: %lld\n",
      figures.trials, figures.opened, figures.torn, figures.cut, static_cast<long long>(figures.records));
  EXPECT_EQ(figures.opened, figures.trials);
}

}  // namespace
