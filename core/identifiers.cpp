/*
 * Checks digit strings by weighted sums of their digits. Each validity test settles length and
 * digits first, because the arithmetic behind it indexes characters without bounds checks. The
 * account test adds a part taken from the build's bank code, so its result depends on the build as
 * well.
 */
#include "core/identifiers.h"

#include <algorithm>
#include <iterator>

#include "build_constants.h"

namespace core {
namespace {

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Digit(char c) { return c - '0'; }

constexpr std::string_view kAccountMask = "11111111111111111111";
constexpr std::string_view kAccountWeights = "71371371371371371371";
// The zeros leave only the last three digits of the bank code in the sum.
constexpr std::string_view kBankMask = "000000111";
constexpr std::string_view kBankWeights = "000000713";
static_assert(std::string_view(build::kBik).size() == kBankMask.size(),
              "the bank identification code has nine digits");

}  // namespace

bool IsValidSnils(std::string_view s) {
  if (s.size() != 11 || !AllDigits(s)) return false;
  const int check = Digit(s[9]) * 10 + Digit(s[10]);
  int sum = 0;
  for (int k = 0; k < 9; ++k) sum += Digit(s[k]) * (9 - k);
  // The digits 112233445 sum to 95, so the check number is 95; nine nines sum to 405, and 405
  // modulo 101 is 1, so it is 01.
  if (sum < 100) return check == sum;
  if (sum <= 101) return check == 0;
  const int r = sum % 101;
  return check == (r == 100 ? 0 : r);
}

int WeightedDigitSum(std::string_view value, std::string_view mask, std::string_view weights) {
  int total = 0;
  for (std::size_t i = 0; i < mask.size(); ++i)
    total += Digit(value[i]) * Digit(mask[i]) * Digit(weights[i]);
  return total;
}

int AccountCheckValue(std::string_view a) {
  const int s = WeightedDigitSum(a, kAccountMask, kAccountWeights);
  const int b = WeightedDigitSum(build::kBik, kBankMask, kBankWeights);
  // Zero only when s + b ends in 0; a total of 47 gives 7 × 3 = 21.
  return ((s + b) % 10) * 3;
}

bool IsValidAccount(std::string_view a) {
  if (a.size() != kAccountMask.size() || !AllDigits(a)) return false;
  return AccountCheckValue(a) == 0;
}

bool IsValidInn(std::string_view s) {
  if ((s.size() != 10 && s.size() != 12) || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
  // The control digit over the digits before it, with the weights' tail.
  auto control = [&](size_t count) {
    static constexpr int kWeights[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    int sum = 0;
    // Nine digits start at weight 2, ten at 7 and eleven at 3, so the last digit counted always
    // meets weight 8.
    for (size_t i = 0; i < count; ++i) sum += (s[i] - '0') * kWeights[std::size(kWeights) - count + i];
    // A remainder of 10 becomes control digit 0.
    return sum % 11 % 10;
  };
  if (s.size() == 10) return control(9) == s[9] - '0';
  return control(10) == s[10] - '0' && control(11) == s[11] - '0';
}

}  // namespace core
