/*
 * Checks how register rows are read back, how texts are cut and how an employee's row is found.
 * The first two tests go through files: rows are written by the fixture or by RegisterStore and
 * loaded by register ID. The others call plain functions on values in memory. Amounts are optional
 * on input, but a loaded row has a value in both.
 */
#include "registers/register_rows.h"

#include <gtest/gtest.h>

#include "core/dm_tables.h"
#include "register_fixture.h"

namespace {

using registers::RowInput;
using test::StoredRow;

class RegisterRowsTest : public ::testing::Test {
 protected:
  RegisterRowsTest() {
    dm.BindTables(folder.Dir());
    dm.PointAtWorkingFiles();
  }

  testsupport::ProgramFolder folder;
  core::DmTables dm;
};

TEST_F(RegisterRowsTest, LoadingReadsBlankAmountsAsZeroInTableOrder) {
  test::AddStoredRow(folder, {.id = 1,
                              .pid = 7,
                              .lastName = "ИВАНОВ",
                              .firstName = "ИВАН",
                              .secondName = "ИВАНОВИЧ",
                              .ncard = "40817810000000000001",
                              .summa = 1500.25,
                              .vzs = 100});
  // A row of another register placed between those of register 7, which loading has to skip
  // without disturbing the order.
  test::AddStoredRow(folder, {.id = 2, .pid = 8, .lastName = "ЧУЖОЙ", .summa = 1});
  // No amounts are given, so both fields stay blank in the file.
  test::AddStoredRow(folder, {.id = 3, .pid = 7, .lastName = "АНДРЕЕВ", .ncard = "40817810000000000002"});
  test::AddStoredRow(folder, {.id = 4, .pid = 7, .lastName = "ЯКОВЛЕВ", .summa = 10, .vzs = 0});

  const std::vector<RowInput> rows = registers::LoadRegisterRows(dm, 7);
  ASSERT_EQ(rows.size(), 3u);
  // Table order, not name order.
  EXPECT_EQ(rows[0].lastName, "ИВАНОВ");
  EXPECT_EQ(rows[0].firstName, "ИВАН");
  EXPECT_EQ(rows[0].secondName, "ИВАНОВИЧ");
  EXPECT_EQ(rows[0].ncard, "40817810000000000001");
  EXPECT_EQ(rows[0].summa, 1500.25);
  EXPECT_EQ(rows[0].vzs, 100);
  EXPECT_EQ(rows[1].lastName, "АНДРЕЕВ");
  // The amount is an optional, and an empty one does not equal 0.0, so this passes only if loading
  // puts in a real zero.
  EXPECT_EQ(rows[1].summa, 0.0);  // blank in the file
  EXPECT_EQ(rows[1].vzs, 0.0);
  EXPECT_EQ(rows[2].vzs, 0.0);
  EXPECT_FALSE(dm.VD_DATABASE.Active());
}

TEST_F(RegisterRowsTest, RowsWithoutAmountsAreSavedAsZeroAndComeBackAsZero) {
  registers::RegisterStore store(dm);
  // The row given to the store has neither amount, so this follows an empty value through saving
  // and loading.
  const registers::SavedRegister saved =
      store.CreateRegister("0012", {.date = testsupport::Day(2024, 3, 1), .comment = "", .kvd = "", .citizen = "Р"},
                           {{.lastName = "ИВАНОВ", .ncard = "40817810000000000001"}});
  const std::vector<RowInput> rows = registers::LoadRegisterRows(dm, saved.id);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].summa, 0.0);
  EXPECT_EQ(rows[0].vzs, 0.0);  // stored as 0, so shown as 0,00 again
}

TEST(RegisterRows, TextsAreCutByCharactersNotBytes) {
  // A Cyrillic letter takes two bytes in UTF-8 and the euro sign three. Cutting "Ab€дж" to 4
  // characters therefore keeps 1 + 1 + 3 + 2 = 7 bytes, and cutting at byte 4 would split the euro
  // sign.
  struct Case {
    const char* text;
    int n;
    const char* cut;
  } cases[] = {
      {"ИВАНОВ", 3, "ИВА"}, {"ИВАНОВ", 6, "ИВАНОВ"}, {"ИВАНОВ", 20, "ИВАНОВ"}, {"Ab€дж", 4, "Ab€д"},
      {"", 5, ""},          {"abc", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(registers::CutToCharacters(c.text, c.n), c.cut) << c.text << " " << c.n;
}

TEST(RegisterRows, TheEmployeesRowIsFoundByNamesAndAccountPrefix) {
  const std::vector<RowInput> rows = {
      {.lastName = "ИВАНОВА", .firstName = "ИВАННА", .ncard = "40817810000000000001"},
      {.lastName = "Иванов", .firstName = "иван", .ncard = "40817810000000000002"},
      {.lastName = "ИВАНОВ", .firstName = "ИВАН", .ncard = "40817810000000000003"},
  };
  // The prefix "4081781" fits all three accounts. Row 0 fails because ИВАНОВА is not ИВАНОВ, and
  // row 1 is returned ahead of row 2 as the first match. Second names take part as well: ИВАНОВИЧ
  // against an empty one gives -1, the result for no match.
  struct Case {
    registers::EmployeeIdentity who;
    int row;
  } cases[] = {
      {{"40817810000000000003", "ИВАНОВ", "ИВАН", ""}, 2},
      {{"40817810000000000002", "ИВАНОВ", "ИВАН", ""}, 1},   // letter case ignored
      {{"4081781", "ИВАНОВ", "ИВАН", ""}, 1},                // the account as a prefix
      {{"40817810000000000001", "ИВАНОВ", "ИВАН", ""}, -1},  // names must be equal
      {{"40817810000000000003", "ИВАНОВ", "ИВАН", "ИВАНОВИЧ"}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(registers::FindEmployeeRow(rows, c.who), c.row) << c.who.ncard << " " << c.who.secondName;
}

}  // namespace
