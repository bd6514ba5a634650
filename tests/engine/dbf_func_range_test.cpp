// Function arguments outside every range the functions take: a date value
// no day number can be (an infinity, beyond 32 bits), a day next to the end
// of the 32-bit range, and counts, positions and codes that are not a
// number (an infinity minus itself). Each gives a defined answer or the
// function's own error, never an undefined conversion.
#include <gtest/gtest.h>

#include "tests/engine/expr_fixture.h"

namespace {

// CTOD('') is the empty date 1e100, so 2 ^ CTOD('') is an infinity.
constexpr const char* kNotANumber = "(2 ^ CTOD('') - 2 ^ CTOD(''))";

std::string WithNaN(const std::string& pattern) {
  std::string text = pattern;
  for (std::size_t at; (at = text.find("NAN")) != std::string::npos;) text.replace(at, 3, kNotANumber);
  return text;
}

TEST(FuncRange, ArgumentsNoRangeHoldsGiveDefinedResults) {
  const struct {
    const char* expr;  // NAN stands for a value that is not a number
    const char* expected;
  } cases[] = {
      {"DTOS(0 - 77 ^ 720)", "Text:'        '"},
      {"DTOS(2 ^ 31)", "Text:'        '"},
      {"DTOS(NAN)", "Text:'        '"},
      {"DTOC(2 ^ 40)", "Text:'          '"},
      {"DTOC(NAN, 1)", "Text:'        '"},
      {"DOW(0 - 77 ^ 720)", "Number:0"},
      {"DOW(NAN)", "Number:0"},
      {"DOW(2147483647)", "Number:3"},
      {"DOW(CTOD('20240131'))", "Number:4"},
      {"SUBSTR('abc', 1, NAN)", "Text:''"},
      {"SUBSTR('abc', NAN)", "Text:''"},
      {"RIGHT('abc', NAN)", "Text:''"},
      {"AT('b', 'abc', NAN)", "Number:0"},
      {"STR(1, 10, NAN)", "Text:'         1'"},
      {"CHR(NAN)", "error:A Byte value is required but invalid"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(WithNaN(c.expr)), c.expected) << c.expr;
}

}  // namespace
