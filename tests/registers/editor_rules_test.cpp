/*
 * Pins down three sets of editing rules as plain function calls on values, with no window
 * involved: which controls are enabled, which keys a one-digit field takes, and what refuses a
 * save. Key acceptance depends on what the field already holds, so Typed carries the text from key
 * to key and the tests compare the final content.
 */
#include "registers/editor_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using registers::EditorEnabling;
using registers::EditorSituation;

// The eight cases are every combination of locked or not, rows or none, and residence chosen or
// not. They amount to this: deleting needs rows and no lock, the residence can change just while
// there are no rows (even when locked), adding needs a chosen residence and no lock, and the grid
// follows the lock alone.
TEST(EditorEnabling, FollowsTheLockTheRowsAndTheResidence) {
  struct Case {
    EditorSituation situation;
    EditorEnabling expected;  // deleteRow, residence, addEmployees, gridEditable
  } cases[] = {
      {{.locked = false, .rows = 0, .residenceChosen = false}, {false, true, false, true}},
      {{.locked = false, .rows = 0, .residenceChosen = true}, {false, true, true, true}},
      {{.locked = false, .rows = 3, .residenceChosen = true}, {true, false, true, true}},
      {{.locked = false, .rows = 3, .residenceChosen = false}, {true, false, false, true}},
      {{.locked = true, .rows = 0, .residenceChosen = false}, {false, true, false, false}},
      {{.locked = true, .rows = 0, .residenceChosen = true}, {false, true, false, false}},
      {{.locked = true, .rows = 3, .residenceChosen = true}, {false, false, false, false}},
      {{.locked = true, .rows = 1, .residenceChosen = false}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    const EditorEnabling got = registers::Enabling(c.situation);
    EXPECT_EQ(got, c.expected) << "locked " << c.situation.locked << " rows " << c.situation.rows << " residence "
                               << c.situation.residenceChosen;
  }
}

// What the field holds after the keys are typed one after the other into an
// empty field, each taken or dropped by the rule ("\b" is Backspace).
std::string Typed(const std::vector<std::string>& keys) {
  std::string field;
  for (const std::string& key : keys) {
    if (!registers::KvdAccepts(field, key)) continue;
    if (key == "\b") {
      // The guard matters because pop_back on an empty string is undefined, and the cases do press
      // Backspace in an empty field. It removes one byte, which is a whole character for the
      // digits the rule should let in.
      if (!field.empty()) field.pop_back();
    } else {
      field += key;
    }
  }
  return field;
}

// The last case traces as "1", then "x" dropped, then Backspace to empty, then a Backspace with
// nothing to remove, then "5" accepted because the field is free again.
TEST(KvdInput, HoldsAtMostOneDigitFromOneToFive) {
  struct Case {
    std::vector<std::string> keys;
    const char* field;
  } cases[] = {
      {{"1"}, "1"},
      {{"1", "2"}, "1"},            // a second digit is dropped
      {{"5"}, "5"},                 // the codes 4 and 5 of one-time payments
      {{"4"}, "4"},
      {{"6"}, ""},
      {{"0"}, ""},
      {{"a"}, ""},
      {{"К"}, ""},
      {{" "}, ""},
      {{"-"}, ""},
      {{"3", "\b", "2"}, "2"},      // Backspace empties it for another digit
      {{"\b"}, ""},
      {{"1", "x", "\b", "\b", "5"}, "5"},
  };
  for (const Case& c : cases) {
    std::string keys;
    // Backspace is spelled out so that a failure message shows it instead of sending a control
    // character to the terminal.
    for (const std::string& k : c.keys) keys += (k == "\b" ? std::string("<BS>") : k) + " ";
    EXPECT_EQ(Typed(c.keys), c.field) << keys;
  }
}

// "12" fails although both digits are allowed singly, blanks are not trimmed, and a digit of
// another script does not count as one.
TEST(KvdInput, AWholeTextIsEmptyOrOneAllowedDigit) {
  for (const char* ok : {"", "1", "2", "3", "4", "5"}) EXPECT_TRUE(registers::KvdValid(ok)) << ok;
  for (const char* bad : {"0", "6", "12", "a", " 1", "1 ", "١"}) EXPECT_FALSE(registers::KvdValid(bad)) << bad;
}

TEST(SaveRefusal, NoRowsThenASumNotAboveZero) {
  struct Case {
    int rows;
    double sum;
    const char* refusal;  // nullptr: may be saved
  } cases[] = {
      {0, 0, registers::kNoRowsMessage},
      {0, 500, registers::kNoRowsMessage},  // the count is checked first
      {2, 0, registers::kSumNotPositiveMessage},
      {2, -0.01, registers::kSumNotPositiveMessage},
      {1, -1500, registers::kSumNotPositiveMessage},
      {1, 0.01, nullptr},
      {3, 1500, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> got = registers::SaveRefusal(c.rows, c.sum);
    // A null refusal must not reach std::string, whose construction from a null pointer is
    // undefined. Wrapping the message also makes the comparison one of characters, not of
    // pointers.
    if (c.refusal)
      EXPECT_EQ(got, std::string(c.refusal)) << c.rows << " " << c.sum;
    else
      EXPECT_EQ(got, std::nullopt) << c.rows << " " << c.sum;
  }
}

}  // namespace
