/*
 * Checks which registers FillRegisterList returns for one employee. Each test writes header and
 * row records straight into the fixture's folder and then asks for the list through tables bound
 * to that folder, so the register store takes no part. A row belongs to the header whose ID its
 * pid names, and the cases vary surname, letter case, account and a leftover filter to pin down
 * which rows count as the employee's.
 */
#include "registers/register_list.h"

#include <gtest/gtest.h>

#include "core/dm_tables.h"
#include "register_fixture.h"

namespace {

using testsupport::Day;

constexpr const char* kAccount = "40817810000000000001";

class RegisterListTest : public ::testing::Test {
 protected:
  RegisterListTest() {
    dm.BindTables(folder.Dir());
    dm.PointAtWorkingFiles();
  }

  // Keeps the IDs in the order the list gave them, so comparing with a vector checks the order and
  // any repeats as well.
  std::vector<std::int32_t> Listed(const registers::EmployeeIdentity& who) {
    std::vector<std::int32_t> ids;
    for (const registers::RegisterListEntry& e : registers::FillRegisterList(dm, who)) ids.push_back(e.id);
    return ids;
  }

  // First name and account match ivanov by default, so a case changes just the part that should
  // break the match.
  void Row(std::int32_t id, std::int32_t pid, const char* last, const char* ncard = kAccount) {
    test::AddStoredRow(folder,
                       {.id = id, .pid = pid, .lastName = last, .firstName = "ИВАН", .ncard = ncard, .summa = 1});
  }

  // The folder must stay declared before dm: it is then built first and destroyed after the tables
  // bound to it.
  testsupport::ProgramFolder folder;
  core::DmTables dm;
  registers::EmployeeIdentity ivanov{kAccount, "ИВАНОВ", "ИВАН", ""};
};

TEST_F(RegisterListTest, ListsEveryOrganizationsRegisterHoldingTheEmployeeOnce) {
  test::AddStoredHeader(folder, {.id = 1, .org = "0012", .date = Day(2024, 3, 1), .number = 1});
  test::AddStoredHeader(folder, {.id = 2,
                                 .org = "0013",
                                 .date = Day(2024, 3, 1),
                                 .number = 1,
                                 .citizen = "Н",
                                 .comment = "Аванс",
                                 .count = 2,
                                 .sum = 2500.5});
  test::AddStoredHeader(folder, {.id = 3, .org = "0012", .date = Day(2024, 3, 2), .number = 1});
  test::AddStoredHeader(folder, {.id = 4, .org = "0012", .date = Day(2024, 3, 3), .number = 1});
  Row(1, 1, "ИВАНОВ");
  Row(2, 2, "ПЕТРОВ");
  Row(3, 2, "ИВАНОВ");
  Row(4, 2, "ИВАНОВ");                          // twice in one register
  Row(5, 3, "Иванов");                          // letter case counts
  Row(6, 4, "ИВАНОВ", "40817810000000000002");  // another account

  EXPECT_EQ(Listed(ivanov), (std::vector<std::int32_t>{1, 2}));
  const std::vector<registers::RegisterListEntry> list = registers::FillRegisterList(dm, ivanov);
  // Stops the test here on a shorter list, since list[1] is read next.
  ASSERT_EQ(list.size(), 2u);
  const registers::RegisterListEntry& other = list[1];
  EXPECT_EQ(other.date, Day(2024, 3, 1));
  EXPECT_EQ(other.number, 1);
  EXPECT_EQ(other.citizen, "Н");
  EXPECT_EQ(other.comment, "Аванс");
  EXPECT_EQ(other.count, 2);
  EXPECT_DOUBLE_EQ(other.sum, 2500.5);
  EXPECT_FALSE(dm.VD_HEAD.Active());
  EXPECT_FALSE(dm.VD_DATABASE.Active());
}

TEST_F(RegisterListTest, EmptyWithoutRowsOrForAnEmployeeWithoutRegisters) {
  test::AddStoredHeader(folder, {.id = 1, .org = "0012", .date = Day(2024, 3, 1), .number = 1});
  EXPECT_TRUE(Listed(ivanov).empty());
  Row(1, 1, "ПЕТРОВ");
  EXPECT_TRUE(Listed(ivanov).empty());
  EXPECT_TRUE(Listed({"", "ИВАНОВ", "ИВАН", ""}).empty());
}

TEST_F(RegisterListTest, AFilterLeftOnTheRowTableDoesNotNarrowTheList) {
  test::AddStoredHeader(folder, {.id = 1, .org = "0012", .date = Day(2024, 3, 1), .number = 1});
  test::AddStoredHeader(folder, {.id = 2, .org = "0012", .date = Day(2024, 3, 2), .number = 1});
  Row(1, 1, "ИВАНОВ");
  Row(2, 2, "ИВАНОВ");
  // No stored row has pid 99, so a list that obeyed this filter would come out empty instead of
  // {1, 2}.
  dm.VD_DATABASE.SetFilter("pid = 99");  // as a register's rewrite leaves it
  dm.VD_DATABASE.SetFiltered(true);
  EXPECT_EQ(Listed(ivanov), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
