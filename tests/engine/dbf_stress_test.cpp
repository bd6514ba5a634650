// Several processes appending, editing and deleting in one table at once.
//
// Each process owns the records it appends (OWNER is its number) and edits
// and deletes only those, following a seeded plan the test can replay; all
// of them also raise the version of one shared record (record 1) under its
// record lock, retrying while another holds it. Afterwards every record is
// whole, every planned record is there once with its planned version and
// deletion mark, nothing else is, and the shared record counts every raise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/errors.h"
#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/engine/dbf_versioned_table.h"
#include "tests/support/processes.h"

namespace {

constexpr int kProcesses = 6;
constexpr int kOperations = 120;  // per process and stress factor
constexpr unsigned kSeed = 77031;

enum class OpKind { Append, Edit, Delete, RaiseShared };

struct Op {
  OpKind kind;
  std::size_t own = 0;  // Edit, Delete: index of the process's own record among those it appended
};

struct Expected {
  std::int32_t version = 1;
  bool deleted = false;
};

// The plan of process p and what it leaves: its records by SEQ (their index
// among the records it appended) and the number of raises of the shared one.
struct Plan {
  std::vector<Op> ops;
  std::vector<Expected> records;
  int raises = 0;
};

Plan PlanOf(int p, int operations) {
  std::mt19937 rng(kSeed + static_cast<unsigned>(p));
  Plan plan;
  std::vector<std::size_t> live;
  for (int i = 0; i < operations; ++i) {
    const unsigned r = rng() % 10;
    if (live.empty() || r < 4) {
      live.push_back(plan.records.size());
      plan.records.push_back({});
      plan.ops.push_back({OpKind::Append});
    } else if (r < 7) {
      const std::size_t own = live[rng() % live.size()];
      ++plan.records[own].version;
      plan.ops.push_back({OpKind::Edit, own});
    } else if (r < 8) {
      const std::size_t at = rng() % live.size();
      plan.records[live[at]].deleted = true;
      plan.ops.push_back({OpKind::Delete, live[at]});
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      ++plan.raises;
      plan.ops.push_back({OpKind::RaiseShared});
    }
  }
  return plan;
}

// Edit on a record another process may hold: retried while it is locked.
void EditWhenFree(TDbfDataSet& ds) {
  for (int attempt = 0;; ++attempt) {
    try {
      ds.Edit();
      return;
    } catch (const data::DatabaseError& e) {
      if (std::string(e.what()) != "Record is locked by another user" || attempt > 20000) throw;
      ::usleep(100);
    }
  }
}

// Runs process p's plan. Throws (the child then fails) when a record does
// not hold what this process last wrote to it.
void RunPlan(const dataset_test::TempFolder& folder, int p, int operations) {
  const Plan plan = PlanOf(p, operations);
  const std::int32_t owner = p + 1;
  auto ds = dataset_test::MakeDataSet(folder, "t.dbf");
  ds->Open();
  std::vector<std::int64_t> recNo;    // of each own record
  std::vector<std::int32_t> version;  // as last written
  for (const Op& op : plan.ops) {
    switch (op.kind) {
      case OpKind::Append:
        ds->Append();
        versioned::Fill(*ds, {owner, static_cast<std::int32_t>(recNo.size())}, 1);
        ds->Post();
        recNo.push_back(ds->RecNo());
        version.push_back(1);
        break;
      case OpKind::Edit:
        ds->SetRecNo(recNo[op.own]);
        ds->Edit();
        if (versioned::VersionOf(*ds) != version[op.own]) throw std::runtime_error("an edit was lost");
        versioned::Fill(*ds, {owner, static_cast<std::int32_t>(op.own)}, ++version[op.own]);
        ds->Post();
        break;
      case OpKind::Delete:
        ds->SetRecNo(recNo[op.own]);
        ds->Delete();
        break;
      case OpKind::RaiseShared:
        ds->SetRecNo(1);
        EditWhenFree(*ds);
        versioned::Fill(*ds, {0, 0}, versioned::VersionOf(*ds) + 1);
        ds->Post();
        break;
    }
  }
}

TEST(DbfStress, ProcessesAppendingEditingAndDeletingAtOnceLoseNothing) {
  const int operations = kOperations * versioned::StressFactor();
  dataset_test::TempFolder folder;
  const std::string path = folder.File("t.dbf");
  versioned::MakeTable(path);
  {
    auto ds = dataset_test::MakeDataSet(folder, "t.dbf");
    ds->Open();
    ds->Append();
    versioned::Fill(*ds, {0, 0}, 0);
    ds->Post();
  }

  testsupport::RunInProcessesAtOnce(kProcesses, [&](int p) { RunPlan(folder, p, operations); });

  std::map<std::pair<int, int>, Expected> expected;  // (owner, seq) → record
  int raises = 0;
  for (int p = 0; p < kProcesses; ++p) {
    const Plan plan = PlanOf(p, operations);
    for (std::size_t seq = 0; seq < plan.records.size(); ++seq)
      expected[{p + 1, static_cast<int>(seq)}] = plan.records[seq];
    raises += plan.raises;
  }

  DBF_dBaseFld table(path, true, false);
  ASSERT_EQ(table.RecordCount(), versioned::CountFromSize(path, table));
  ASSERT_EQ(table.RecordCount(), static_cast<std::int32_t>(expected.size()) + 1);
  std::map<std::pair<int, int>, int> seen;
  for (std::int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoRecord(n);
    const auto r = versioned::Read(table);
    ASSERT_TRUE(r.has_value()) << "record " << n << " is torn";
    if (n == 1) {
      EXPECT_EQ(r->key.owner, 0);
      EXPECT_EQ(r->version, raises) << "a raise of the shared record was lost";
      continue;
    }
    const std::pair<int, int> key{r->key.owner, r->key.seq};
    ++seen[key];
    const auto it = expected.find(key);
    ASSERT_NE(it, expected.end()) << "record " << n << " was never appended: " << key.first << "/" << key.second;
    EXPECT_EQ(r->version, it->second.version) << "record " << key.first << "/" << key.second;
    EXPECT_EQ(r->deleted, it->second.deleted) << "record " << key.first << "/" << key.second;
  }
  for (const auto& [key, times] : seen) EXPECT_EQ(times, 1) << "record " << key.first << "/" << key.second;
}

}  // namespace
