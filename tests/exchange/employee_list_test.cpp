/*
 * Checks how the marked employees of a view become text lines, and what is shown when none is
 * marked. The tests fill an in-memory data side, pass its employee view with scripted messages to
 * the function, and compare the returned lines and recorded notices.
 */
#include "exchange/employee_list.h"

#include <gtest/gtest.h>

#include "fake_exchange_data.h"
#include "framework/seams/scripted_messages.h"

namespace exchange::test {
namespace {

using Lines = std::vector<std::string>;

TEST(MarkedEmployeeList, ListsTheMarkedEmployeesOfTheViewInTableOrder) {
  FakeExchangeData data;
  data.AddOrganization("0013", "Другая");
  data.AddEmployee({{"LAST_NAME", "ЧУЖОВ"}, {"SELECTED", "*"}});
  data.AddOrganization("0012", "ООО Ромашка");
  // Marked and listed first although АНДРЕЕВ sorts before it: the table's order counts.
  data.AddEmployee({{"LAST_NAME", "ЯКОВЛЕВ"}, {"FIRST_NAME", "ЯКОВ"}, {"SECOND_NAM", "ЯКОВЛЕВИЧ"},
                    {"NCARD", "40817810000000000001"}, {"SELECTED", "*"}});
  data.AddEmployee({{"LAST_NAME", "БОРИСОВ"}, {"FIRST_NAME", "БОРИС"}});
  // Marked too, but archived through DELETED, so the view does not hold it.
  data.AddEmployee({{"LAST_NAME", "АРХИПОВ"}, {"DELETED", "*"}, {"SELECTED", "*"}});
  data.AddEmployee({{"LAST_NAME", "АНДРЕЕВ"}, {"FIRST_NAME", "АНДРЕЙ"}, {"SELECTED", "*"}});
  data.Employees().Last();
  data::Bookmark before = data.Employees().GetBookmark();
  widgets::ScriptedMessages messages;

  auto lines = MarkedEmployeeList(data.Employees(), messages);

  ASSERT_TRUE(lines.has_value());
  // Missing values keep their separators: АНДРЕЕВ has no account and no second name, hence the
  // leading ", " and the trailing blank.
  EXPECT_EQ(*lines, (Lines{"40817810000000000001, ЯКОВЛЕВ ЯКОВ ЯКОВЛЕВИЧ", ", АНДРЕЕВ АНДРЕЙ "}));
  EXPECT_EQ(data.Employees().GetBookmark(), before);
  EXPECT_TRUE(messages.entries().empty());
}

TEST(MarkedEmployeeList, NoneMarkedShowsTheMessage) {
  FakeExchangeData data;
  data.AddOrganization("0012", "ООО Ромашка");
  // A "+" is not a mark; "*" is.
  data.AddEmployee({{"LAST_NAME", "БОРИСОВ"}, {"SELECTED", "+"}});
  widgets::ScriptedMessages messages;
  EXPECT_EQ(MarkedEmployeeList(data.Employees(), messages), std::nullopt);
  EXPECT_EQ(messages.Texts(widgets::ScriptedMessages::Kind::Notice),
            Lines{"Не выбрано ни одного сотрудника."});
}

}  // namespace
}  // namespace exchange::test
