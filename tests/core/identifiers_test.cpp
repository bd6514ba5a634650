#include "core/identifiers.h"

#include <gtest/gtest.h>

#include <string>

#include "build_constants.h"

namespace {

struct SnilsCase {
  const char* text;
  bool valid;
  const char* why;
};

TEST(IsValidSnils, ChecksumRules) {
  // The sum weights the first nine digits 9 down to 1. For 112233445 that is
  // 9+8+14+12+15+12+12+8+5 = 95, so the last two digits must be 95.
  const SnilsCase cases[] = {
      {"11223344595", true, "sum 95 below 100: check is the sum"},
      {"11223344594", false, "sum 95 with check 94"},
      {"10058205299", true, "sum 99: last sum taken as is"},
      {"42190546864", true, "sum 165: check is 165 mod 101"},
      {"42190546865", false, "sum 165 with a wrong check"},
      {"99999999901", true, "sum 405: 405 mod 101 = 1, written 01"},
      {"99999999900", false, "sum 405 with check 00"},
      {"05023431600", true, "sum exactly 100 needs 00"},
      {"05023431699", false, "sum 100 is not its own check"},
      {"01610339600", true, "sum exactly 101 needs 00"},
      {"82098123300", true, "sum 201: remainder 100 needs 00"},
      {"82098123399", false, "sum 201 with check 99"},
      {"91370285800", true, "sum 202: remainder 0 needs 00"},
      {"00000000000", true, "no range of numbers is excluded"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::IsValidSnils(c.text), c.valid) << c.text << ": " << c.why;
}

TEST(IsValidSnils, WrongShapeIsRejectedWithoutError) {
  for (const char* text : {"", "1122334459", "112233445950", "112-233-445 95", "112 233 445 95", "1122334459A",
                           "11223 344595", "1122334459 ", "1122334459\xD0"})
    EXPECT_FALSE(core::IsValidSnils(text)) << '"' << text << '"';
}

// The control key written as the bank rule states it: the last three digits of
// the bank code in front of the twenty account digits, weights 7, 1, 3 running
// over all 23 digits, valid when the weighted sum ends in 0.
int RuleSum(const std::string& account) {
  // The code needs at least six characters before its last three, or substr throws. Three digits
  // in front leave the weights in step with the account: account[0] again gets 7.
  const std::string digits = std::string(build::kBik).substr(6) + account;
  const int weights[] = {7, 1, 3};
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * weights[i % 3];
  return sum;
}

// Sets the control digit (the ninth) of an account so that the rule holds.
std::string WithControlKey(std::string account) {
  // The ninth digit has weight 3, which shares no factor with 10, so the ten candidates give ten
  // different last digits and exactly one of them fits.
  for (char d = '0'; d <= '9'; ++d) {
    account[8] = d;
    if (RuleSum(account) % 10 == 0) return account;
  }
  ADD_FAILURE() << "no control digit for " << account;
  return account;
}

TEST(IsValidInn, ControlDigitsOfOrganizationsAndPersons) {
  struct Case {
    const char* inn;
    bool valid;
  };
  const Case cases[] = {
      {"7707083893", true},    {"7707083894", false},   {"500100732259", true},
      {"500100732258", false}, {"500100732269", false}, {"770708389", false},
      {"77070838930", false},  {"770708389A", false},   {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(core::IsValidInn(c.inn), c.valid) << c.inn;
}

TEST(IsValidAccount, ValidAccountsPassAndEverySingleDigitChangeFails) {
  for (const char* base :
       {"40817810016500012345", "40817810900000000001", "42301810000000000000", "99999999999999999999"}) {
    const std::string account = WithControlKey(base);
    EXPECT_TRUE(core::IsValidAccount(account)) << account;
    EXPECT_EQ(core::AccountCheckValue(account), 0) << account;
    for (std::size_t i = 0; i < account.size(); ++i) {
      for (char d = '0'; d <= '9'; ++d) {
        if (d == account[i]) continue;
        std::string changed = account;
        changed[i] = d;
        EXPECT_FALSE(core::IsValidAccount(changed)) << changed;
      }
    }
  }
}

TEST(IsValidAccount, CheckValueIsLastDigitTimesThree) {
  const std::string valid = WithControlKey("40817810016500012345");
  std::string off_by_one = valid;
  // The last digit has weight 1: one more (or nine less) leaves 1 over.
  off_by_one[19] = valid[19] == '9' ? '0' : static_cast<char>(valid[19] + 1);
  // The sum now ends in 1, and 1 * 3 = 3.
  EXPECT_EQ(core::AccountCheckValue(off_by_one), 3);
}

TEST(IsValidAccount, NonDigitsAreRejectedWithoutError) {
  const std::string valid = WithControlKey("40817810016500012345");
  // The first digit, the control digit and the last digit; '\xC0' is a negative value where char
  // is signed.
  for (std::size_t at : {0u, 8u, 19u}) {
    for (char bad : {'A', ' ', '-', '\xC0'}) {
      std::string account = valid;
      account[at] = bad;
      EXPECT_FALSE(core::IsValidAccount(account)) << account;
    }
  }
}

TEST(WeightedDigitSum, MaskSelectsAndWeightsMultiply) {
  EXPECT_EQ(core::WeightedDigitSum("123", "111", "111"), 6);
  EXPECT_EQ(core::WeightedDigitSum("046500999", "000000111", "000000713"), 7 * 9 + 9 + 3 * 9);
  // A digit that the mask skips takes its weight with it: 8 and the weight 3 drop out, which
  // leaves 18 + 28 = 46.
  EXPECT_EQ(core::WeightedDigitSum("98765", "101", "234"), 9 * 2 + 7 * 4);  // only the mask's length counts
  EXPECT_EQ(core::WeightedDigitSum("5", "", ""), 0);
}

}  // namespace
