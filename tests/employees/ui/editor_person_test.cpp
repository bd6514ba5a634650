// The employee editor alone, over the dictionaries of a fresh program folder:
// what the controls show after the rules ran, the filling, the keys, the
// limits of the boxes and the message of Save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <string>
#include <vector>

#include "employees/employee_validation.h"
#include "employees/ui/memo_box.h"
#include "employees/ui/unit_editor_person.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/lookup_box.h"
#include "framework/seams/scripted_messages.h"
#include "tests/core/qt_app_helper.h"
#include "tests/employees/employee_fixture.h"
#include "tests/support/program_folder.h"
#include "typing_helper.h"

namespace {

using employees::Dictionary;
using employees::EmployeeValues;
using employees::Tform_editor_person;
using widgets::ScriptedMessages;

// A key the Country dictionary holds and that differs from kHomeCountry; the transition test
// asserts that the box really takes it.
constexpr int kForeignCountry = 398;

// Reads the look from the palette: a box counts as required when its Base colour equals the
// application's tooltip colour. On a theme where that colour is white, every white box would count
// as required.
bool Required(const QWidget* box) {
  return box->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::ToolTipBase);
}

// Any Base colour other than the tooltip one is reported as "white" here; only
// RequiredLookIsTheTooltipColourAndDiffersFromWhite compares with the real white.
std::string Look(const QWidget* box) { return Required(box) ? "required" : "white"; }

// What the rule-driven controls show, as one line.
std::string Seen(const Tform_editor_person& e) {
  // The box and its label must go together: if either is hidden, the line says "hidden".
  // isHidden() is used because isVisible() is false for every child of a window that is not shown,
  // and most tests never show the editor.
  const bool shown = !e.edtDOC_PODR->isHidden() && !e.cxLabel17->isHidden();
  return "residency " + e.edtCITIZEN->text().toStdString() + ", SNILS " + Look(e.edtSNILS) + ", code " +
         Look(e.edtDOC_PODR) + (shown ? " shown" : " hidden") + ", settlement type " + Look(e.lcbDICT_TYPEPLACE);
}

// The looks as the window shows them, in the rules' terms.
employees::EditorLooks LooksSeen(const Tform_editor_person& e) {
  // The values are given by position: SNILS required, code required, code shown, settlement type
  // required. The order must match EditorLooks, since four bools in the wrong order still compile.
  return {Required(e.edtSNILS), Required(e.edtDOC_PODR), !e.edtDOC_PODR->isHidden(), Required(e.lcbDICT_TYPEPLACE)};
}

// Every test gets its own program folder, an empty message script and an editor already bound to
// the folder's dictionaries but not yet filled or shown.
class EditorPersonTest : public ::testing::Test {
 protected:
  // The editor is created in the body and not as a plain member, because a widget may only be
  // constructed once the QApplication exists. Binding comes before any Fill, as keys can only be
  // found in loaded dictionaries.
  EditorPersonTest() {
    test::EnsureQtApplication();
    editor = std::make_unique<Tform_editor_person>(&messages);
    editor->BindDictionaries(folder.Dir());
  }

  // Gives the rule functions the same dictionaries that the boxes use, by asking the editor
  // itself. The lambda keeps `this`, so it must not outlive the test.
  employees::EntryExists Exists() {
    return [this](Dictionary d, const data::Value& key) { return editor->HasEntry(d, key); };
  }
  // Puts the rules' starting values for a new employee into the editor; the keys they offer are
  // checked through Exists(), so the dictionaries must be bound.
  void FillNew() { editor->Fill(employees::NewEmployeeEditor(Exists()).values); }

  // Focus and key tests need an exposed, active window, otherwise QApplication::focusWidget()
  // stays null. A failed ASSERT leaves only this helper: the failure is recorded, but the calling
  // test goes on.
  void ShowAndFocus(QWidget* box) {
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    editor->activateWindow();
    box->setFocus();
  }

  // The declaration order matters: the editor gets a pointer to messages and reads from folder, so
  // it stands last and is destroyed first.
  testsupport::ProgramFolder folder;
  ScriptedMessages messages;
  std::unique_ptr<Tform_editor_person> editor;
};

// Checks the looks straight after binding, with no Fill, so they come from the construction of the
// editor and not from a loaded employee.
TEST_F(EditorPersonTest, RequiredLookIsTheTooltipColourAndDiffersFromWhite) {
  // Without this difference the two loops below could not tell a required box from an ordinary
  // one.
  ASSERT_NE(QApplication::palette().color(QPalette::ToolTipBase), QColor(Qt::white));
  const Tform_editor_person& e = *editor;
  const QWidget* required[] = {e.edtLAST_NAME, e.edtFIRST_NAME,   e.lcbDICT_SEX,    e.dedBIRTHDAY, e.memBIRPLC,
                               e.edtPHONE1,    e.lcbDICT_TYPEDOC, e.edtDOC_SER,     e.edtDOC_NUM,  e.dedDOC_WHEN,
                               e.memDOC_WHO,   e.lcbDICT_COUNTRY, e.lcbDICT_REGION, e.edtSTREET,   e.lcbDICT_TYPESTREET,
                               e.edtHOUSE,     e.cmbCARD_TYPE};
  const QWidget* white[] = {e.edtSECOND_NAM, e.edtREGION, e.edtCITY,   e.edtPLACE, e.edtBODY,
                            e.edtFLAT,       e.edtACCNUM, e.edtEFNAME, e.edtENAME};
  for (const QWidget* box : required) EXPECT_TRUE(Required(box)) << box->objectName().toStdString();
  for (const QWidget* box : white)
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white)) << box->objectName().toStdString();
  // The residency is empty because nothing was filled yet, while the looks already equal those of
  // a new employee in the next test.
  EXPECT_EQ(Seen(e), "residency , SNILS required, code required shown, settlement type white");
}

TEST_F(EditorPersonTest, NewEmployeeStartsAsAResidentWithPassportHomeCountryAndRegion) {
  FillNew();
  EXPECT_EQ(editor->lcbDICT_TYPEDOC->CurrentText().toStdString(), "Паспорт гражданина Российской Федерации");
  EXPECT_EQ(editor->lcbDICT_REGION->CurrentText().toStdString(), "Свердловская область");
  EXPECT_EQ(editor->lcbDICT_COUNTRY->KeyValue(), data::Value(employees::kHomeCountry));
  // Index -1 means that no sex is preselected; the user has to choose one, and Save reports it as
  // missing until then.
  EXPECT_EQ(editor->lcbDICT_SEX->currentIndex(), -1);
  EXPECT_EQ(Seen(*editor), "residency Р, SNILS required, code required shown, settlement type white");
}

// Each step is one choice, made on the control as the user makes it; the
// controls must show the rule's result, both ways round.
TEST_F(EditorPersonTest, ResidencyTransitionsShowOnTheControls) {
  // One choice: the dictionary tells which box is changed, key is the entry chosen and seen is the
  // whole line that Seen() must give afterwards.
  struct Step {
    Dictionary dictionary;
    data::Value key;
    const char* seen;
  };
  // The steps build on each other, so their order matters. Here SNILS is required only with the
  // home country, and the code is shown only with type "Р". Step 2 keeps the foreign country but
  // takes type "Н": the residency turns to "Р" and the code required, though hidden, while SNILS
  // stays white. Step 4 returns to the home country with type "И", so the code stays hidden until
  // step 5 picks "Р".
  const Step steps[] = {
      {Dictionary::Country, kForeignCountry, "residency Н, SNILS white, code white shown, settlement type white"},
      {Dictionary::DocType, "Н", "residency Р, SNILS white, code required hidden, settlement type white"},
      {Dictionary::DocType, "И", "residency Н, SNILS white, code white hidden, settlement type white"},
      {Dictionary::Country, employees::kHomeCountry,
       "residency Р, SNILS required, code required hidden, settlement type white"},
      {Dictionary::DocType, "Р", "residency Р, SNILS required, code required shown, settlement type white"},
      {Dictionary::Country, kForeignCountry, "residency Н, SNILS white, code white shown, settlement type white"},
      {Dictionary::Country, employees::kHomeCountry,
       "residency Р, SNILS required, code required shown, settlement type white"},
  };
  FillNew();
  int index = 0;
  for (const Step& step : steps) {
    // Every dictionary other than Country leads to the document type box, so a step for a third
    // dictionary needs a branch of its own.
    widgets::LookupBox* box =
        step.dictionary == Dictionary::Country ? editor->lcbDICT_COUNTRY : editor->lcbDICT_TYPEDOC;
    box->SetKeyValue(step.key);
    // If the box refused the key, the lines below would judge a choice that was never made, so the
    // test stops here.
    ASSERT_EQ(box->KeyValue(), step.key) << "step " << index;
    EXPECT_EQ(Seen(*editor), step.seen) << "step " << index;
    // Compares the colours and visibility on the window with the state the editor keeps, which
    // catches a rule result that was computed but not drawn.
    EXPECT_EQ(LooksSeen(*editor), editor->State().looks) << "step " << index;
    ++index;
  }
}

// Tries the change in both directions, away from "Р" and back to it.
TEST_F(EditorPersonTest, ADocumentTypeChangeEmptiesTheDepartmentCode) {
  FillNew();
  test::Type(editor->edtDOC_PODR, "660-001");
  editor->lcbDICT_TYPEDOC->SetKeyValue("З");
  EXPECT_EQ(editor->edtDOC_PODR->text(), "");
  // A new code is typed before the second change; otherwise the last check would pass on the box
  // the first change had emptied.
  test::Type(editor->edtDOC_PODR, "660-002");
  editor->lcbDICT_TYPEDOC->SetKeyValue("Р");
  EXPECT_EQ(editor->edtDOC_PODR->text(), "");
}

TEST_F(EditorPersonTest, SettlementTypeIsRequiredWhileASettlementNameIsThere) {
  FillNew();
  test::Type(editor->edtPLACE, "Кедровка");
  EXPECT_TRUE(Required(editor->lcbDICT_TYPEPLACE));
  // The name is removed by key, as a user would do it, so the rule has to react to editing and not
  // only to Fill.
  editor->edtPLACE->selectAll();
  QTest::keyClick(editor->edtPLACE, Qt::Key_Delete);
  EXPECT_FALSE(Required(editor->lcbDICT_TYPEPLACE));
  // Two blanks leave the box non-empty, yet they do not count as a settlement name.
  test::Type(editor->edtPLACE, "  ");
  EXPECT_FALSE(Required(editor->lcbDICT_TYPEPLACE));
}

// Edit fills in the editor's order: the stored department code comes after
// the document type, whose event would otherwise empty it; the residency
// letter is the rule's, not the stored one.
TEST_F(EditorPersonTest, FillingAStoredEmployeeKeepsItsCodeAndDerivesItsResidency) {
  // The part of a stored record that the rules look at. storedCitizen is the letter in the record,
  // seen the line that must appear after Fill.
  struct Case {
    const char* name;
    std::optional<int> country;
    std::optional<std::string> docType;
    std::string storedCitizen;
    std::string place;
    const char* seen;
  };
  // In all four cases the stored letter is the opposite of the derived one, so a Fill that simply
  // showed the stored letter would fail each time. Key 999 has no entry in the country dictionary
  // and gives the same result as a foreign country with type "Р". Only the second case has a
  // settlement name, hence its required settlement type.
  const Case cases[] = {
      {"resident with a passport", employees::kHomeCountry, "Р", "Н", "",
       "residency Р, SNILS required, code required shown, settlement type white"},
      {"foreigner with a residence permit", kForeignCountry, "Н", "Н", "Кедровка",
       "residency Р, SNILS white, code required hidden, settlement type required"},
      {"foreigner with a passport of type Р", kForeignCountry, "Р", "Р", "",
       "residency Н, SNILS white, code white shown, settlement type white"},
      {"citizenship not in the dictionary", 999, "Р", "Р", "",
       "residency Н, SNILS white, code white shown, settlement type white"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmployeeValues stored = test::ValidValues();
    stored.country = c.country;
    stored.docType = c.docType;
    stored.citizen = c.storedCitizen;
    stored.place = c.place;
    // The type is present exactly when the name is, so the record is consistent with the
    // settlement rule.
    stored.placeType = c.place.empty() ? std::nullopt : std::optional<std::string>("д");
    // A new editor for each case keeps boxes and looks of the previous employee out of the result.
    Tform_editor_person e(&messages);
    e.BindDictionaries(folder.Dir());
    e.Fill(stored);
    EXPECT_EQ(Seen(e), c.seen);
    // Holds for the second case too, where the code box is hidden: hiding it must not lose the
    // stored code.
    EXPECT_EQ(e.edtDOC_PODR->text().toStdString(), stored.docPodr);
    // The expected state comes from the rules alone, called without the window but with the same
    // dictionaries; values and looks of the filled editor must both equal it.
    const employees::EditorState expected = employees::EditEmployeeEditor(
        stored, [&e](Dictionary d, const data::Value& key) { return e.HasEntry(d, key); });
    EXPECT_EQ(e.State().values, expected.values);
    EXPECT_EQ(e.State().looks, expected.looks);
  }
}

TEST_F(EditorPersonTest, ValuesComeBackAsFilled) {
  EmployeeValues v = test::ValidValues();
  v.place = "Кедровка";
  v.placeType = "д";
  v.latinFirstName = "IVAN";
  v.latinLastName = "IVANOV";
  editor->Fill(v);
  EmployeeValues back = editor->Values();
  EXPECT_EQ(back, v);
  // The round trip above would also pass if Fill and Values both swapped the two Latin names, so
  // each box is checked by itself: edtENAME has the first name, edtEFNAME the last name.
  EXPECT_EQ(editor->edtENAME->text(), "IVAN");
  EXPECT_EQ(editor->edtEFNAME->text(), "IVANOV");
}

TEST_F(EditorPersonTest, SavingAnEmptyNewFormShowsEveryProblemInOneMessageAndStaysOpen) {
  FillNew();
  ShowAndFocus(editor->edtLAST_NAME);
  editor->btnSave->click();
  ASSERT_EQ(messages.entries().size(), 1u);
  EXPECT_EQ(messages.entries()[0].kind, ScriptedMessages::Kind::Info);
  const std::string m = employees::kMissing;
  // ElementsAre fixes the order of the lines as well as their number. Document type, country and
  // region are missing from the list because FillNew presets them, and the settlement type because
  // no settlement name was given.
  EXPECT_THAT(
      test::Lines(messages.entries()[0].text),
      ::testing::ElementsAre(m + "Фамилия", m + "Имя", m + "Пол", m + "Дата рождения", m + "Место рождения",
                             m + "Моб. телефон", m + "СНИЛС", m + "Серия документа", m + "Номер документа",
                             m + "Код подразделения документа", m + "Дата выдачи документа", m + "Кем выдан документ",
                             m + "Улица", m + "Тип улицы", m + "Дом", m + "Тип карты"));
  EXPECT_TRUE(editor->isVisible());
  // A refused Save must neither hide the window nor set the accepted result, since a caller takes
  // that result as permission to write.
  EXPECT_NE(editor->result(), QDialog::Accepted);
}

TEST_F(EditorPersonTest, AWrongPhoneIsReportedAndAMendedFormSaves) {
  EmployeeValues v = test::ValidValues();
  // Ten characters, so the length is right and only the format check can object.
  v.phone = "8123456789";
  editor->Fill(v);
  ShowAndFocus(editor->edtLAST_NAME);
  editor->btnSave->click();
  // The whole list is compared, which also shows that the other values of ValidValues() raise no
  // complaint.
  EXPECT_EQ(messages.Texts(ScriptedMessages::Kind::Info),
            std::vector<std::string>{std::string(employees::kBadFormat) + "Моб. телефон" + employees::kPhoneFormat});
  EXPECT_TRUE(editor->isVisible());
  // The refused text stays in the box, so that the user can mend it.
  EXPECT_EQ(editor->edtPHONE1->text(), "8123456789");

  // The box takes ten characters and is full; typing into it without emptying it first would
  // change nothing.
  editor->edtPHONE1->clear();
  test::Type(editor->edtPHONE1, "9123456789");
  editor->btnSave->click();
  // The count is still the one message from the first Save, so the second Save went through
  // silently.
  EXPECT_EQ(messages.entries().size(), 1u);
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_FALSE(editor->isVisible());
}

// The pairs are samples and not one chain: each case sets its own starting focus, so they can be
// reordered or extended freely.
TEST_F(EditorPersonTest, EnterMovesTheFocusOnAlsoOutOfTheMultiLineBoxes) {
  struct Case {
    QWidget* from;
    QWidget* to;
  };
  Tform_editor_person& e = *editor;
  FillNew();
  const Case cases[] = {
      {e.edtLAST_NAME, e.edtFIRST_NAME},     {e.lcbDICT_SEX, e.dedBIRTHDAY},
      {e.dedBIRTHDAY, e.memBIRPLC},          {e.memBIRPLC, e.edtPHONE1},
      {e.edtDOC_NUM, e.edtDOC_PODR},         {e.memDOC_WHO, e.lcbDICT_COUNTRY},
      {e.lcbDICT_COUNTRY, e.lcbDICT_REGION},  // the disabled residency box is passed over
      {e.cmbCARD_TYPE, e.edtACCNUM},
  };
  ShowAndFocus(e.edtLAST_NAME);
  for (const Case& c : cases) {
    c.from->setFocus();
    // The key goes to the widget that really has the focus, which need not be c.from itself: a box
    // made of several widgets may pass the focus on to an inner one.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
  }
  // An editable QComboBox by default adds the typed text to its list on Enter; the count must stay
  // at the two entries VISA and MIR.
  EXPECT_EQ(e.cmbCARD_TYPE->count(), 2) << "Enter in the card type adds no item";
}

// Save gets the main Return key and Cancel the keypad's Enter, so both key codes are covered.
TEST_F(EditorPersonTest, EnterOnAButtonPressesIt) {
  FillNew();
  ShowAndFocus(editor->btnSave);
  QTest::keyClick(editor->btnSave, Qt::Key_Return);
  EXPECT_EQ(messages.entries().size(), 1u) << "Save checked the empty form";
  EXPECT_TRUE(editor->isVisible());
  editor->btnCancel->setFocus();
  QTest::keyClick(editor->btnCancel, Qt::Key_Enter);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), QDialog::Rejected);
}

TEST_F(EditorPersonTest, MultiLineBoxesHoldNoLineBreaksAndAtMost128Characters) {
  ShowAndFocus(editor->memBIRPLC);
  test::Type(editor->memBIRPLC, "г. Ирбит");
  // Qt's multi-line editors treat Shift+Return as a line separator, apart from plain Return, so
  // this combination needs its own check.
  QTest::keyClick(editor->memBIRPLC, Qt::Key_Return, Qt::ShiftModifier);
  editor->memDOC_WHO->setFocus();
  // Goes past the keyboard, as a paste does. The first "\n" must turn into a blank, giving "ОВД
  // Ленинского района" with 21 characters; the 200 letters after it run far over the limit, so a
  // size of exactly 128 shows the cut.
  editor->memDOC_WHO->insertPlainText(QStringLiteral("ОВД\nЛенинского района\r\n") + QString(200, QLatin1Char('x')));
  EXPECT_EQ(editor->memBIRPLC->Text(), "г. Ирбит");
  const QString who = editor->memDOC_WHO->Text();
  EXPECT_TRUE(who.startsWith("ОВД Ленинского района")) << who.toStdString();
  EXPECT_EQ(who.size(), 128);
  EXPECT_FALSE(who.contains(QLatin1Char('\n')));
}

TEST_F(EditorPersonTest, EscClosesAsCancel) {
  FillNew();
  ShowAndFocus(editor->edtCITY);
  // Something is typed first, so that the empty message list below shows that Esc asks no question
  // even when there are changes.
  test::Type(editor->edtCITY, "Ирбит");
  QTest::keyClick(editor->edtCITY, Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), QDialog::Rejected);
  EXPECT_TRUE(messages.entries().empty());
}

TEST_F(EditorPersonTest, BoxesLimitTheirLengthAndTurnNamesIntoCapitals) {
  // One box with the keys typed into it and the text it must hold afterwards.
  struct Case {
    QLineEdit* box;
    const char* typed;
    const char* shown;
  };
  Tform_editor_person& e = *editor;
  // Most texts are longer than their box allows. The first name types 27 letters and keeps 26; the
  // account types 23 characters and keeps 20, with its "a" as a capital. The Latin last name is
  // cut after 19 characters, hyphens included. The city stays in small letters, as not every box
  // changes the case.
  const Case cases[] = {
      {e.edtLAST_NAME, "иванов-петров", "ИВАНОВ-ПЕТРОВ"},
      {e.edtFIRST_NAME, "абвгдеёжзийклмнопрстуфхцчшщ", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШ"},
      {e.edtSECOND_NAM, "иванович", "ИВАНОВИЧ"},
      {e.edtPHONE1, "91234567890", "9123456789"},
      {e.edtSNILS, "112233445951", "11223344595"},
      {e.edtDOC_SER, "1234567890123", "123456789012"},
      {e.edtDOC_PODR, "660-0011", "660-001"},
      {e.edtCITY, "екатеринбург", "екатеринбург"},
      {e.edtFLAT, "12345678901", "1234567890"},
      {e.edtACCNUM, "40817810a16500012345999", "40817810A16500012345"},
      {e.edtEFNAME, "ivanova-petrova-sidorova", "IVANOVA-PETROVA-SID"},
      {e.edtENAME, "maria", "MARIA"},
      {e.cmbCARD_TYPE->lineEdit(), "VISA2", "VISA"},
  };
  ShowAndFocus(e.edtLAST_NAME);
  for (const Case& c : cases) {
    c.box->setFocus();
    test::Type(c.box, c.typed);
    EXPECT_EQ(c.box->text().toStdString(), c.shown) << c.box->accessibleName().toStdString();
  }
}

// A text pasted with blanks around it keeps every character when the text
// without the blanks (as it is stored) fits the box; a longer one is cut.
TEST_F(EditorPersonTest, APastedTextWithBlanksAroundItKeepsItsLastCharacters) {
  const QString name = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШ");  // 26 letters, the box's limit
  Tform_editor_person& e = *editor;
  // The first text has 30 characters, 26 without its blanks, and so fits whole. The second has 27
  // letters without blanks and loses the last one. A tab counts as a blank too. The city fits as
  // pasted, so its blanks stay: trimming only happens when the limit would be exceeded.
  const struct {
    QLineEdit* box;
    QString pasted;
    QString kept;
  } cases[] = {
      {e.edtFIRST_NAME, "  " + name + "  ", name},
      {e.edtFIRST_NAME, " " + name + "Щ ", name},
      {e.edtDOC_SER, QStringLiteral("\t123456789012 "), QStringLiteral("123456789012")},
      {e.cmbCARD_TYPE->lineEdit(), QStringLiteral(" VISA "), QStringLiteral("VISA")},
      {e.edtCITY, QStringLiteral(" Нижний Тагил "), QStringLiteral(" Нижний Тагил ")},  // within the limit as it is
  };
  FillNew();
  ShowAndFocus(e.edtFIRST_NAME);
  for (const auto& c : cases) {
    c.box->setFocus();
    // The first two cases use the same box, so the earlier text has to go before the next paste.
    c.box->clear();
    QApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c.box->text().toStdString(), c.kept.toStdString()) << c.box->accessibleName().toStdString();
  }
  e.edtFIRST_NAME->clear();
  // insert() puts text in without the clipboard or a key, and still no letter may be lost by the
  // time Values() reads the name.
  e.edtFIRST_NAME->insert("   " + name + "   ");
  EXPECT_EQ(editor->Values().firstName, name.toStdString());
  // The multi-line box follows the same rule: 132 characters with the blanks, exactly its limit of
  // 128 without them.
  e.memDOC_WHO->setPlainText("  " + QString(128, QLatin1Char('x')) + "  ");
  EXPECT_EQ(e.memDOC_WHO->Text(), QString(128, QLatin1Char('x')));
}

// Columns wider than their boxes (filled so by the import) come back whole:
// saving an employee never cuts what the user did not touch.
TEST_F(EditorPersonTest, StoredTextsLongerThanTheirBoxesAreKeptWhole) {
  EmployeeValues stored = test::ValidValues();
  stored.phone = "+79123456789";                         // PHONE1 holds 16, the box 10
  stored.docSeries = "AB-1234567890123";                 // DOC_SER 16, the box 12
  stored.flat = "12345678901";                           // FLAT 16, the box 10
  stored.latinLastName = "KONSTANTINOPOLSKAYA-IVANOVA";  // EFNAME 26, the box 19
  // The name above has 27 characters; cutting it to 26 makes it as long as the column can hold.
  stored.latinLastName.resize(26);
  editor->Fill(stored);
  // Read before anything is typed: what Fill took in must come out unshortened, although each text
  // is longer than the normal limit of its box.
  const EmployeeValues shown = editor->Values();
  EXPECT_EQ(shown.phone, stored.phone);
  EXPECT_EQ(shown.docSeries, stored.docSeries);
  EXPECT_EQ(shown.flat, stored.flat);
  EXPECT_EQ(shown.latinLastName, stored.latinLastName);
  ShowAndFocus(editor->edtEFNAME);
  // Puts the cursor at the end with nothing selected, so that Backspace removes one character and
  // not a selection.
  editor->edtEFNAME->end(false);
  QTest::keyClick(editor->edtEFNAME, Qt::Key_Backspace);
  // Backspace left 25 characters. The "a" becomes the 26th, and the "b" finds no room: the limit
  // for this text is its stored length and not the usual 19.
  test::Type(editor->edtEFNAME, "ab");
  EXPECT_EQ(editor->edtEFNAME->text().toStdString(), stored.latinLastName.substr(0, 25) + "A")
      << "typing stays within the widened limit, in capitals";
}

TEST_F(EditorPersonTest, CardTypeOffersVisaAndMirAndTakesFreeText) {
  QComboBox* card = editor->cmbCARD_TYPE;
  ASSERT_EQ(card->count(), 2);
  EXPECT_EQ(card->itemText(0), "VISA");
  EXPECT_EQ(card->itemText(1), "MIR");
  // The list has entries, yet none is preselected, so a new employee starts without a card type.
  EXPECT_EQ(card->currentText(), "");
  card->setCurrentIndex(1);
  EXPECT_EQ(editor->Values().cardType, "MIR");
  // A text that matches no entry must reach Values() unchanged.
  card->setEditText(QStringLiteral("ПРО"));
  EXPECT_EQ(editor->Values().cardType, "ПРО");
}

TEST_F(EditorPersonTest, EveryControlIsNamedByItsLabel) {
  Tform_editor_person& e = *editor;
  // The expected names are the captions on the window, colons included; buttons and groups are
  // named by their own caption.
  const std::pair<QWidget*, const char*> names[] = {
      {e.edtLAST_NAME, "Фамилия:"},
      {e.edtFIRST_NAME, "Имя:"},
      {e.edtSECOND_NAM, "Отчество:"},
      {e.lcbDICT_SEX, "Пол:"},
      {e.dedBIRTHDAY, "Дата рождения:"},
      {e.memBIRPLC, "Место рождения:"},
      {e.edtPHONE1, "Моб. телефон: +7"},
      {e.edtSNILS, "СНИЛС:"},
      {e.lcbDICT_TYPEDOC, "Тип:"},
      {e.edtDOC_SER, "Серия:"},
      {e.edtDOC_NUM, "Номер:"},
      {e.edtDOC_PODR, "Код подразд.:"},
      {e.dedDOC_WHEN, "Дата выдачи:"},
      {e.memDOC_WHO, "Кем выдан:"},
      {e.lcbDICT_COUNTRY, "Гражданство:"},
      {e.edtCITIZEN, "Резидентство:"},
      {e.lcbDICT_REGION, "Регион:"},
      {e.edtREGION, "Район:"},
      {e.edtCITY, "Город:"},
      {e.edtPLACE, "Нас. пункт:"},
      {e.lcbDICT_TYPEPLACE, "Тип населенного пункта"},
      {e.edtSTREET, "Улица:"},
      {e.lcbDICT_TYPESTREET, "Тип улицы"},
      {e.edtHOUSE, "Дом:"},
      {e.edtBODY, "Корп.:"},
      {e.edtFLAT, "Кв.:"},
      {e.cmbCARD_TYPE, "Тип карты:"},
      {e.edtACCNUM, "Номер счета:"},
      {e.edtEFNAME, "Фамилия (лат):"},
      {e.edtENAME, "Имя (лат):"},
      {e.btnSave, "Сохранить"},
      {e.btnCancel, "Отмена"},
      {e.grpPerson, "Сотрудник"},
      {e.grpDocument, "Документ удостоверяющий личность"},
      {e.grpAddress, "Адрес регистрации"},
      {e.grpCard, "Карта"},
  };
  for (const auto& [box, name] : names) {
    EXPECT_EQ(box->accessibleName().toStdString(), name) << box->objectName().toStdString();
    EXPECT_FALSE(box->objectName().isEmpty()) << name;
  }
  // A label without a buddy is skipped. For the others the box must carry exactly the label's
  // text, so a caption changed in one place only is noticed here.
  for (const QLabel* label : e.findChildren<QLabel*>()) {
    if (label->buddy()) {
      EXPECT_EQ(label->buddy()->accessibleName(), label->text());
    }
  }
  EXPECT_EQ(e.cxLabel17->objectName(), "cxLabel17");
}

// The window takes the size its content needs, which fits a screen of
// 1024 by 768 with room for a title bar and a panel; every field starts at
// one x in all four groups; the document type box shows the longest type
// whole, the town and settlement boxes 20 letters; and a hidden department
// code leaves no empty band.
TEST_F(EditorPersonTest, TheWindowFitsItsContentAndTheFieldsStartAtOneX) {
  FillNew();
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  // Equal minimum and maximum sizes mean that the user cannot resize the window, so its content
  // has to fit by itself.
  EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
  EXPECT_LE(editor->width(), 1024);
  EXPECT_LE(editor->height(), 768 - 80);
  Tform_editor_person& e = *editor;
  // The boxes sit in different groups, and their own x() is relative to the parent; mapTo brings
  // them all into the window's coordinates.
  const auto x = [&e](QWidget* box) { return box->mapTo(&e, QPoint(0, 0)).x(); };
  for (QWidget* box : std::initializer_list<QWidget*>{e.edtFIRST_NAME, e.lcbDICT_TYPEDOC, e.lcbDICT_REGION,
                                                      e.cmbCARD_TYPE, e.edtACCNUM})
    EXPECT_EQ(x(box), x(e.edtLAST_NAME)) << box->objectName().toStdString();
  const QFontMetrics metrics = e.edtCITY->fontMetrics();
  e.lcbDICT_TYPEDOC->setCurrentIndex(e.lcbDICT_TYPEDOC->findText("Паспорт гражданина Российской Федерации"));
  ASSERT_EQ(e.lcbDICT_TYPEDOC->currentText(), "Паспорт гражданина Российской Федерации");
  // The style is asked for the text area inside the combo box. The full width would also count the
  // frame and the arrow and could pass with a truncated text.
  QStyleOptionComboBox option;
  option.initFrom(e.lcbDICT_TYPEDOC);
  const QRect text = e.lcbDICT_TYPEDOC->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                QStyle::SC_ComboBoxEditField, e.lcbDICT_TYPEDOC);
  EXPECT_GE(text.width(), metrics.horizontalAdvance(e.lcbDICT_TYPEDOC->currentText()));
  for (QLineEdit* box : {e.edtCITY, e.edtPLACE})
    EXPECT_GE(box->width(), metrics.horizontalAdvance(QStringLiteral("КАМЕНСК-УРАЛЬСКИЙ-ДВ"))) << "20 letters";

  // The gap between the bottom of the card group and the top of Save; it would grow if the hidden
  // row left its height behind.
  const auto band = [&e] { return e.btnSave->mapTo(&e, QPoint(0, 0)).y() - e.grpCard->geometry().bottom(); };
  const int shown = band();
  e.lcbDICT_COUNTRY->SetKeyValue(data::Value(kForeignCountry));
  e.lcbDICT_TYPEDOC->SetKeyValue(data::Value(std::string("И")));
  ASSERT_TRUE(e.edtDOC_PODR->isHidden());
  // Qt lays out again through posted events, so they must be handled before the new positions are
  // measured.
  QApplication::processEvents();
  EXPECT_EQ(band(), shown) << "the window shrinks instead";
  // For whole pixels this means at most the height the layout asks for, so the window really
  // became smaller with its content.
  EXPECT_LT(editor->height(), editor->layout()->sizeHint().height() + 1);
}

}  // namespace
