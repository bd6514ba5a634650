/*
 * Tests a combo box that lists one field of a dataset and yields another field as its key. In the
 * default mode the box and the dataset's current record follow each other: moving the dataset
 * changes the selection, and choosing an entry moves the dataset. In ValueOnly mode the box uses
 * the dataset just as a list and holds a key of its own. Most tests fill a small in-memory table,
 * attach a box, act on one side and check the other, along with the number of ValueChanged
 * signals; the last test repeats the basics over a table file.
 */
#include "framework/widgets/lookup_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "engine/dbf_dataset.h"
#include "engine/dbf_layout.h"
#include "framework/data/mem_table.h"
#include "tests/core/qt_app_helper.h"
#include "tests/support/temp_folder.h"

namespace {

using widgets::LookupBox;
using Mode = LookupBox::Mode;

struct Org {
  std::string number;
  std::string name;
};

// NUM text(4) as the key, NAME text(40) as the shown field, ID integer.
class Orgs : public data::MemTable {
 public:
  Orgs() {
    AddFieldDef("NUM", data::FieldType::String, 4);
    AddFieldDef("NAME", data::FieldType::String, 40);
    AddFieldDef("ID", data::FieldType::Integer);
  }
  // Opens the table and numbers ID from 1 in the order given, so "0001" has ID 1 in the lists used
  // here. First() is needed because appending leaves the table on the last record added.
  void Fill(const std::vector<Org>& orgs) {
    Open();
    int id = 1;
    for (const Org& o : orgs) AppendRecord({o.number, o.name, id++});
    First();
  }
  // Gives "none" for an empty table, where there is no record to read a field from.
  std::string Current(const char* field = "NUM") { return IsEmpty() ? "none" : FieldByName(field).AsString(); }
};

// The box's entries as "a|b|c", for failure messages.
std::string Listed(const LookupBox& box) {
  std::string out;
  for (int i = 0; i < box.count(); ++i) out += (i ? "|" : "") + box.itemText(i).toStdString();
  return out;
}

class LookupBoxTest : public ::testing::Test {
 protected:
  // Creating the application here is early enough, since the fixture has no widget members; the
  // boxes are made inside the test bodies.
  void SetUp() override { test::EnsureQtApplication(); }
  // The same name twice ("Альфа" 0001 and 0003) and one other.
  void FillThree() { orgs.Fill({{"0001", "Альфа"}, {"0002", "Бета"}, {"0003", "Альфа"}}); }

  // As a member it outlives the boxes, which are locals of the tests.
  Orgs orgs;
};

TEST_F(LookupBoxTest, ListsTheShownFieldOfEveryRecordInTableOrderAsAFixedList) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  EXPECT_EQ(Listed(box), "Альфа|Бета|Альфа");
  EXPECT_FALSE(box.isEditable());
  EXPECT_EQ(box.CurrentText().toStdString(), "Альфа");
  EXPECT_EQ(box.KeyValue(), data::Value("0001"));
}

TEST_F(LookupBoxTest, FollowsTheDataSetsMovesAndReportsEachOnce) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  // Attached after SetDataSet, so the first selection is not counted.
  QSignalSpy changed(&box, &LookupBox::ValueChanged);

  orgs.Next();
  EXPECT_EQ(box.KeyValue(), data::Value("0002"));
  orgs.Last();
  EXPECT_EQ(box.KeyValue(), data::Value("0003"));
  orgs.Locate("NUM", data::Value("0001"));
  EXPECT_EQ(box.KeyValue(), data::Value("0001"));
  EXPECT_EQ(changed.count(), 3);
  orgs.First();  // already there
  // First() on the first record changes neither record nor key, so the count stays at three.
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(LookupBoxTest, ChoosingAnEntryMovesTheDataSetBeforeTheChangeIsReported) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  std::vector<std::string> seen;  // the dataset's record when the change arrives
  QObject::connect(&box, &LookupBox::ValueChanged, [&] { seen.push_back(orgs.Current()); });

  QTest::keyClick(&box, Qt::Key_Down);
  EXPECT_EQ(orgs.Current(), "0002");
  QTest::keyClick(&box, Qt::Key_End);
  EXPECT_EQ(orgs.Current(), "0003");
  QTest::keyClick(&box, Qt::Key_Home);
  EXPECT_EQ(orgs.Current(), "0001");
  // The handler reads the dataset at the moment of the signal. Old numbers here would mean that
  // the signal came before the move.
  EXPECT_EQ(seen, (std::vector<std::string>{"0002", "0003", "0001"}));
  EXPECT_EQ(orgs.State(), data::DataSetState::Browse);
}

TEST_F(LookupBoxTest, NamesakesAreToldApartByTheirRecord) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  box.setCurrentIndex(2);  // as a click on the second "Альфа"
  EXPECT_EQ(orgs.Current(), "0003");
  EXPECT_EQ(box.currentIndex(), 2);
  orgs.First();
  // Both records show "Альфа", so a lookup by text would give 0 for either. Getting 0 and then 2
  // shows that the entry is found by its record.
  EXPECT_EQ(box.currentIndex(), 0);
  orgs.Last();
  EXPECT_EQ(box.currentIndex(), 2);
}

TEST_F(LookupBoxTest, SetTextSelectsTheFirstEntryOfThatName) {
  struct Case {
    const char* text;
    bool found;
    const char* shown;
    const char* current;  // the dataset's NUM afterwards; it starts on 0002
  };
  const Case cases[] = {
      {"Альфа", true, "Альфа", "0001"},
      {"Бета", true, "Бета", "0002"},
      {"Альфа  ", true, "Альфа", "0001"},  // trailing blanks ignored
      {"альфа", false, "", "0002"},        // case matters
      {"Гамма", false, "", "0002"},        // unknown: empty, the dataset stays
      {"", false, "", "0002"},
  };
  // Each case has its own table standing on 0002, between the two namesakes, so a move to 0001 can
  // be told from no move at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Orgs table;
    table.Fill({{"0001", "Альфа"}, {"0002", "Бета"}, {"0003", "Альфа"}});
    table.Next();
    LookupBox box;
    box.SetDataSet(&table, "NAME", "NUM");
    EXPECT_EQ(box.SetText(QString::fromUtf8(c.text)), c.found);
    EXPECT_EQ(box.CurrentText().toStdString(), c.shown);
    EXPECT_EQ(table.Current(), c.current);
    // A text that is not found clears the box's key, while the dataset keeps its record.
    EXPECT_EQ(box.KeyValue().IsNull(), !c.found);
  }
}

TEST_F(LookupBoxTest, ValueChangedCountsChangesOfRecordOrKeyNotOfText) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  QSignalSpy changed(&box, &LookupBox::ValueChanged);

  // The text is that of the current record 0001, so selecting its first match changes nothing.
  box.SetText(QStringLiteral("Альфа"));  // already shown
  EXPECT_EQ(changed.count(), 0);
  orgs.Edit();  // a rename of the shown record: same value
  orgs.FieldByName("NAME").SetAsString("Альфа-Плюс");
  orgs.Post();
  EXPECT_EQ(box.CurrentText().toStdString(), "Альфа-Плюс");
  EXPECT_EQ(changed.count(), 0);
  orgs.Edit();  // a new key of the shown record: a new value
  orgs.FieldByName("NUM").SetAsString("0009");
  orgs.Post();
  EXPECT_EQ(box.KeyValue(), data::Value("0009"));
  // The record is the same but its key went from 0001 to 0009, and that counts as a change of
  // value.
  EXPECT_EQ(changed.count(), 1);
  box.SetText(QStringLiteral("Гамма"));  // to nothing
  EXPECT_EQ(changed.count(), 2);
  // The box is already empty after the unknown name, so clearing it again is not reported.
  box.SetText(QString());
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(LookupBoxTest, AppendAndDeleteRebuildTheList) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  QSignalSpy changed(&box, &LookupBox::ValueChanged);

  orgs.AppendRecord({"0004", "Гамма", 4});
  EXPECT_EQ(Listed(box), "Альфа|Бета|Альфа|Гамма");
  EXPECT_EQ(box.CurrentText().toStdString(), "Гамма");  // the new record is current
  // One append gives one signal, for the move from 0001 to 0004; rebuilding the list adds none of
  // its own.
  EXPECT_EQ(changed.count(), 1);

  orgs.Locate("NUM", data::Value("0002"));
  orgs.Delete();
  EXPECT_EQ(Listed(box), "Альфа|Альфа|Гамма");
  // Compared with wherever the dataset landed, so the test does not depend on which neighbour
  // becomes current after a delete.
  EXPECT_EQ(box.KeyValue(), data::Value(orgs.Current()));
  EXPECT_EQ(changed.count(), 3);  // to 0002, then to its neighbour
}

TEST_F(LookupBoxTest, RebuildLeavesTheDataSetOnItsRecordWithItsEndFlags) {
  orgs.Fill({{"0001", "А"}, {"0002", "Б"}, {"0003", "В"}});
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");

  orgs.Last();
  orgs.Delete();  // steps back from the end: Eof
  EXPECT_EQ(orgs.Current(), "0002");
  // The box has to read all records to rebuild its list, yet the position and the end flag left by
  // Delete() must be as if it had not.
  EXPECT_TRUE(orgs.Eof());
  EXPECT_EQ(Listed(box), "А|Б");

  orgs.Last();
  orgs.First();  // a full change that leaves Bof set
  EXPECT_TRUE(orgs.Bof());
  EXPECT_EQ(orgs.Current(), "0001");
}

TEST_F(LookupBoxTest, APendingEditIsNeitherPostedNorCancelledByTheBox) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");

  orgs.Edit();
  orgs.FieldByName("NAME").SetAsString("Омега");
  ASSERT_EQ(orgs.State(), data::DataSetState::Edit);
  orgs.FieldByName("NUM").SetAsString("0007");  // still editable
  // The list keeps the stored name "Альфа" while the edit is pending; "Омега" shows only after
  // Post().
  EXPECT_EQ(Listed(box), "Альфа|Бета|Альфа");
  orgs.Post();
  EXPECT_EQ(Listed(box), "Омега|Бета|Альфа");
  EXPECT_EQ(box.KeyValue(), data::Value("0007"));

  orgs.Append();
  orgs.FieldByName("NAME").SetAsString("Новая");
  EXPECT_EQ(orgs.State(), data::DataSetState::Insert);
  orgs.Cancel();
  // The cancelled record never reached the list, and the dataset was still in Insert state until
  // Cancel() was called.
  EXPECT_EQ(Listed(box), "Омега|Бета|Альфа");
}

TEST_F(LookupBoxTest, NothingChangesWhileControlsAreDisabled) {
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  QSignalSpy changed(&box, &LookupBox::ValueChanged);

  // Until EnableControls() the box ignores the dataset, so the append and the move to the last
  // record reach it together and give one signal, from 0001 to 0004.
  orgs.DisableControls();
  orgs.AppendRecord({"0004", "Гамма", 4});
  orgs.Last();
  EXPECT_EQ(Listed(box), "Альфа|Бета|Альфа");
  EXPECT_EQ(changed.count(), 0);
  orgs.EnableControls();
  EXPECT_EQ(Listed(box), "Альфа|Бета|Альфа|Гамма");
  EXPECT_EQ(box.CurrentText().toStdString(), "Гамма");
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(LookupBoxTest, ClosedAndEmptyDataSetsShowNothing) {
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");  // closed
  QSignalSpy changed(&box, &LookupBox::ValueChanged);
  EXPECT_EQ(box.count(), 0);
  EXPECT_TRUE(box.KeyValue().IsNull());
  EXPECT_FALSE(box.SetText(QStringLiteral("Альфа")));

  orgs.Open();  // empty
  EXPECT_EQ(box.count(), 0);
  EXPECT_TRUE(box.CurrentText().isEmpty());
  // With nothing to choose, the key press must not add a record to the empty table.
  QTest::keyClick(&box, Qt::Key_Down);
  EXPECT_TRUE(orgs.IsEmpty());

  orgs.AppendRecord({"0001", "Альфа", 1});
  EXPECT_EQ(box.CurrentText().toStdString(), "Альфа");
  orgs.Delete();  // the only one
  EXPECT_EQ(box.count(), 0);
  EXPECT_TRUE(box.KeyValue().IsNull());
  orgs.AppendRecord({"0002", "Бета", 2});
  orgs.Close();
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(changed.count(), 4);  // Альфа, none, Бета, none
  // A null dataset detaches the box and leaves it empty.
  box.SetDataSet(nullptr, "NAME", "NUM");
  EXPECT_EQ(box.count(), 0);
}

TEST_F(LookupBoxTest, AWrongFieldNameIsReportedWhenTheDataSetOpens) {
  LookupBox box;
  // The table is still closed, so the wrong name is accepted here and the error comes out of
  // Open().
  box.SetDataSet(&orgs, "TITLE", "NUM");
  EXPECT_THROW(orgs.Open(), data::DatabaseError);
}

TEST_F(LookupBoxTest, ValueOnlyHoldsAKeyAndNeverMovesTheDataSet) {
  struct Case {
    data::Value key;
    const char* shown;
  };
  const Case cases[] = {
      {data::Value(2), "Б"},    // the key's own type
      {data::Value("3"), "В"},  // a text for an integer key
      {data::Value(2.0), "Б"},  // a float for an integer key
      {data::Value(99), ""},    // unknown
      {data::Value("x"), ""},   // no such integer
      {data::Value(), ""},      // null
  };
  orgs.Fill({{"0001", "А"}, {"0002", "Б"}, {"0003", "В"}});
  // Off the first record, so that a move to either side would show in the checks for "0002" below.
  orgs.Next();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "ID", Mode::ValueOnly);
  EXPECT_TRUE(box.KeyValue().IsNull());  // nothing chosen at first
  for (const Case& c : cases) {
    SCOPED_TRACE(data::DebugText(c.key));
    box.SetKeyValue(c.key);
    EXPECT_EQ(box.CurrentText().toStdString(), c.shown);
    // A key that matches no record is not kept: whenever the shown text is empty, KeyValue() is
    // null, as with 99.
    EXPECT_EQ(box.KeyValue().IsNull(), *c.shown == '\0');
    EXPECT_EQ(orgs.Current(), "0002");
  }
  box.SetKeyValue(1);
  QTest::keyClick(&box, Qt::Key_Down);
  // The arrow key steps from ID 1 to ID 2 in the box alone; the dataset stays where it was.
  EXPECT_EQ(box.KeyValue(), data::Value(2));
  EXPECT_EQ(orgs.Current(), "0002");
  orgs.Last();
  // It does not work the other way round either: moving the dataset to ID 3 leaves the box on 2.
  EXPECT_EQ(box.KeyValue(), data::Value(2));
}

TEST_F(LookupBoxTest, ValueOnlyTextKeysIgnoreTrailingBlanks) {
  orgs.Fill({{"Р", "Паспорт РФ"}, {"И", "Иностранный паспорт"}});
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM", Mode::ValueOnly);
  // The stored key is "И"; the two blanks after it are not compared.
  box.SetKeyValue("И  ");
  EXPECT_EQ(box.CurrentText().toStdString(), "Иностранный паспорт");
  box.SetKeyValue("");
  EXPECT_TRUE(box.CurrentText().isEmpty());
}

TEST_F(LookupBoxTest, ValueOnlyReportsEachChangeAndKeepsItsKeyAcrossRebuilds) {
  orgs.Fill({{"0001", "А"}, {"0002", "Б"}, {"0003", "В"}});
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "ID", Mode::ValueOnly);
  QSignalSpy changed(&box, &LookupBox::ValueChanged);

  box.SetKeyValue(3);
  box.SetKeyValue(3);
  // Setting the same key twice is one change.
  EXPECT_EQ(changed.count(), 1);
  orgs.First();
  orgs.Delete();  // another record goes: the key stays
  // With the first record gone, the entry for ID 3 moves from index 2 to index 1, so the selection
  // has to be found again by key.
  EXPECT_EQ(box.CurrentText().toStdString(), "В");
  EXPECT_EQ(changed.count(), 1);
  orgs.Last();
  // Last() stands on ID 3, the chosen record. Without it the key has nothing to refer to, so it
  // becomes null and that is the second change.
  orgs.Delete();  // the chosen one goes
  EXPECT_TRUE(box.KeyValue().IsNull());
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(LookupBoxTest, F4AndAltDownOpenTheList) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F4, Qt::NoModifier},
                                                            {Qt::Key_Down, Qt::AltModifier}};
  FillThree();
  LookupBox box;
  box.SetDataSet(&orgs, "NAME", "NUM");
  box.show();
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(key);
    QTest::keyClick(&box, key, modifiers);
    EXPECT_TRUE(box.view()->isVisible());
    // Closed again so that the next key is tested from a closed list.
    box.hidePopup();
    EXPECT_EQ(orgs.Current(), "0001");  // opening moves nothing
  }
}

// The same over a table file: deleted records are not listed, texts cross
// the code page, and the record numbers tell namesakes apart.
TEST_F(LookupBoxTest, WorksOverATableFile) {
  testsupport::TempFolder dir;
  {
    // The inner block closes the stream, so the whole image is on disk before the dataset opens
    // the file.
    std::ofstream out(dir.Path("dict_sex.dbf"), std::ios::binary);
    const std::string image =
        dbf_layout::BuildTableImage(dbf_layout::kVersionDb3, {{"ID", 'N', 4}, {"CNAME", 'C', 16}, {"CVALUE", 'C', 1}});
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
  }
  TDbfDataSet dict;
  dict.SetDatabaseName(dir.Path().string());
  dict.SetTableName("dict_sex.dbf");
  dict.SetTranslateASCII(false);
  dict.Open();
  dict.AppendRecord({1, "Мужской", "М"});
  dict.AppendRecord({2, "Удалённый", "У"});
  // Deletes the record just appended, which is current. It keeps its number, so the records after
  // it are 3 and 4, and entries 0, 1, 2 of the list stand for records 1, 3, 4.
  dict.Delete();
  dict.AppendRecord({3, "Женский", "Ж"});
  dict.AppendRecord({4, "Женский", "Ж"});

  LookupBox sex;
  sex.SetDataSet(&dict, "CNAME", "CVALUE", Mode::ValueOnly);
  EXPECT_EQ(Listed(sex), "Мужской|Женский|Женский");
  sex.SetKeyValue("Ж");
  // Two records have the key "Ж"; the first of them in list order is chosen.
  EXPECT_EQ(sex.currentIndex(), 1);

  LookupBox follows;
  follows.SetDataSet(&dict, "CNAME", "ID");
  follows.setCurrentIndex(2);
  // Entry 2 is record 4, not 3, because the deleted record 2 has a number but no entry.
  EXPECT_EQ(dict.RecNo(), 4);
  EXPECT_TRUE(follows.SetText(QStringLiteral("Женский")));
  // SetText takes the first "Женский", so the dataset goes back from record 4 to its namesake,
  // record 3.
  EXPECT_EQ(dict.RecNo(), 3);
  EXPECT_EQ(follows.KeyValue(), data::Value(3));
}

}  // namespace
