#include "core/org_number.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(OrgNumberProblem, TheWidthIsTheColumnsAndTheKeyDropsTrailingBlanks) {
  EXPECT_EQ(OrgNumberWidth(), 4);
  EXPECT_EQ(OrganizationKey("12  "), "12");
  EXPECT_EQ(OrganizationKey(" 12"), " 12");
}

TEST(OrgNumberProblem, AcceptsPlainNumbers) {
  for (const char* n : {"0012", "1", "АБ12", "12-3", "1.2", "1 2"}) EXPECT_EQ(OrgNumberProblem(n), std::nullopt) << n;
}

TEST(OrgNumberProblem, RefusesWhatWouldActInAFilterOrAPath) {
  struct Case {
    std::string number;
    const char* why;
  };
  const Case cases[] = {
      {"", "не указан"},
      {"00123", "длиннее 4"},
      {"АБВГД", "длиннее 4"},
      {"12*", "недопустимый"},
      {"1?", "недопустимый"},
      {"1'2", "недопустимый"},
      {"1\"2", "недопустимый"},
      {"[1]", "недопустимый"},
      {"1/2", "недопустимый"},
      {"..\\", "недопустимый"},
      {"..", "недопустимый"},
      {"1:2", "недопустимый"},
      {"1|2", "недопустимый"},
      {std::string("1\t2"), "недопустимый"},
      {std::string("1\x7f"), "недопустимый"},
      {"1😀", "недопустимый"},
  };
  for (const Case& c : cases) {
    auto problem = OrgNumberProblem(c.number);
    ASSERT_TRUE(problem.has_value()) << c.number;
    EXPECT_NE(problem->find(c.why), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace core
