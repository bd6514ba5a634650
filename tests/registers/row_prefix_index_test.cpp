#include "registers/row_prefix_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registers/register_rows.h"

namespace {

using registers::RowInput;

RowInput Row(const char* last, const char* first, const char* second) {
  return {.lastName = last, .firstName = first, .secondName = second, .ncard = "40817810000000000001"};
}

TEST(RowPrefixIndex, AnEmployeeIsHeldByARowWhoseNamesBeginWithTheirs) {
  struct Case {
    std::vector<RowInput> rows;
    const char* last;
    const char* first;
    const char* second;
    bool held;
  } cases[] = {
      // A prefix match in every column, not equality: ИВАНОВНА does not
      // begin with ИВАНОВИЧ, but it begins with ИВАНОВ.
      {{Row("ИВАНОВА", "ИВАННА", "ИВАНОВНА")}, "ИВАНОВ", "ИВАН", "ИВАНОВИЧ", false},
      {{Row("ИВАНОВА", "ИВАННА", "ИВАНОВНА")}, "ИВАНОВ", "ИВАН", "ИВАНОВ", true},
      {{Row("ИВАНОВ", "ИВАН", "ИВАНОВИЧ")}, "ИВАНОВ", "ИВАН", "ИВАНОВИЧ", true},
      // Without a patronymic: any row whose first two names begin with theirs.
      {{Row("ПЕТРОВ", "ПЁТР", "СЕРГЕЕВИЧ")}, "ПЕТРОВ", "ПЁТР", "", true},
      {{Row("ПЕТРОВА", "ПЁТРА", "")}, "ПЕТРОВ", "ПЁТР", "", true},
      // Letter case is ignored, Ё included.
      {{Row("Иванов", "иван", "ИВАНОВИЧ")}, "ИВАНОВ", "ИВАН", "иванович", true},
      {{Row("ёлкин", "Ёж", "")}, "ЁЛКИН", "ЁЖ", "", true},
      // Each name is compared with its own column.
      {{Row("ИВАН", "ИВАНОВ", "")}, "ИВАНОВ", "ИВАН", "", false},
      {{Row("ИВАНОВ", "ПЁТР", "")}, "ИВАНОВ", "ИВАН", "", false},
      {{Row("ИВА", "ИВАН", "")}, "ИВАНОВ", "ИВАН", "", false},  // the row's name is the shorter one
      {{}, "ИВАНОВ", "ИВАН", "", false},
      // Among many rows with the same family name.
      {{Row("СИДОРОВ", "АННА", ""), Row("СИДОРОВ", "БОРИС", ""), Row("СИДОРОВА", "ВЕРА", "ПАВЛОВНА"),
        Row("СИДОРЕНКО", "ВЕРА", "")},
       "СИДОРОВ", "ВЕРА", "П", true},
      {{Row("СИДОРОВ", "АННА", ""), Row("СИДОРОВ", "БОРИС", ""), Row("СИДОРЕНКО", "ВЕРА", "")}, "СИДОРОВ", "ВЕРА", "",
       false},
  };
  for (const Case& c : cases) {
    const registers::RowPrefixIndex index(c.rows);
    EXPECT_EQ(index.Holds(c.last, c.first, c.second), c.held) << c.last << " " << c.first << " " << c.second;
  }
}

TEST(RowAdder, AddsEachPersonOnceAndSeesTheRowsItAdded) {
  registers::RowAdder adder({Row("ИВАНОВА", "ИВАННА", "ИВАНОВНА")});
  EXPECT_FALSE(adder.Offer("ИВАНОВ", "ИВАН", "ИВАНОВ", "40817810000000000009"));
  EXPECT_TRUE(adder.Offer("ПЕТРОВА", "АННА", "", "40817810000000000002"));
  // Held by the row just added.
  EXPECT_FALSE(adder.Offer("ПЕТРОВ", "АН", "", "40817810000000000003"));
  EXPECT_FALSE(adder.Offer("ПЕТРОВА", "АННА", "", "40817810000000000002"));
  ASSERT_EQ(adder.Added().size(), 1u);
  const RowInput& added = adder.Added()[0];
  EXPECT_EQ(added.lastName, "ПЕТРОВА");
  EXPECT_EQ(added.ncard, "40817810000000000002");
  EXPECT_EQ(added.summa, std::nullopt);
  EXPECT_EQ(added.vzs, std::nullopt);
}

TEST(RowAdder, ANameLongerThanTheRowIsCutAndNotRecognisedAgain) {
  const std::string longName = "КОНСТАНТИНОПОЛЬСКИЙ-ЩЕДРИН";  // 26 letters and a hyphen
  registers::RowAdder adder({});
  EXPECT_TRUE(adder.Offer(longName, "ИВАН", "", "40817810000000000001"));
  EXPECT_EQ(adder.Added()[0].lastName, "КОНСТАНТИНОПОЛЬСКИЙ-");
  EXPECT_EQ(adder.Added()[0].lastName, registers::CutToCharacters(longName, registers::kRowTextLength));
  // The stored name no longer begins with the full name.
  EXPECT_TRUE(adder.Offer(longName, "ИВАН", "", "40817810000000000001"));
  EXPECT_EQ(adder.Added().size(), 2u);
}

}  // namespace
