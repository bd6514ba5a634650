/*
 * Adds people to a program folder and checks which of them ReadPickerEmployees returns for an
 * organization number and a citizen code. The fixture binds dm to the folder before a test adds
 * its people, and the reads then go through dm.PS_DATABASE. Two tests compare last names in the
 * order returned; the third compares the fields of a single entry.
 */
#include "registers/picker_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dm_tables.h"
#include "register_fixture.h"

namespace {

using test::Person;

// Order and duplicates are kept, so comparing the result also catches a reordered list or a person
// listed twice.
std::vector<std::string> Names(const std::vector<registers::PickerEmployee>& list) {
  std::vector<std::string> names;
  for (const registers::PickerEmployee& e : list) names.push_back(e.lastName);
  return names;
}

class PickerSourceTest : public ::testing::Test {
 protected:
  PickerSourceTest() { dm.BindTables(folder.Dir()); }

  std::vector<std::string> Listed(const std::string& org, const std::string& citizen) {
    return Names(registers::ReadPickerEmployees(dm.PS_DATABASE, org, citizen));
  }

  // Declared before dm, so the folder exists when the constructor binds the tables to it and
  // outlives dm on destruction.
  testsupport::ProgramFolder folder;
  core::DmTables dm;
};

// Apart from the two people expected under "Р", each person differs in one respect that should
// keep them off that list, such as a blank account or another organization.
TEST_F(PickerSourceTest, ListsTheOrganizationsWorkingEmployeesWithAnAccountAndTheResidence) {
  const char* account = "40817810000000000001";
  test::AddPerson(folder, {.org = "0012", .lastName = "ВТОРОВ", .ncard = account});
  test::AddPerson(folder, {.org = "0012", .lastName = "АРХИВОВ", .ncard = account, .archived = true});
  test::AddPerson(folder, {.org = "0012", .lastName = "БЕЗСЧЁТОВ"});
  test::AddPerson(folder, {.org = "0012", .lastName = "ПРОБЕЛОВ", .ncard = "   "});
  test::AddPerson(folder, {.org = "0012", .lastName = "ИНОСТРАНЦЕВ", .ncard = "40820810000000000001", .citizen = "Н"});
  test::AddPerson(folder, {.org = "0013", .lastName = "ЧУЖОВ", .ncard = account});
  // "00120" starts with "0012", so a comparison by prefix would wrongly list this person under the
  // shorter number.
  test::AddPerson(folder, {.org = "00120", .lastName = "ДЛИННОВ", .ncard = account});
  test::AddPerson(folder, {.org = "0012", .lastName = "", .firstName = "БЕЗФАМИЛЬНЫЙ", .ncard = account});
  test::AddPerson(folder, {.org = "0012", .lastName = "АБРАМОВ", .ncard = account});

  EXPECT_EQ(Listed("0012", "Р"), (std::vector<std::string>{"ВТОРОВ", "АБРАМОВ"}));  // table order
  EXPECT_EQ(Listed("0012", "Н"), (std::vector<std::string>{"ИНОСТРАНЦЕВ"}));
  EXPECT_EQ(Listed("0013", "Р"), (std::vector<std::string>{"ЧУЖОВ"}));
  EXPECT_EQ(Listed("0099", "Р"), (std::vector<std::string>{}));
  // The table object is shared, so after the reads it must be closed and unfiltered again, or the
  // next user would see a narrowed table.
  EXPECT_FALSE(dm.PS_DATABASE.Active());
  EXPECT_FALSE(dm.PS_DATABASE.Filtered());
}

TEST_F(PickerSourceTest, OrganizationNumbersThatNoPlainLiteralHoldsSelectExactly) {
  const char* account = "40817810000000000001";
  // Quotes and brackets could end a literal early, and * and ? could act as wildcards. Read as
  // patterns, "*12" would also match "O'12", and "1?2" would match 1"2. Everyone is added before
  // the first read so that such false matches can show up.
  const char* numbers[] = {"O'12", "1\"2", "A]'\"", "12*", "*12", "1?2", "'"};
  for (const char* number : numbers)
    test::AddPerson(folder, {.org = number, .lastName = std::string("ИЗ ") + number, .ncard = account});
  // The two decoys: "O" is what remains of "O'12" if it is cut at the quote, and "123" is what
  // "12*" would match as a pattern.
  test::AddPerson(folder, {.org = "O", .lastName = "ПРОСТОВ", .ncard = account});
  test::AddPerson(folder, {.org = "123", .lastName = "ЦИФРОВ", .ncard = account});
  for (const char* number : numbers)
    EXPECT_EQ(Listed(number, "Р"), (std::vector<std::string>{std::string("ИЗ ") + number})) << number;
}

TEST_F(PickerSourceTest, TheListedFieldsAreTheEmployees) {
  test::AddPerson(folder, {.org = "0012",
                           .lastName = "ИВАНОВ",
                           .firstName = "ИВАН",
                           .secondName = "ИВАНОВИЧ",
                           .ncard = "40817810000000000001",
                           .birthday = testsupport::Day(1980, 5, 17),
                           .cknNum = "MC"});
  const std::vector<registers::PickerEmployee> list = registers::ReadPickerEmployees(dm.PS_DATABASE, "0012", "Р");
  // Stops the test unless there is exactly one entry, since list[0] below would be out of range on
  // an empty list.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].firstName, "ИВАН");
  EXPECT_EQ(list[0].secondName, "ИВАНОВИЧ");
  EXPECT_EQ(list[0].ncard, "40817810000000000001");
  EXPECT_EQ(list[0].birthday, testsupport::Day(1980, 5, 17));
  EXPECT_EQ(list[0].cknNum, "MC");
  EXPECT_EQ(list[0].citizen, "Р");
}

}  // namespace
