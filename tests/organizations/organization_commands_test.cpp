#include "organizations/ui/organization_commands.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/catalog/table_catalog.h"
#include "core/identifiers.h"
#include "core/org_xml_details.h"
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
  data::Bookmark mark = table.GetBookmark();
  for (table.First(); !table.Eof(); table.Next())
    all.push_back(table.FieldByName(kCNumberOrg).AsString() + " " + table.FieldByName(kCNameOrg).AsString());
  if (!mark.empty()) table.GotoBookmark(mark);
  return all;
}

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
      {"ООО Ромашка", "12345", "Номер реестра организации длиннее 4 символов: «12345»"},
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
    if (c.problem) EXPECT_EQ(problem, std::string(c.problem)) << c.name << "|" << c.number;
    else EXPECT_EQ(problem, std::nullopt) << c.name << "|" << c.number;
  }
}

class OrganizationCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }

  void Open() {
    fx.Open();
    commands = std::make_unique<organizations::OrganizationCommands>(*fx.ctx);
  }

  // The editor, as the user leaves it: texts typed, then Save or Cancel.
  void AnswerEditor(const std::string& name, const std::string& number, bool save) {
    commands->SetEditorRunner([=, this](organizations::Tform_org_editor& editor) {
      seenCaption = editor.windowTitle().toStdString();
      seenName = editor.Name();
      seenNumber = editor.Number();
      seenNumberEnabled = editor.edtNUMBERORG->isEnabled();
      editor.edtNAME_ORG->setText(QString::fromStdString(name));
      if (editor.edtNUMBERORG->isEnabled()) editor.edtNUMBERORG->setText(QString::fromStdString(number));
      if (!save) return false;
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
  }

  test::CommandFixture fx;
  std::unique_ptr<organizations::OrganizationCommands> commands;
  std::string seenCaption, seenName, seenNumber;
  bool seenNumberEnabled = true;
};

TEST_F(OrganizationCommandsTest, NewStoresTrimmedTextsAndSelectsTheNewOrganization) {
  fx.folder.AddOrganization("0012", "Первая");
  Open();
  AnswerEditor("  ООО «Вторая»  ", " 1234 ", true);
  commands->N16Click();
  EXPECT_EQ(seenCaption, "Новая организация");
  EXPECT_TRUE(seenNumberEnabled);
  EXPECT_EQ(Organizations(fx.main->Dm().PS_OPTIONS), (std::vector<std::string>{"0012 Первая", "1234 ООО «Вторая»"}));
  EXPECT_EQ(fx.main->CurrentOrganizationNumber(), "1234");
  EXPECT_EQ(fx.window->selectorTexts, std::vector<std::string>{"ООО «Вторая»"});
}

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
  EXPECT_EQ(fx.messages.Texts(Kind::Info),
            (std::vector<std::string>{"Укажите наименование организации.",
                                      "Номер реестра организации содержит недопустимый символ: «1*»"}));
}

TEST_F(OrganizationCommandsTest, EditKeepsLeadingBlanksAndTheNumber) {
  fx.folder.AddOrganization("0012", "Первая");
  fx.folder.AddOrganization("0047", "Вторая");
  Open();
  fx.main->Dm().PS_OPTIONS.Last();
  AnswerEditor("  Вторая новая", "9999", true);
  commands->N19Click();
  EXPECT_EQ(seenCaption, "Редактирование организации");
  EXPECT_EQ(seenName, "Вторая");
  EXPECT_EQ(seenNumber, "0047");
  EXPECT_FALSE(seenNumberEnabled);
  EXPECT_EQ(Organizations(fx.main->Dm().PS_OPTIONS), (std::vector<std::string>{"0012 Первая", "0047   Вторая новая"}));
  EXPECT_EQ(fx.main->CurrentOrganizationNumber(), "0047");
}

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
  EXPECT_EQ(fx.main->Dm().PS_OPTIONS.RecordCount(), 1);
  fx.messages.Answer(true);
  commands->N18Click();
  EXPECT_EQ(fx.messages.Texts(Kind::Question),
            (std::vector<std::string>{"Удалить организацию из справочника?", "Удалить организацию из справочника?"}));
  EXPECT_TRUE(fx.main->Dm().PS_OPTIONS.IsEmpty());
  EXPECT_EQ(fx.window->selectorTexts, std::vector<std::string>{""});
  EXPECT_TRUE(fx.main->PS_DATABASE1.IsEmpty());
  EXPECT_EQ(fx.main->Dm().TableHasRecords(tables::files::kEmployees), true);

  // A new organization with the same number brings the employee back.
  AnswerEditor("Снова первая", "0012", true);
  commands->N16Click();
  EXPECT_EQ(fx.main->PS_DATABASE1.RecordCount(), 1);
}

TEST_F(OrganizationCommandsTest, DeleteFromAnEmptyTableIsTheTableLayersRefusal) {
  Open();
  fx.messages.Answer(true);
  EXPECT_THROW(commands->N18Click(), data::DatabaseError);
}

TEST(OrgEditorWindow, LayoutKeysAndNames) {
  test::EnsureQtApplication();
  widgets::ScriptedMessages messages;
  organizations::Tform_org_editor editor(&messages);
  EXPECT_EQ(editor.minimumSize(), editor.maximumSize());
  EXPECT_GE(editor.width(), 441);
  EXPECT_GT(editor.height(), 107);  // the XML details' group below the two fields
  EXPECT_EQ(editor.edtNAME_ORG->width(), 265);
  EXPECT_EQ(editor.edtNUMBERORG->width(), 79);
  EXPECT_EQ(editor.edtNAME_ORG->accessibleName(), "Наименование организации:");
  EXPECT_EQ(editor.edtNUMBERORG->accessibleName(), "Номер реестра:");
  EXPECT_EQ(editor.grpXmlDetails->title(), "Реквизиты для обмена XML");
  for (QLineEdit* field : {editor.edtINN, editor.edtKPP, editor.edtRS, editor.edtDOG_NUM, editor.edtDOG_DATE})
    EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
  EXPECT_FALSE(editor.windowFlags() & Qt::WindowMinimizeButtonHint);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  // The name field ends inside the window, with the layout's margin to spare.
  const int margin = editor.layout()->contentsMargins().right();
  EXPECT_LE(editor.edtNAME_ORG->geometry().right(), editor.width() - 1 - margin);
  editor.SetValues("Ромашка", "0012");
  QTest::keyClick(editor.edtNAME_ORG, Qt::Key_Return);
  EXPECT_TRUE(editor.isVisible());  // Enter does not save
  QTest::keyClick(editor.edtNAME_ORG, Qt::Key_Escape);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_TRUE(messages.entries().empty());
}

// A settlement account that passes the key with this build's bank code.
std::string ValidAccount(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

TEST_F(OrganizationCommandsTest, TheXmlDetailsAreCheckedOneByOneWithTheirOwnMessage) {
  const std::string account = ValidAccount("4070281000000000001");
  std::string broken = account;
  broken[19] = broken[19] == '9' ? '0' : broken[19] + 1;
  struct Case {
    std::vector<std::string> details;  // ИНН, КПП, account, contract number, date
    std::string message;
  };
  const Case cases[] = {
      {{"7707083894", "", "", "", ""},
       "ИНН должен состоять из 10 или 12 цифр с верными контрольными цифрами: «7707083894»"},
      {{"77070838", "", "", "", ""},
       "ИНН должен состоять из 10 или 12 цифр с верными контрольными цифрами: «77070838»"},
      {{"7707083893", "77360100", "", "", ""}, "КПП должен состоять из 9 цифр: «77360100»"},
      {{"", "", account.substr(0, 19), "", ""},
       "Расчётный счёт должен состоять из 20 цифр: «" + account.substr(0, 19) + "»"},
      {{"", "", broken, "", ""}, "Расчётный счёт не проходит проверку ключа с БИК банка: «" + broken + "»"},
      {{"", "", "", "1", "31.02.2024"}, "Дата договора должна быть датой в виде ДД.ММ.ГГГГ: «31.02.2024»"},
  };
  Open();
  for (const Case& c : cases) {
    commands->SetEditorRunner([&](organizations::Tform_org_editor& editor) {
      editor.SetValues("Ромашка", "0012");
      QLineEdit* fields[] = {editor.edtINN, editor.edtKPP, editor.edtRS, editor.edtDOG_NUM, editor.edtDOG_DATE};
      for (size_t i = 0; i < c.details.size(); ++i) fields[i]->setText(QString::fromStdString(c.details[i]));
      editor.btnSave->click();
      return editor.result() == QDialog::Accepted;
    });
    commands->N16Click();
    ASSERT_FALSE(fx.messages.Texts(Kind::Info).empty());
    EXPECT_EQ(fx.messages.Texts(Kind::Info).back(), c.message);
  }
  EXPECT_TRUE(fx.main->Dm().PS_OPTIONS.IsEmpty());
  EXPECT_EQ(core::LoadOrgXmlDetails(fx.folders.programDir, "0012"), core::OrgXmlDetails{});
}

TEST_F(OrganizationCommandsTest, NewAndEditKeepTheXmlDetailsInTheirOwnTable) {
  const std::string account = ValidAccount("4070281000000000001");
  Open();
  commands->SetEditorRunner([&](organizations::Tform_org_editor& editor) {
    editor.SetValues("Ромашка", "0012");
    editor.edtINN->setText("500100732259");  // a sole trader's twelve digits
    editor.edtRS->setText(QString::fromStdString(account));
    editor.edtDOG_NUM->setText("ЗП-1");
    editor.edtDOG_DATE->setText("17.05.2023");
    editor.btnSave->click();
    return editor.result() == QDialog::Accepted;
  });
  commands->N16Click();
  const core::OrgXmlDetails stored{"500100732259", "", account, "ЗП-1", *data::Date::FromYmd(2023, 5, 17)};
  EXPECT_EQ(core::LoadOrgXmlDetails(fx.folders.programDir, "0012"), stored);

  core::OrgXmlDetails shown;
  commands->SetEditorRunner([&](organizations::Tform_org_editor& editor) {
    shown = editor.XmlDetails();
    editor.edtKPP->setText("773601001");
    editor.btnSave->click();
    return editor.result() == QDialog::Accepted;
  });
  commands->N19Click();
  EXPECT_EQ(shown, stored);
  core::OrgXmlDetails changed = stored;
  changed.kpp = "773601001";
  EXPECT_EQ(core::LoadOrgXmlDetails(fx.folders.programDir, "0012"), changed);
  EXPECT_EQ(core::MissingXmlDetails(changed), std::vector<std::string>{});
}

}  // namespace
