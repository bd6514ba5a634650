// Checksum tests of an insurance number (SNILS), a taxpayer number (ИНН) and
// of an account number.
//
// Pure functions of their arguments; the account test also reads the bank
// identification code of this build (build::kBik). Neither test throws: a
// wrong length, a character that is not a decimal digit or a wrong checksum
// all give false, and the caller words its own message.
#pragma once

#include <string_view>

namespace core {

// True when s is exactly eleven decimal digits whose last two form the check
// number of the first nine (weights 9 … 1; sums of 100 and 101, and remainders
// of 100 modulo 101, need the check number 00).
bool IsValidSnils(std::string_view s);

// True when s is 10 decimal digits whose last is the control digit of the
// first nine (an organization's taxpayer number), or 12 digits whose last two
// are the control digits of the first ten and eleven (a person's).
bool IsValidInn(std::string_view s);

// True when every character of a is a decimal digit and the control key of
// the account, taken together with the bank code, holds.
// REQUIRES: a.size() == 20 (callers check the length themselves).
bool IsValidAccount(std::string_view a);

// (last decimal digit of S + B) × 3, where S is the account's digit sum with
// weights 7, 1, 3 … and B the bank part (7, 1, 3 on the bank code's digits 7–9).
// Zero for a valid account.
// REQUIRES: a is 20 decimal digits.
int AccountCheckValue(std::string_view a);

// Sum over i < mask.size() of digit(value[i]) × digit(mask[i]) × digit(weights[i]).
// REQUIRES: value and weights at least as long as mask; all three decimal digits.
int WeightedDigitSum(std::string_view value, std::string_view mask, std::string_view weights);

}  // namespace core
