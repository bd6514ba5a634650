#include "exchange/employee_index.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

EmployeeKey Key(std::string last, std::optional<int32_t> birthday = std::nullopt) {
  return {last, "ИВАН", "ИВАНОВИЧ", birthday};
}

TEST(EmployeeIndex, GivesTheFirstEmployeeOfTheViewForEachKey) {
  EmployeeIndex index;
  index.Add(Key("ИВАНОВ"), "1");                 // no birth date
  index.Add(Key("ИВАНОВ", 100), "2");
  index.Add(Key("ИВАНОВ", 100), "3");            // later duplicate: not the answer
  index.Add(Key("Иванов", 100), "4");
  EXPECT_EQ(index.Find(Key("ИВАНОВ")), "1");     // names alone: the first of all three
  EXPECT_EQ(index.Find(Key("ИВАНОВ", 100)), "2");
  EXPECT_EQ(index.Find(Key("ИВАНОВ", 101)), std::nullopt);  // another birth date
  EXPECT_EQ(index.Find(Key("Иванов")), "4");     // letter case counts
  EXPECT_EQ(index.Find(Key("ПЕТРОВ")), std::nullopt);
}

TEST(EmployeeIndex, AnEmployeeWithoutBirthDateIsFoundOnlyByNames) {
  EmployeeIndex index;
  index.Add(Key("ИВАНОВ"), "7");
  EXPECT_EQ(index.Find(Key("ИВАНОВ", 100)), std::nullopt);
  index.Add(Key("ИВАНОВ", 100), "8");  // an employee added by the import
  EXPECT_EQ(index.Find(Key("ИВАНОВ", 100)), "8");
  EXPECT_EQ(index.Find(Key("ИВАНОВ")), "7");
}

TEST(AsStored, CutsToTheWidthInCharactersAndDropsTrailingBlanks) {
  EXPECT_EQ(AsStored("КОНСТАНТИНОПОЛЬСКИЙ-ВЕЛИКИЙ", 26), "КОНСТАНТИНОПОЛЬСКИЙ-ВЕЛИКИ");
  EXPECT_EQ(AsStored("VISA CLASSIC", 4), "VISA");
  EXPECT_EQ(AsStored("MIR ", 4), "MIR");
  EXPECT_EQ(AsStored("АБ  В", 3), "АБ");
  EXPECT_EQ(AsStored("", 4), "");
}

}  // namespace
}  // namespace exchange
