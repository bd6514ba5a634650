/*
 * Checks the rules for an organization's name and number, the commands that add, edit and delete
 * organizations, and the layout and keys of the editor window. A command test fills the folder,
 * calls Open(), scripts the editor with AnswerEditor or the question with messages.Answer, and
 * then calls the command. Results are read from the table, the current organization and the texts
 * sent to the selector. Deleting an organization never touches its employees, which are tied to it
 * only by the number.
 */
#include "organizations/ui/organization_commands.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/catalog/table_catalog.h"
#include "organizations/organization_directory.h"
#include "organizations/ui/unit_org_editor.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;
using tables::col::kCNameOrg;
using tables::col::kCNumberOrg;

// Every organization as "number name", in table order.
std::vector<std::string> Organizations(data::DataSet& table) {
  std::vector<std::string> all;
  // Walking the table moves its current record, and the current organization depends on that
  // record. The place is kept so that tests can check the current organization after listing.
  data::Bookmark mark = table.GetBookmark();
  for (table.First(); !table.Eof(); table.Next())
    all.push_back(table.FieldByName(kCNumberOrg).AsString() + " " + table.FieldByName(kCNameOrg).AsString());
  // There is no place to return to when the bookmark is empty.
  if (!mark.empty()) table.GotoBookmark(mark);
  return all;
}

// The first failed check decides the message: with both texts empty only the missing name is
// reported. A name or number made of blanks counts as missing.
TEST(EditorProblem, ChecksTheNameThenTheNumberThenItsCharacters) {
  struct Case {
    const char* name;
    const char* number;
    const char* problem;  // nullptr: may be saved
  } cases[] = {
      {"", "", organizations::kNameMissing},
      {"   ", "0012", organizations::kNameMissing},
      {"ООО Ромашка", " \t", organizations::kNumberMissing},
      {"ООО Ромашка", "0012", nullptr},
      {"ООО Ромашка", "12345", nullptr},  // cut to the column when stored
      {"ООО Ромашка", "12*", "Номер реестра организации содержит недопустимый символ: «12*»"},
      {"ООО Ромашка", "1'2", "Номер реестра организации содержит недопустимый символ: «1'2»"},
      {"ООО Ромашка", "..", "Номер реестра организации содержит недопустимый символ: «..»"},
      {"ООО Ромашка", "1/2", "Номер реестра организации содержит недопустимый символ: «1/2»"},
      {"ООО Ромашка", "[1]", "Номер реестра организации содержит недопустимый символ: «[1]»"},
      {"ООО Ромашка",
       "1\x01"
       "2",
       "Номер реестра организации содержит недопустимый символ: «1\x01"
       "2»"},
      {"ООО Ромашка", " 0012\t", nullptr},  // blanks and control characters around it are trimmed
  };
  for (const Case& c : cases) {
    std::optional<std::string> problem = organizations::EditorProblem(c.name, c.number);
    // A refusal is compared by its full text, which quotes the number as typed.
    if (c.problem) EXPECT_EQ(problem, std::string(c.problem)) << c.name << "|" << c.number;
    else EXPECT_EQ(problem, std::nullopt) << c.name << "|" << c.number;
  }
}

// Runs the commands against a test window and data, without the real main window. After a scripted
// editor run, the seen fields hold what the editor showed before the test typed into it.
class OrganizationCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }

  // Separate from SetUp(), because a test adds its organizations and employees to the folder
  // first.
  void Open() {
    fx.Open();
    commands = std::make_unique<organizations::OrganizationCommands>(*fx.ctx);
  }

  // The editor, as the user leaves it: texts typed, then Save or Cancel.
  void AnswerEditor(const std::string& name, const std::string& number, bool save) {
    // Name and number are captured by copy, since the runner is called only after AnswerEditor has
    // returned. It stays in place until the next AnswerEditor.
    commands->SetEditorRunner([=, this](organizations::Tform_org_editor& editor) {
      seenCaption = editor.windowTitle().toStdString();
      seenName = editor.Name();
      seenNumber = editor.Number();
      seenNumberEnabled = editor.edtNUMBERORG->isEnabled();
      editor.edtNAME_ORG->setText(QString::fromStdString(name));
      // setText also works on a disabled field, so the check is needed to behave like a user, who
      // cannot type there.
      if (editor.edtNUMBERORG->isEnabled()) editor.edtNUMBERORG->setText(QString::fromStdString(number));
      if (!save) return false;
      // Save runs the editor's own checks. If they refuse, the editor is not accepted and the
      // runner returns false, the same as for Cancel.
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
  }

  test::CommandFixture fx;
  std::unique_ptr<organizations::OrganizationCommands> commands;
  std::string seenCaption, seenName, seenNumber;
  bool seenNumberEnabled = true;
};

// Both texts are trimmed, and then the number is cut to the column's four characters: " 12345 "
// becomes "12345" and is stored as "1234".
TEST_F(OrganizationCommandsTest, NewStoresTrimmedTextsAndSelectsTheNewOrganization) {
  fx.folder.AddOrganization("0012", "Первая");
  Open();
  AnswerEditor("  ООО «Вторая»  ", " 12345 ", true);
  commands->N16Click();
  EXPECT_EQ(seenCaption, "Новая организация");
  EXPECT_TRUE(seenNumberEnabled);
  EXPECT_EQ(Organizations(fx.main->Dm().PS_OPTIONS), (std::vector<std::string>{"0012 Первая", "1234 ООО «Вторая»"}));
  // The current number is the stored "1234", not the typed one.
  EXPECT_EQ(fx.main->CurrentOrganizationNumber(), "1234");
  EXPECT_EQ(fx.window->selectorTexts, std::vector<std::string>{"ООО «Вторая»"});
}

// Names need not be unique. A selection made by looking up the name would land on 0012, the first
// "Ромашка".
TEST_F(OrganizationCommandsTest, NewWithTheNameOfAnExistingOneSelectsTheNewRecord) {
  fx.folder.AddOrganization("0012", "Ромашка");
  Open();
  AnswerEditor("Ромашка", "0047", true);
  commands->N16Click();
  EXPECT_EQ(fx.main->CurrentOrganizationNumber(), "0047");
}

TEST_F(OrganizationCommandsTest, RefusedOrCancelledEditorWritesNothing) {
  Open();
  AnswerEditor("", "0012", true);  // Save refused: the editor shows the message and stays open
  commands->N16Click();
  AnswerEditor("Ромашка", "1*", true);
  commands->N16Click();
  AnswerEditor("Ромашка", "0012", false);
  commands->N16Click();
  EXPECT_TRUE(fx.main->Dm().PS_OPTIONS.IsEmpty());
  // Two messages for three runs: one per refused Save, none for Cancel.
  EXPECT_EQ(fx.messages.Texts(Kind::Info),
            (std::vector<std::string>{"Укажите наименование организации.",
                                      "Номер реестра организации содержит недопустимый символ: «1*»"}));
}

// Unlike a new organization, an edited one keeps the blanks in front of its name. The typed 9999
// has no effect, because the number field is disabled.
TEST_F(OrganizationCommandsTest, EditKeepsLeadingBlanksAndTheNumber) {
  fx.folder.AddOrganization("0012", "Первая");
  fx.folder.AddOrganization("0047", "Вторая");
  Open();
  // Edit works on the current record, so the test moves to the second one first.
  fx.main->Dm().PS_OPTIONS.Last();
  AnswerEditor("  Вторая новая", "9999", true);
  commands->N19Click();
  EXPECT_EQ(seenCaption, "Редактирование организации");
  EXPECT_EQ(seenName, "Вторая");
  EXPECT_EQ(seenNumber, "0047");
  EXPECT_FALSE(seenNumberEnabled);
  // In "0047   Вторая новая" the first blank is the separator added by Organizations, the other
  // two belong to the name.
  EXPECT_EQ(Organizations(fx.main->Dm().PS_OPTIONS), (std::vector<std::string>{"0012 Первая", "0047   Вторая новая"}));
  EXPECT_EQ(fx.main->CurrentOrganizationNumber(), "0047");
}

// With no record the editor has no number to show, and the disabled field takes none, so Save
// always ends in the missing number message.
TEST_F(OrganizationCommandsTest, EditOfAnEmptyTableCanOnlyBeLeftWithoutSaving) {
  Open();
  AnswerEditor("Ромашка", "", true);
  commands->N19Click();
  EXPECT_EQ(fx.messages.Texts(Kind::Info), std::vector<std::string>{"Укажите номер реестра для организации."});
  EXPECT_TRUE(fx.main->Dm().PS_OPTIONS.IsEmpty());
}

TEST_F(OrganizationCommandsTest, DeleteAsksAndLeavesEmployeesInTheirTable) {
  fx.folder.AddOrganization("0012", "Первая");
  fx.folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ"});
  Open();
  fx.messages.Answer(false);
  commands->N18Click();
  // The answer was no, so the record is still there.
  EXPECT_EQ(fx.main->Dm().PS_OPTIONS.RecordCount(), 1);
  fx.messages.Answer(true);
  commands->N18Click();
  EXPECT_EQ(fx.messages.Texts(Kind::Question),
            (std::vector<std::string>{"Удалить организацию из справочника?", "Удалить организацию из справочника?"}));
  EXPECT_TRUE(fx.main->Dm().PS_OPTIONS.IsEmpty());
  EXPECT_EQ(fx.window->selectorTexts, std::vector<std::string>{""});
  // The employee view is empty because no organization is current; the next check looks at the
  // table itself and finds the employee still in it.
  EXPECT_TRUE(fx.main->PS_DATABASE1.IsEmpty());
  EXPECT_EQ(fx.main->Dm().TableHasRecords(tables::files::kEmployees), true);

  // A new organization with the same number brings the employee back.
  AnswerEditor("Снова первая", "0012", true);
  commands->N16Click();
  // The employee was found again by the number alone; the organization's name is a different one.
  EXPECT_EQ(fx.main->PS_DATABASE1.RecordCount(), 1);
}

TEST_F(OrganizationCommandsTest, DeleteFromAnEmptyTableIsTheTableLayersRefusal) {
  Open();
  // With the answer set to yes, the refusal cannot come from a declined question.
  fx.messages.Answer(true);
  EXPECT_THROW(commands->N18Click(), data::DatabaseError);
}

TEST(OrgEditorWindow, LayoutKeysAndNames) {
  test::EnsureQtApplication();
  widgets::ScriptedMessages messages;
  organizations::Tform_org_editor editor(&messages);
  // Equal minimum and maximum sizes mean the user cannot resize the window.
  EXPECT_EQ(editor.minimumSize(), editor.maximumSize());
  // Lower bounds only, since the layout may need more room with other fonts; the field widths
  // below are exact.
  EXPECT_GE(editor.width(), 441);
  EXPECT_GE(editor.height(), 107);
  EXPECT_EQ(editor.edtNAME_ORG->width(), 265);
  EXPECT_EQ(editor.edtNUMBERORG->width(), 79);
  EXPECT_EQ(editor.edtNAME_ORG->accessibleName(), "Наименование организации:");
  EXPECT_EQ(editor.edtNUMBERORG->accessibleName(), "Номер реестра:");
  EXPECT_FALSE(editor.windowFlags() & Qt::WindowMinimizeButtonHint);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  // The name field ends inside the window, with the layout's margin to spare.
  const int margin = editor.layout()->contentsMargins().right();
  // QRect::right() is the last pixel inside, left + width - 1. In a window 441 wide with a margin
  // of 9, the field may end at 431 at most.
  EXPECT_LE(editor.edtNAME_ORG->geometry().right(), editor.width() - 1 - margin);
  editor.SetValues("Ромашка", "0012");
  QTest::keyClick(editor.edtNAME_ORG, Qt::Key_Return);
  EXPECT_TRUE(editor.isVisible());  // Enter does not save
  QTest::keyClick(editor.edtNAME_ORG, Qt::Key_Escape);
  EXPECT_FALSE(editor.isVisible());
  // Esc closes the editor as Rejected and asks nothing, even with values filled in.
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_TRUE(messages.entries().empty());
}

}  // namespace
