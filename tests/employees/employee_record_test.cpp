/*
 * Follows employee values into the DBF table and back. AppendEmployee makes a new record; an edit
 * goes to a record by number and key, takes a snapshot with OpenEmployee and hands that snapshot
 * to RewriteEmployee, which measures the stored record against it before writing. Another copy of
 * the program is played by a second component open on the same folder. Results are mostly read
 * through a separate component, so the checks see what reached the file.
 */
#include "employees/employee_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "employee_fixture.h"
#include "employees/editor_rules.h"
#include "tests/support/program_folder.h"

namespace {

namespace col = tables::col;
using employees::EmployeeValues;

// No case below has a conflict to ask about.
const employees::KeepYours kNotAsked = [](const employees::ChangeConflict& c) {
  ADD_FAILURE() << "asked: " << employees::ConflictQuestion(c);
  return false;
};

class EmployeeRecordTest : public ::testing::Test {
 protected:
  // folder is declared before table, so it exists when the table is opened in it, and on
  // destruction the table goes first.
  EmployeeRecordTest() : table(test::OpenEmployees(folder.Dir())) {}

  // Appends a record as another writer (the import, an older version) would
  // have left it: the values written as they are, then `extra`.
  std::int64_t Store(const EmployeeValues& v, std::string_view org,
                     const std::function<void(TDbfDataSet&)>& extra = {}) {
    const std::int64_t n = employees::AppendEmployee(*table, v, org);
    if (extra) {
      // AppendEmployee leaves the table on the new record, so this edit changes that record and no
      // other.
      table->Edit();
      extra(*table);
      table->Post();
    }
    return n;
  }

  // A column of record n, read back through a component of its own.
  std::string Column(std::int64_t n, const char* column) const {
    const auto reader = test::OpenEmployees(folder.Dir());
    reader->SetRecNo(n);
    // If the position was not taken, the value returned would come from a different record; this
    // makes that visible.
    EXPECT_EQ(reader->RecNo(), n);
    return reader->FieldByName(column).AsString();
  }

  testsupport::ProgramFolder folder;
  std::unique_ptr<TDbfDataSet> table;
};

TEST_F(EmployeeRecordTest, NewEmployeeWritesEveryColumnTrimmed) {
  // Blanks go in front of some values, behind others or on both sides, so that trimming shows in
  // the stored columns.
  EmployeeValues v = test::ValidValues();
  v.cardType = " VISA ";
  v.lastName = "  ПЕТРОВ ";
  v.birthPlace = " г. Ирбит ";
  v.docPodr = " 660-001 ";
  v.phone = " 9123456789";
  v.place = " Кедровка ";
  v.placeType = "д";
  v.latinLastName = " PETROV ";
  v.latinFirstName = " IVAN";
  const std::int64_t n = employees::AppendEmployee(*table, v, "0012");
  EXPECT_EQ(table->RecNo(), n);
  // Several column names do not match what they hold: the card type is in kCknNum, the sex in
  // kCusMail, the district in kRegion and the account in kNCard. The Latin names are easy to swap:
  // kEName takes the first name and kEFName the last name. The archive and selection marks of a
  // new employee are empty.
  const std::vector<std::pair<const char*, std::string>> expected = {{col::kCknNum, "VISA"},
                                                                     {col::kLastName, "ПЕТРОВ"},
                                                                     {col::kFirstName, "ИВАН"},
                                                                     {col::kSecondNam, "ИВАНОВИЧ"},
                                                                     {col::kCusMail, "М"},
                                                                     {col::kBirthday, "17.05.1980"},
                                                                     {col::kBirPlc, "г. Ирбит"},
                                                                     {col::kCitizen, "Р"},
                                                                     {col::kCntrCod, "643"},
                                                                     {col::kDocType, "Р"},
                                                                     {col::kDocSer, "6500"},
                                                                     {col::kDocNum, "123456"},
                                                                     {col::kDocWhen, "01.06.2005"},
                                                                     {col::kDocWho, "ОВД Ленинского района"},
                                                                     {col::kEName, "IVAN"},
                                                                     {col::kEFName, "PETROV"},
                                                                     {col::kReg, "66"},
                                                                     {col::kRegion, "Ленинский"},
                                                                     {col::kCity, "Екатеринбург"},
                                                                     {col::kPlaceType, "д"},
                                                                     {col::kPlace, "Кедровка"},
                                                                     {col::kStreetTyp, "ул"},
                                                                     {col::kStreet, "Ленина"},
                                                                     {col::kHouse, "1"},
                                                                     {col::kBody, "2"},
                                                                     {col::kFlat, "3"},
                                                                     {col::kPhone1, "9123456789"},
                                                                     {col::kSnils, test::kValidSnils},
                                                                     {col::kDocPodr, "660-001"},
                                                                     {col::kNCard, test::ValidAccount()},
                                                                     {col::kNumReestrLower, "0012"},
                                                                     {col::kDeleted, ""},
                                                                     {col::kSelected, ""}};
  for (const auto& [column, value] : expected) EXPECT_EQ(Column(n, column), value) << column;
}

TEST_F(EmployeeRecordTest, ReadBackGivesTheWrittenValues) {
  EmployeeValues v = test::ValidValues();
  v.place = "Кедровка";
  v.placeType = "д";
  employees::AppendEmployee(*table, v, "0012");
  EmployeeValues expected = v;
  expected.citizen = "";  // the stored letter is not loaded
  // No positioning is needed before reading, because the table still stands on the record just
  // appended.
  EXPECT_EQ(employees::ReadEmployeeValues(*table), expected);
  // The key starts with the first name and has the last name third, unlike the order of the editor
  // values.
  EXPECT_EQ(employees::ReadEmployeeKey(*table),
            (employees::EmployeeKey{"ИВАН", "ИВАНОВИЧ", "ИВАНОВ", *data::Date::FromYmd(1980, 5, 17)}));
}

TEST_F(EmployeeRecordTest, CardTypeIsTrimmedForNewAndAsTypedForEdit) {
  struct Row {
    bool edit;
    const char* typed;
    const char* stored;
  };
  // An edit keeps leading blanks, so " VISA" loses its last letter in the four-character column.
  // Trailing blanks disappear in either case: a DBF character column is padded with blanks, and
  // "MIR" and "MIR  " cannot be told apart once stored.
  for (const Row& r : std::vector<Row>{{false, " VISA", "VISA"},
                                       {false, "MIR  ", "MIR"},
                                       {true, " MIR", " MIR"},
                                       {true, " VISA", " VIS"},  // the column holds four characters
                                       {true, "MIR  ", "MIR"}}) {
    EmployeeValues v = test::ValidValues();
    v.cardType = r.typed;
    // The edit rows rewrite this record. For the new rows it is just an earlier record, and n is
    // replaced below by the number of the second one.
    std::int64_t n = employees::AppendEmployee(*table, test::ValidValues(), "0012");
    if (r.edit) {
      ASSERT_TRUE(employees::RewriteEmployee(*table, employees::OpenEmployee(*table), v, "0012", kNotAsked));
    } else {
      n = employees::AppendEmployee(*table, v, "0012");
    }
    EXPECT_EQ(Column(n, col::kCknNum), r.stored) << (r.edit ? "Edit" : "New") << " '" << r.typed << "'";
  }
}

TEST_F(EmployeeRecordTest, SettlementTypeIsWrittenOnlyWithASettlementName) {
  struct Row {
    const char* what;
    const char* storedType;  // PLACE_TYPE before an edit; nullptr for a new employee
    const char* place;
    const char* written;
  };
  // A name made of blanks counts as no name. An edit that empties the name leaves the type column
  // as it was, whereas a new record gets an empty one.
  const std::vector<Row> rows = {
      {"new, type without a name", nullptr, "", ""},    {"new, name of blanks", nullptr, "  ", ""},
      {"new, name and type", nullptr, "Кедровка", "с"}, {"edit, name emptied: the old type stays", "д", "", "д"},
      {"edit, name and type", "д", "Кедровка", "с"},
  };
  for (const Row& r : rows) {
    EmployeeValues v = test::ValidValues();
    v.place = r.place;
    // The type typed is "с" in all rows, so a "д" found afterwards can only be the one stored
    // before.
    v.placeType = "с";
    std::int64_t n;
    if (r.storedType) {
      EmployeeValues before = test::ValidValues();
      before.place = "Берёзовка";
      before.placeType = r.storedType;
      n = employees::AppendEmployee(*table, before, "0012");
      // The snapshot is taken right before the save, so the stored record still equals it and no
      // question arises, even though the new values differ.
      ASSERT_TRUE(employees::RewriteEmployee(*table, employees::OpenEmployee(*table), v, "0012", kNotAsked));
    } else {
      n = employees::AppendEmployee(*table, v, "0012");
    }
    EXPECT_EQ(Column(n, col::kPlaceType), r.written) << r.what;
  }
}

TEST_F(EmployeeRecordTest, EditOfAnArchivedEmployeeMovesItToTheCurrentOrganizationInTheArchive) {
  // Both marks are set in a second step because AppendEmployee leaves them empty.
  const std::int64_t n = Store(test::ValidValues(), "0011", [](TDbfDataSet& t) {
    t.FieldByName(col::kDeleted).SetAsString("*");
    t.FieldByName(col::kSelected).SetAsString("*");
  });
  EmployeeValues v = test::ValidValues();
  v.phone = "9000000000";
  ASSERT_TRUE(employees::RewriteEmployee(*table, employees::OpenEmployee(*table), v, "0013", kNotAsked));
  // The organization passed to the save replaces "0011", while both stars stay: editing neither
  // brings the employee back from the archive nor drops the selection.
  EXPECT_EQ(Column(n, col::kNumReestrLower), "0013");
  EXPECT_EQ(Column(n, col::kDeleted), "*");
  EXPECT_EQ(Column(n, col::kSelected), "*");
  EXPECT_EQ(Column(n, col::kPhone1), "9000000000");
}

TEST_F(EmployeeRecordTest, StoredResidencyThatDisagreesWithTheRuleIsReplaced) {
  struct Row {
    int country;
    const char* docType;
    const char* storedCitizen;
    const char* written;
  };
  // Each row stores the letter that the rule would not give. Country 643 with document "Р" makes a
  // resident, "Р"; country 398 with the same document gives "Н"; country 398 with document "Н"
  // gives "Р" again.
  for (const Row& r : std::vector<Row>{{643, "Р", "Н", "Р"}, {398, "Р", "Р", "Н"}, {398, "Н", "Н", "Р"}}) {
    EmployeeValues v = test::ValidValues();
    v.country = r.country;
    v.docType = r.docType;
    const std::int64_t n =
        Store(v, "0012", [&](TDbfDataSet& t) { t.FieldByName(col::kCitizen).SetAsString(r.storedCitizen); });
    ASSERT_TRUE(employees::GoToEmployee(*table, n, employees::ReadEmployeeKey(*table)));
    const employees::OpenedEmployee opened = employees::OpenEmployee(*table);
    // The residency is worked out anew here, so the values to save are those of the editor state
    // and not the opened ones. AnyEntry accepts every key, which keeps the dictionaries out of the
    // result.
    const employees::EditorState state = employees::EditEmployeeEditor(opened.values, test::AnyEntry);
    ASSERT_TRUE(employees::RewriteEmployee(*table, opened, state.values, "0012", kNotAsked));
    EXPECT_EQ(Column(n, col::kCitizen), r.written) << r.country << " " << r.docType;
  }
}

TEST_F(EmployeeRecordTest, NamesakesAreEachEditedThroughTheirOwnRecordNumber) {
  EmployeeValues first = test::ValidValues(), second = test::ValidValues();
  first.phone = "9000000001";
  second.phone = "9000000002";
  const std::int64_t a = employees::AppendEmployee(*table, first, "0012");
  const std::int64_t b = employees::AppendEmployee(*table, second, "0012");
  // Name and birth date are the same in both records, so this one key fits both and only the
  // record number tells them apart.
  const employees::EmployeeKey key = employees::ReadEmployeeKey(*table);
  // The later record is edited first: a search by key alone would stop at the earlier one, and the
  // check of the old phone would fail.
  for (const auto& [n, phone] :
       std::vector<std::pair<std::int64_t, std::string>>{{b, "9111111112"}, {a, "9111111111"}}) {
    EmployeeValues v = test::ValidValues();
    v.phone = phone;
    ASSERT_TRUE(employees::GoToEmployee(*table, n, key));
    const employees::OpenedEmployee opened = employees::OpenEmployee(*table);
    EXPECT_EQ(opened.values.phone, n == a ? "9000000001" : "9000000002");
    ASSERT_TRUE(employees::RewriteEmployee(*table, opened, v, "0012", kNotAsked));
  }
  EXPECT_EQ(Column(a, col::kPhone1), "9111111111");
  EXPECT_EQ(Column(b, col::kPhone1), "9111111112");
}

TEST_F(EmployeeRecordTest, EditDoesNothingWhenTheRecordNoLongerCarriesTheKey) {
  struct Row {
    const char* what;
    std::int64_t recNo;
    std::function<void(TDbfDataSet& other)> meanwhile;  // another copy of the program, on recNo
  };
  const auto remove = [](TDbfDataSet& t) { t.Delete(); };
  // The numbers rely on a table that starts empty and gets three records. Record 2 has a neighbour
  // on either side, while record 3 is the last and has none after it.
  const std::vector<Row> rows = {
      {"renamed", 2,
       [](TDbfDataSet& t) {
         t.Edit();
         t.FieldByName(col::kFirstName).SetAsString("ПЁТР");
         t.Post();
       }},
      {"birth date changed", 2,
       [](TDbfDataSet& t) {
         t.Edit();
         t.FieldByName(col::kBirthday).SetAsDate(testsupport::Day(1981, 1, 1));
         t.Post();
       }},
      {"deleted", 2, remove},
      {"the last one deleted", 3, remove},
  };
  for (const Row& r : rows) {
    // A folder for each row, since the change made in one row would otherwise still be there in
    // the next.
    testsupport::ProgramFolder own;
    const auto employees = test::OpenEmployees(own.Dir());
    // All three records carry the same key. A save that looked for the key elsewhere, once its own
    // record had lost it, would find a namesake and overwrite the wrong person.
    for (int i = 0; i < 3; ++i) employees::AppendEmployee(*employees, test::ValidValues(), "0012");
    const employees::EmployeeKey key = employees::ReadEmployeeKey(*employees);
    ASSERT_TRUE(employees::GoToEmployee(*employees, r.recNo, key));
    // The snapshot is taken before the other copy's change, so it still holds the key that the
    // record is about to lose.
    const employees::OpenedEmployee opened = employees::OpenEmployee(*employees);
    {
      const auto other = test::OpenEmployees(own.Dir());
      other->SetRecNo(r.recNo);
      r.meanwhile(*other);
    }
    EmployeeValues v = test::ValidValues();
    v.phone = "9000000000";
    // The save must refuse by returning false, without a question: kNotAsked would record a
    // failure.
    EXPECT_FALSE(employees::RewriteEmployee(*employees, opened, v, "0013", kNotAsked)) << r.what;
    const auto reader = test::OpenEmployees(own.Dir());
    for (reader->First(); !reader->Eof(); reader->Next()) {
      // Neither the new phone nor organization "0013" may appear in any record that can still be
      // read, the namesakes included.
      EXPECT_EQ(reader->FieldByName(col::kPhone1).AsString(), "9123456789") << r.what;
      EXPECT_EQ(reader->FieldByName(col::kNumReestrLower).AsString(), "0012") << r.what;
    }
  }
}

// The other copy writes the account again while the user reads the question
// about its first change: the save then asks about the value it holds now.
TEST_F(EmployeeRecordTest, AChangeWhileTheQuestionIsOpenIsAskedAboutAgain) {
  const std::int64_t n = employees::AppendEmployee(*table, test::ValidValues(), "0012");
  // Holds the account from before either foreign write; against it the stored value counts as
  // changed by the other copy.
  const employees::OpenedEmployee opened = employees::OpenEmployee(*table);
  const auto other = test::OpenEmployees(folder.Dir());
  const auto write = [&](const std::string& account) {
    other->SetRecNo(n);
    other->Edit();
    other->FieldByName(col::kNCard).SetAsString(account);
    other->Post();
  };
  // Different endings give three distinct accounts, each with a matching control digit, so the
  // text of a question shows which value it was about.
  const std::string mine = test::ValidAccount("11111"), first = test::ValidAccount("22222"),
                    second = test::ValidAccount("33333");
  write(first);
  EmployeeValues v = opened.values;
  // The opened values come without the residency letter, which is kept apart in opened.citizen.
  // Copying it leaves the account as the only value that differs from the snapshot.
  v.citizen = opened.citizen;
  v.account = mine;
  std::vector<std::string> asked;
  ASSERT_TRUE(employees::RewriteEmployee(*table, opened, v, "0012", [&](const employees::ChangeConflict& c) {
    asked.push_back(c.field + ": " + c.theirs + " / " + c.yours);
    // Writes while the save is waiting for the answer, and only the first time; a write at each
    // question would give the save a new conflict every time.
    if (asked.size() == 1) write(second);
    // The first answer is false and the second true. Since the account stored in the end is mine,
    // the answer about the outdated value must not have settled the matter.
    return asked.size() == 2;
  }));
  EXPECT_EQ(asked, (std::vector<std::string>{"Номер счета: " + first + " / " + mine,
                                             "Номер счета: " + second + " / " + mine}));
  EXPECT_EQ(Column(n, col::kNCard), mine);
}

TEST_F(EmployeeRecordTest, NoRecordNumberFindsNothingInAnEmptyTable) {
  // Number 0 together with an empty key must give false and not count as a match on nothing.
  EXPECT_FALSE(employees::GoToEmployee(*table, 0, employees::EmployeeKey{}));
}

TEST_F(EmployeeRecordTest, EditSwitchesOffAFilterLeftOnTheTable) {
  const std::int64_t n = employees::AppendEmployee(*table, test::ValidValues(), "0012");
  const employees::OpenedEmployee opened = employees::OpenEmployee(*table);
  // The employee belongs to "0012", so this filter hides the very record to be saved.
  table->SetFilter("num_reestr = '9999'");
  table->SetFiltered(true);
  ASSERT_TRUE(employees::RewriteEmployee(*table, opened, test::ValidValues(), "0013", kNotAsked));
  // The filter is not put back after the save, so a caller that still needs it has to set it
  // again.
  EXPECT_FALSE(table->Filtered());
  EXPECT_EQ(Column(n, col::kNumReestrLower), "0013");
}

}  // namespace
