/*
 * Checks the text that ValidateEmployee returns for an editor state: empty when the form may be
 * saved, otherwise one line per problem. Most tests are tables of cases, where each starts from a
 * valid state, changes it through the values or the editor rules, and compares the whole list of
 * lines, so an unexpected extra complaint fails as well as a lost one. Lines about missing or
 * malformed values come first, followed by those about text that can't be stored.
 */
#include "employees/employee_validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "employee_fixture.h"

namespace {

using employees::EditorState;
using employees::ValidateEmployee;
using test::Lines;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The prefixes come from the code under test while the field names are spelled out in the cases,
// so rewording a prefix needs no change here.
std::string Missing(const std::string& what) { return employees::kMissing + what; }
std::string Bad(const std::string& what) { return employees::kBadFormat + what; }
std::string Unstorable(const std::string& label) { return employees::kUnstorable + label; }

// These two complaints also carry a description of the expected form after the field name.
const std::string kBadPhone = Bad("Моб. телефон") + employees::kPhoneFormat;
const std::string kBadPodr = Bad("Код подразделения документа") + employees::kPodrFormat;

TEST(ValidateEmployee, EmptyNewFormListsEveryMissingFieldInOrder) {
  // Document type, country and region are preselected here, which is why the list below doesn't
  // mention them. The next test covers their absence.
  const EditorState state = employees::NewEmployeeEditor(test::AnyEntry);
  const std::vector<std::string> expected = {Missing("Фамилия"),
                                             Missing("Имя"),
                                             Missing("Пол"),
                                             Missing("Дата рождения"),
                                             Missing("Место рождения"),
                                             Missing("Моб. телефон"),
                                             Missing("СНИЛС"),
                                             Missing("Серия документа"),
                                             Missing("Номер документа"),
                                             Missing("Код подразделения документа"),
                                             Missing("Дата выдачи документа"),
                                             Missing("Кем выдан документ"),
                                             Missing("Улица"),
                                             Missing("Тип улицы"),
                                             Missing("Дом"),
                                             Missing("Тип карты")};
  const std::string message = ValidateEmployee(state);
  EXPECT_THAT(Lines(message), ElementsAreArray(expected));
  // Lines are separated by a line break, not ended by one. The message must hold at least two
  // characters here, or the unsigned subtraction wraps and substr throws.
  EXPECT_NE(message.substr(message.size() - 2), "\r\n");
}

TEST(ValidateEmployee, FormWithoutAnyChoiceAlsoMissesTheLookups) {
  // A default state has nothing chosen, as opposed to the preselected one above. Only the three
  // lookups are searched for, since the remaining lines are covered there.
  const EditorState blank;  // no dictionary held an entry to preselect
  const std::vector<std::string> lines = Lines(ValidateEmployee(blank));
  for (const char* what : {"Тип документа", "Гражданство", "Регион"})
    EXPECT_THAT(lines, ::testing::Contains(Missing(what))) << what;
}

TEST(ValidateEmployee, CompleteFormPasses) { EXPECT_EQ(ValidateEmployee(test::ValidState()), ""); }

// The change is applied to a fresh valid state, and lines is the complete expected answer in
// order. An empty list means the form passes.
struct Case {
  const char* what;
  std::function<void(EditorState&)> change;
  std::vector<std::string> lines;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Built anew for each case, so no change carries over to the next one.
    EditorState state = test::ValidState();
    c.change(state);
    EXPECT_THAT(Lines(ValidateEmployee(state)), ElementsAreArray(c.lines)) << c.what;
  }
}

// A phone is trimmed, must then be ten characters long and must begin with 9; the rest isn't
// looked at. "9-23-45-67" has ten characters and passes, and so does 9 followed by nine "Ж", which
// is 19 bytes in UTF-8.
TEST(ValidateEmployee, Phone) {
  ExpectCases({
      {"empty", [](EditorState& s) { s.values.phone = ""; }, {Missing("Моб. телефон")}},
      {"blanks only", [](EditorState& s) { s.values.phone = "   "; }, {Missing("Моб. телефон")}},
      {"ten digits from 8", [](EditorState& s) { s.values.phone = "8123456789"; }, {kBadPhone}},
      {"nine digits from 9", [](EditorState& s) { s.values.phone = "912345678"; }, {kBadPhone}},
      {"eleven digits", [](EditorState& s) { s.values.phone = "91234567890"; }, {kBadPhone}},
      {"blanks around", [](EditorState& s) { s.values.phone = " 9123456789 "; }, {}},
      {"only the first character is tested", [](EditorState& s) { s.values.phone = "9-23-45-67"; }, {}},
      {"ten characters, not bytes", [](EditorState& s) { s.values.phone = "9ЖЖЖЖЖЖЖЖЖ"; }, {}},
  });
}

// The form asks for a hyphen in fourth place and seven characters. The value isn't trimmed for
// this test, so in " 123-456" the hyphen slides to fifth place and is refused, although blanks
// alone count as missing.
TEST(ValidateEmployee, DepartmentCode) {
  ExpectCases({
      {"no hyphen", [](EditorState& s) { s.values.docPodr = "123456"; }, {kBadPodr}},
      {"hyphen misplaced", [](EditorState& s) { s.values.docPodr = "12-3456"; }, {kBadPodr}},
      {"right form", [](EditorState& s) { s.values.docPodr = "123-456"; }, {}},
      {"other characters are not tested", [](EditorState& s) { s.values.docPodr = "АБВ-ГДЕ"; }, {}},
      {"leading blank counts", [](EditorState& s) { s.values.docPodr = " 123-456"; }, {kBadPodr}},
      {"empty", [](EditorState& s) { s.values.docPodr = ""; }, {Missing("Код подразделения документа")}},
      {"blanks only", [](EditorState& s) { s.values.docPodr = "  "; }, {Missing("Код подразделения документа")}},
      {"non-resident: not tested",
       [](EditorState& s) {
         // The choice goes through the editor rules so that residency follows the country; 398
         // makes the person a non-resident.
         employees::ChooseCountry(s, 398);
         s.values.docPodr = "12";
       },
       {}},
      {"resident by document type \"Н\": not tested",
       [](EditorState& s) {
         employees::ChooseCountry(s, 398);
         // This document type turns the foreigner back into a resident, yet the form of the code
         // is still not tested. The code is set after it because a change of document type empties
         // that box in the editor.
         employees::ChooseDocumentType(s, std::string(employees::kDocResidence));
         s.values.docPodr = "12";
       },
       {}},
  });
}

TEST(ValidateEmployee, Snils) {
  // The first nine digits of 112233445 weighted 9 down to 1 give 9+8+14+12+15+12+12+8+5 = 95, so
  // 95 is the right ending and 94 is not. Separators are refused, but blanks around the number are
  // trimmed.
  ExpectCases({
      {"wrong check number", [](EditorState& s) { s.values.snils = "11223344594"; }, {Bad("СНИЛС")}},
      {"with separators", [](EditorState& s) { s.values.snils = "112-233-445 95"; }, {Bad("СНИЛС")}},
      {"with a letter", [](EditorState& s) { s.values.snils = "1122334459A"; }, {Bad("СНИЛС")}},
      {"blanks around", [](EditorState& s) { s.values.snils = " 11223344595 "; }, {}},
      {"required and empty", [](EditorState& s) { s.values.snils = ""; }, {Missing("СНИЛС")}},
      {"optional and empty",
       [](EditorState& s) {
         // A foreign country makes the number optional, so leaving it empty is accepted.
         employees::ChooseCountry(s, 398);
         s.values.snils = "";
       },
       {}},
      {"optional but wrong",
       [](EditorState& s) {
         // Optional covers absence only: a number that was entered still has to pass the check.
         employees::ChooseCountry(s, 398);
         s.values.snils = "11223344594";
       },
       {Bad("СНИЛС")}},
  });
}

TEST(ValidateEmployee, AccountNumber) {
  // An account is optional, but once given it needs 20 digits and a matching control key. The
  // control case moves the last digit, index 19, on by one, with 9 going to 0. Length and digits
  // stay right, so the key check alone can refuse it.
  ExpectCases({
      {"empty is allowed", [](EditorState& s) { s.values.account = ""; }, {}},
      {"19 characters", [](EditorState& s) { s.values.account.pop_back(); }, {Bad("Номер счета")}},
      {"wrong control key",
       [](EditorState& s) { s.values.account[19] = s.values.account[19] == '9' ? '0' : s.values.account[19] + 1; },
       {Bad("Номер счета")}},
      {"a letter among 20", [](EditorState& s) { s.values.account[5] = 'A'; }, {Bad("Номер счета")}},
      {"blanks around", [](EditorState& s) { s.values.account = " " + s.values.account + " "; }, {}},
  });
}

TEST(ValidateEmployee, SettlementAndCardType) {
  // A settlement name calls for a type, but a type alone raises nothing. The card type must not be
  // blank; its text is not compared with a list.
  ExpectCases({
      {"settlement without its type",
       [](EditorState& s) { employees::SetPlace(s, "Берёзовка"); },
       {Missing("Тип населенного пункта")}},
      {"settlement with its type",
       [](EditorState& s) {
         employees::SetPlace(s, "Берёзовка");
         s.values.placeType = "с";
       },
       {}},
      {"type without a settlement", [](EditorState& s) { s.values.placeType = "с"; }, {}},
      {"card type of blanks", [](EditorState& s) { s.values.cardType = "  "; }, {Missing("Тип карты")}},
      {"card type free text", [](EditorState& s) { s.values.cardType = "UNION"; }, {}},
  });
}

TEST(ValidateEmployee, TextTheCodePageCannotHoldIsRefused) {
  // Cyrillic "ё" and Latin "ë" look alike, but the table's code page holds just the first. A phone
  // is counted in whole characters: nine digits and an emoji make ten and give one line, while
  // eight digits and an emoji make nine and give two. Counting UTF-16 units would take the second
  // for ten.
  ExpectCases({
      {"Latin ë", [](EditorState& s) { s.values.lastName = "NOËL"; }, {Unstorable("Фамилия")}},
      {"Latin ë lower", [](EditorState& s) { s.values.latinFirstName = "zoë"; }, {Unstorable("Имя (лат)")}},
      {"Kazakh ә", [](EditorState& s) { s.values.city = "Алмәты"; }, {Unstorable("Город")}},
      {"emoji", [](EditorState& s) { s.values.docWho = "ОВД 🙂"; }, {Unstorable("Кем выдан")}},
      {"Cyrillic ё is stored", [](EditorState& s) { s.values.firstName = "ПЁТР"; }, {}},
      {"after the other lines, in the window's order",
       [](EditorState& s) {
         // The assignments run against the window's order, in which the second name comes before
         // the flat, so the order of the lines has to come from the validator.
         s.values.flat = "ә";
         s.values.house = "";
         s.values.secondName = "🙂";
       },
       {Missing("Дом"), Unstorable("Отчество"), Unstorable("Кв.")}},
      {"a phone of ten characters, one of them unstorable",
       [](EditorState& s) { s.values.phone = "912345678🙂"; },
       {Unstorable("Моб. телефон")}},
      {"a phone of nine characters, one of them unstorable",
       [](EditorState& s) { s.values.phone = "91234567🙂"; },
       {kBadPhone, Unstorable("Моб. телефон")}},
  });
}

}  // namespace
