// Literals quoted for filter texts built from data.

#include <gtest/gtest.h>

#include "engine/dbf_quote.h"
#include "tests/engine/expr_fixture.h"

namespace {

TEST(QuoteLiteral, PicksADelimiterTheValueLacks) {
  const struct {
    const char* value;
    const char* literal;
  } cases[] = {{"0012", "'0012'"},       {"", "''"},
               {"O'Brien", "\"O'Brien\""}, {"say \"hi\" it's", "[say \"hi\" it's]"},
               {"[x]", "'[x]'"},          {"a'b\"c[d", "[a'b\"c[d]"}};
  for (const auto& c : cases) EXPECT_EQ(QuoteLiteral(c.value).value_or("refused"), c.literal) << c.value;
  EXPECT_FALSE(QuoteLiteral("a'b\"c]").has_value());
}

// A value that would break out of apostrophes stays one literal: the filter
// selects exactly the records holding it and nothing else.
TEST(QuoteLiteral, QuotedValueCannotChangeTheFilter) {
  const std::string hostile = "0012' or '1' = '1";
  const ExprRecord other({{"num_reestr", 'C', 20}}, {"0099"});
  const ExprRecord same({{"num_reestr", 'C', 20}}, {hostile});
  const std::string filter = "num_reestr = " + *QuoteLiteral(hostile);
  EXPECT_EQ(Eval(filter, other), "Boolean:F");
  EXPECT_EQ(Eval(filter, same), "Boolean:T");
  EXPECT_EQ(Eval("num_reestr = '" + hostile + "'", other), "Boolean:T");  // what pasting would do
}

}  // namespace
