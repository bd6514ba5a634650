/*
 * Checks the rules behind the employee editor, where an EditorState holds the values and the
 * looks, that is which boxes are required or shown. ResidencyFor decides from country and document
 * type; ChooseCountry, ChooseDocumentType and SetPlace are the events that change a state and must
 * keep its looks in step. NewEmployeeEditor and EditEmployeeEditor build the starting state and
 * ask a callback whether a dictionary holds a key before choosing it. The tests drive these
 * functions directly, without a window.
 */
#include "employees/editor_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "employee_fixture.h"

namespace {

using employees::Dictionary;
using employees::EditorLooks;
using employees::EditorState;
using employees::Residency;
using Doc = std::optional<std::string>;

// Serves throughout as the country that is not 643.
constexpr int kForeign = 398;
const Doc kPassport = employees::kDocPassport;
const Doc kResidence = employees::kDocResidence;
// A document type that is neither of the two above, for the cases where the type has no special
// effect.
const Doc kForeignPassport = "И";

TEST(ResidencyRule, CitizenshipAndDocumentTypeDecide) {
  struct Row {
    std::optional<int> country;
    Doc docType;
    Residency expected;  // citizen, department code required, SNILS required
  };
  // Country 643 gives "Р" with both requirements whatever the document, even none. With another
  // country, or none, only kResidence gives "Р", and then the department code is required but the
  // SNILS is not.
  const std::vector<Row> rows = {
      {643, kPassport, {"Р", true, true}},
      {643, kResidence, {"Р", true, true}},
      {643, kForeignPassport, {"Р", true, true}},
      {643, std::nullopt, {"Р", true, true}},
      {kForeign, kPassport, {"Н", false, false}},
      {kForeign, kForeignPassport, {"Н", false, false}},
      {kForeign, kResidence, {"Р", true, false}},
      {std::nullopt, kPassport, {"Н", false, false}},  // the country dictionary not open yet
      {std::nullopt, kResidence, {"Р", true, false}},
      {kForeign, std::nullopt, {"Н", false, false}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(employees::ResidencyFor(r.country, r.docType), r.expected)
        << r.country.value_or(-1) << " " << r.docType.value_or("(none)");
}

TEST(ResidencyRule, TransitionsBothWaysFromANewEmployee) {
  struct Step {
    const char* what;
    std::function<void(EditorState&)> act;
    const char* citizen;
    EditorLooks looks;  // SNILS required, code required, code shown, settlement type required
  };
  // The steps share one state and depend on their order, each starting from what the one before
  // left. The first two looks follow residency, while the third follows the document type alone:
  // true after kPassport, false after the other two. For example, going from kResidence back to
  // kPassport under country 643 changes only that third flag.
  const std::vector<Step> steps = {
      {"foreign citizen with a passport",
       [](EditorState& s) { employees::ChooseCountry(s, kForeign); },
       "Н",
       {false, false, true, false}},
      {"then document type Н",
       [](EditorState& s) { employees::ChooseDocumentType(s, kResidence); },
       "Р",
       {false, true, false, false}},
      {"then home citizenship",
       [](EditorState& s) { employees::ChooseCountry(s, 643); },
       "Р",
       {true, true, false, false}},
      {"then the passport again",
       [](EditorState& s) { employees::ChooseDocumentType(s, kPassport); },
       "Р",
       {true, true, true, false}},
      {"foreign again",
       [](EditorState& s) { employees::ChooseCountry(s, kForeign); },
       "Н",
       {false, false, true, false}},
      {"a foreign passport",
       [](EditorState& s) { employees::ChooseDocumentType(s, kForeignPassport); },
       "Н",
       {false, false, false, false}},
      {"home citizenship with it",
       [](EditorState& s) { employees::ChooseCountry(s, 643); },
       "Р",
       {true, true, false, false}},
  };
  EditorState state = employees::NewEmployeeEditor(test::AnyEntry);
  for (const Step& step : steps) {
    step.act(state);
    EXPECT_EQ(state.values.citizen, step.citizen) << step.what;
    EXPECT_EQ(state.looks, step.looks) << step.what;
  }
}

TEST(DocumentTypeEvent, ChangeEmptiesTheDepartmentCode) {
  // ValidState already has kPassport and the code "660-001", so the first call chooses what is
  // chosen and must leave the code alone.
  EditorState state = test::ValidState();
  employees::ChooseDocumentType(state, kPassport);  // no change: nothing happens
  EXPECT_EQ(state.values.docPodr, "660-001");
  employees::ChooseDocumentType(state, kResidence);
  EXPECT_EQ(state.values.docPodr, "");
  // The code is filled in again, as otherwise it would be empty already and the change to no type
  // would prove nothing.
  state.values.docPodr = "660-002";
  employees::ChooseDocumentType(state, std::nullopt);
  EXPECT_EQ(state.values.docPodr, "");
}

TEST(SettlementNameEvent, TypeIsRequiredWhileANameIsThere) {
  EditorState state;
  // One state runs through all rows, so the flag is seen going both on and off. A name of blanks
  // alone does not count as a name, yet the text is stored as typed, with its blanks.
  for (const auto& [place, required] : std::vector<std::pair<std::string, bool>>{
           {"Берёзовка", true}, {"", false}, {"   ", false}, {" Кедровка ", true}}) {
    employees::SetPlace(state, place);
    EXPECT_EQ(state.looks.settlementTypeRequired, required) << '"' << place << '"';
    EXPECT_EQ(state.values.place, place);
  }
}

// Dictionaries that hold every key but those listed.
employees::EntryExists Without(std::vector<std::pair<Dictionary, data::Value>> missing) {
  // The list moves into the returned function, which outlives this call; capturing it by reference
  // would leave it dangling.
  return [missing = std::move(missing)](Dictionary d, const data::Value& key) {
    // Dictionary and key must both agree, so the same key in another dictionary is still found.
    for (const auto& [md, mk] : missing)
      if (md == d && mk == key) return false;
    return true;
  };
}

TEST(NewEmployeeEditor, PreselectsPassportHomeCountryAndRegion) {
  const EditorState state = employees::NewEmployeeEditor(test::AnyEntry);
  // Starting from default values makes the comparison cover the whole record: anything preselected
  // beyond these four values would fail it.
  employees::EmployeeValues expected;
  expected.docType = kPassport;
  expected.country = 643;
  expected.region = 66;
  expected.citizen = "Р";
  EXPECT_EQ(state.values, expected);
  // The last flag is false because a new employee has no settlement name yet.
  EXPECT_EQ(state.looks, (EditorLooks{true, true, true, false}));
}

TEST(NewEmployeeEditor, AnEntryNotFoundIsNotChosen) {
  struct Row {
    const char* what;
    Dictionary dictionary;
    data::Value key;
    Doc docType;
    std::optional<int> country, region;
    const char* citizen;
    EditorLooks looks;
  };
  // Each row takes one entry away and the other two must still be chosen. Without the home country
  // the citizenship counts as not 643, so the result turns to "Н" and both requirements fall away;
  // a missing region changes no looks.
  const std::vector<Row> rows = {
      {"no passport type", Dictionary::DocType, "Р", std::nullopt, 643, 66, "Р", {true, true, true, false}},
      {"no home country", Dictionary::Country, 643, kPassport, std::nullopt, 66, "Н", {false, false, true, false}},
      {"no default region", Dictionary::Region, 66, kPassport, 643, std::nullopt, "Р", {true, true, true, false}},
  };
  for (const Row& r : rows) {
    const EditorState state = employees::NewEmployeeEditor(Without({{r.dictionary, r.key}}));
    EXPECT_EQ(state.values.docType, r.docType) << r.what;
    EXPECT_EQ(state.values.country, r.country) << r.what;
    EXPECT_EQ(state.values.region, r.region) << r.what;
    EXPECT_EQ(state.values.citizen, r.citizen) << r.what;
    EXPECT_EQ(state.looks, r.looks) << r.what;
  }
}

TEST(EditEmployeeEditor, KeepsTheStoredDepartmentCodeAndDerivesResidency) {
  employees::EmployeeValues stored = test::ValidValues();
  stored.citizen = "";  // not loaded
  stored.place = "Берёзовка";
  stored.placeType = "с";
  const EditorState state = employees::EditEmployeeEditor(stored, test::AnyEntry);
  // Only the citizen value may differ from what was stored, since it is derived from country and
  // document type when the editor opens.
  employees::EmployeeValues expected = stored;
  expected.citizen = "Р";
  EXPECT_EQ(state.values, expected);
  // Choosing another document type empties this code, so opening a record must not be treated as
  // such a change.
  EXPECT_EQ(state.values.docPodr, "660-001");
  // The fourth flag is true because a settlement name is stored.
  EXPECT_EQ(state.looks, (EditorLooks{true, true, true, true}));
}

TEST(EditEmployeeEditor, LooksFollowTheStoredChoices) {
  struct Row {
    const char* what;
    std::optional<int> country;
    Doc docType;
    const char* citizen;
    EditorLooks looks;
  };
  const std::vector<Row> rows = {
      {"foreign citizen, passport", kForeign, kPassport, "Н", {false, false, true, false}},
      {"foreign citizen, residence permit", kForeign, kResidence, "Р", {false, true, false, false}},
      {"home citizen, foreign passport", 643, kForeignPassport, "Р", {true, true, false, false}},
  };
  for (const Row& r : rows) {
    // Each row takes fresh values, so unlike the steps of the transition test these rows do not
    // depend on one another.
    employees::EmployeeValues stored = test::ValidValues();
    stored.country = r.country;
    stored.docType = r.docType;
    const EditorState state = employees::EditEmployeeEditor(stored, test::AnyEntry);
    EXPECT_EQ(state.values.citizen, r.citizen) << r.what;
    EXPECT_EQ(state.looks, r.looks) << r.what;
    // The code survives even where the document type hides its box, as in the second and third
    // rows.
    EXPECT_EQ(state.values.docPodr, "660-001") << r.what;
  }
}

TEST(EditEmployeeEditor, StoredKeysMissingFromTheDictionariesLeaveTheLookupsEmpty) {
  employees::EmployeeValues stored = test::ValidValues();
  stored.sex = "X";
  stored.placeType = "zz";
  stored.place = "Берёзовка";
  // Sex, settlement type and country are reported as not found, so their stored values are dropped
  // instead of being kept as unknown keys.
  const EditorState state = employees::EditEmployeeEditor(
      stored, Without({{Dictionary::Sex, "X"}, {Dictionary::PlaceType, "zz"}, {Dictionary::Country, 643}}));
  EXPECT_EQ(state.values.sex, std::nullopt);
  EXPECT_EQ(state.values.placeType, std::nullopt);
  EXPECT_EQ(state.values.country, std::nullopt);
  // Only the document type's event ran, while the citizenship counted as not 643.
  EXPECT_EQ(state.values.citizen, "Н");
  // The street type's key is found, so a missing neighbour does not clear it.
  EXPECT_EQ(state.values.streetType, "ул");
}

}  // namespace
