/*
 * Triggers the main window's menu items and checks what the user would get: settings in the ini
 * file, messages, log lines, files handed to the clipboard and the state of the controls. Each
 * test prepares the program folder first, then calls Start(), then replaces the editor, clipboard,
 * list or URL seam it needs, and only then triggers the item. Scripted messages and file dialogs
 * take the place of modal windows, so a command runs to its end inside trigger().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "core/catalog/table_catalog.h"
#include "core/ini_profile.h"
#include "core/settings.h"
#include "exchange/ui/exchange_commands.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/lookup_box.h"
#include "main_window_fixture.h"
#include "mainwindow/settings_menu.h"
#include "organizations/ui/organization_commands.h"
#include "organizations/ui/unit_org_editor.h"
#include "tests/support/file_bytes.h"

namespace {

using Kind = widgets::ScriptedMessages::Kind;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

using testsupport::ReadBytes;

// Reads the value back from the file on disk, so a test sees what was really written and not only
// the state of the menu.
std::string Ini(const test::MainWindowFixture& fx, const char* key) {
  return core::ReadProfileString(core::SettingsPath(fx.folder.Dir()), "config", key);
}

// Keeps what the exports hand to the clipboard. The two vectors grow together: clipboardTexts[i]
// holds the bytes of clipboardFiles[i].
class MenusTest : public ::testing::Test {
 protected:
  void Start() {
    fx.Start();
    // The clipboard receives a file path, not text. The bytes are read inside the call, so the
    // test does not depend on what happens to the file afterwards.
    fx.Window().ExchangeCommands()->SetClipboardWriter([this](const fs::path& f) {
      clipboardFiles.push_back(f);
      clipboardTexts.push_back(ReadBytes(f));
    });
  }
  // The sample is read as raw bytes, because its encoding is part of what the import has to
  // handle.
  std::string BankAnswer() const { return ReadBytes(fs::path(TALCARDS_TEST_DATA) / "exchange" / "cards_win.txt"); }

  test::MainWindowFixture fx;
  std::vector<fs::path> clipboardFiles;
  std::vector<std::string> clipboardTexts;  // each file's bytes when it went to the clipboard
};

// The file is read again after each click, so a setting that is saved only when the window closes
// would fail here.
TEST_F(MenusTest, SettingsItemsWriteTheFileAfterEveryClick) {
  Start();
  const mainwindow::MainWidgets& w = fx.W();
  EXPECT_TRUE(w.settings->miDOS->isChecked());
  // The file already has a value before the first click, so starting without a settings file
  // creates one.
  EXPECT_EQ(Ini(fx, "codepage"), "dos");
  w.settings->miWINDOWS->trigger();
  EXPECT_TRUE(w.settings->miWINDOWS->isChecked());
  EXPECT_FALSE(w.settings->miDOS->isChecked());
  EXPECT_EQ(Ini(fx, "codepage"), "win");
  EXPECT_EQ(fx.Window().ExportCodePage(), core::CodePage::Windows);

  // isVisibleTo asks whether the widget would show if its window did, so the answer does not
  // depend on the window itself being on the screen.
  EXPECT_TRUE(w.memInfo->isVisibleTo(&fx.Window()));
  w.settings->miInfoWindow->trigger();
  EXPECT_FALSE(w.memInfo->isVisibleTo(&fx.Window()));
  EXPECT_EQ(Ini(fx, "infowin"), "0");
  w.settings->miDOS->trigger();
  EXPECT_EQ(Ini(fx, "codepage"), "dos");
  EXPECT_TRUE(fx.messages.entries().empty());
}

TEST_F(MenusTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheChoiceKept) {
  // The folder has to be there before Start(), because the settings are read during the show
  // sequence. It makes both reading and writing fail.
  fs::create_directory(core::SettingsPath(fx.folder.Dir()));  // a folder where the file should be
  Start();
  // At start: the program's own message, and the design state stays.
  EXPECT_EQ(fx.messages.Texts(Kind::Error), Texts{"Файл настроек " + fx.folder.Dir() +
                                                  "talcards.ini не прочитан: это папка. Используются настройки по "
                                                  "умолчанию."});
  EXPECT_TRUE(fx.W().settings->miDOS->isChecked());
  fx.W().settings->miWINDOWS->trigger();
  // One error from the start plus one from the failed write. The choice still holds in memory, as
  // the next two checks show.
  EXPECT_EQ(fx.messages.Texts(Kind::Error).size(), 2u);
  EXPECT_TRUE(fx.W().settings->miWINDOWS->isChecked());
  EXPECT_EQ(fx.Window().ExportCodePage(), core::CodePage::Windows);
}

TEST_F(MenusTest, TheSettingsFileIsReadAtTheEndOfTheShowSequence) {
  // Neither value is in the form the menu writes: "Win" is still taken as win, and "yes" leaves
  // the information window off.
  core::WriteProfileString(core::SettingsPath(fx.folder.Dir()), "config", "codepage", "Win");
  core::WriteProfileString(core::SettingsPath(fx.folder.Dir()), "config", "infowin", "yes");
  Start();
  EXPECT_TRUE(fx.W().settings->miWINDOWS->isChecked());
  EXPECT_FALSE(fx.W().settings->miInfoWindow->isChecked());
  EXPECT_FALSE(fx.W().memInfo->isVisibleTo(&fx.Window()));
  EXPECT_EQ(Ini(fx, "infowin"), "yes");  // nothing written back on reading
}

TEST_F(MenusTest, NewOrganizationThroughTheMenuSelectsItAndEnablesNew) {
  Start();
  // The runner fills the real editor and clicks its Save button, so the editor's own checks take
  // part. It returns true only if the click closed the editor as accepted.
  fx.Window().OrganizationCommands()->SetEditorRunner([](organizations::Tform_org_editor& editor) {
    // The blanks around the name are there to be trimmed; the selector below shows the name
    // without them.
    editor.edtNAME_ORG->setText(QString::fromUtf8(" ООО «Ромашка» "));
    editor.edtNUMBERORG->setText(QStringLiteral("0012"));
    editor.btnSave->click();
    return editor.result() == QDialog::Accepted;
  });
  fx.W().N16->trigger();
  EXPECT_EQ(fx.W().lcbPS_OPTIONS->CurrentText().toStdString(), "ООО «Ромашка»");
  EXPECT_TRUE(fx.W().lcbPS_OPTIONS->isEnabled());
  EXPECT_TRUE(fx.W().btnPersonalNewRecord->isEnabled());
  EXPECT_TRUE(fx.W().btnReestrNew->isEnabled());
  // The employee view follows the new organization: its number is now in the filter.
  EXPECT_EQ(fx.Data().PS_DATABASE1.Filter(), "num_reestr = '0012'and deleted <> '*'");
}

TEST_F(MenusTest, ImportFromAFileStartsInFromBankAndFillsTheViews) {
  Start();
  const fs::path answer = fx.folder.Path("FROM_BANK/answer.txt");
  // Binary mode keeps the sample's bytes and line ends as they are.
  std::ofstream(answer, std::ios::binary) << BankAnswer();
  fx.fileDialogs.Answer(answer.string());
  fx.W().cxPageControl1->setCurrentIndex(0);
  fx.W().N14->trigger();
  EXPECT_EQ(fx.fileDialogs.lastInitialDir(), fx.folder.Dir() + "FROM_BANK/");
  EXPECT_EQ(fx.messages.Texts(Kind::Info), Texts{"Импорт завершен."});
  // The folder had no organizations, so 0012 and its employees can only have come from the file.
  EXPECT_EQ(fx.Data().CurrentOrganizationNumber(), "0012");
  EXPECT_EQ(fx.W().lcbPS_OPTIONS->CurrentText().toStdString(), fx.Data().CurrentOrganizationName());
  EXPECT_GT(fx.W().cxGrid1Employees->RowCount(), 0);
  EXPECT_TRUE(fx.W().btnPersonalEdit->isEnabled());
  EXPECT_TRUE(fx.W().btnConfigOrg->isEnabled());
  const std::string log = fx.W().memInfo->toPlainText().toStdString();
  EXPECT_NE(log.find("Импорт из файла " + answer.string()), std::string::npos) << log;
  EXPECT_NE(log.find("Импорт завершен."), std::string::npos);

  // A cancelled dialog imports nothing.
  fx.W().N14->trigger();
  // Still the one message of the first run. Its scripted answer was used up there, so the second
  // dialog returns no file.
  EXPECT_EQ(fx.messages.Texts(Kind::Info).size(), 1u);
}

TEST_F(MenusTest, ImportFromTheClipboardAndTheImportButtonWhileItRuns) {
  Start();
  bool disabledMeanwhile = false;
  // The callback runs while the command is showing its message, which is the one moment a test can
  // look at the button before the import returns.
  fx.messages.OnMessage(
      [&](const widgets::ScriptedMessages::Entry&) { disabledMeanwhile = !fx.W().btnConfigOrg->isEnabled(); });
  fx.Window().ExchangeCommands()->SetClipboardReader([] {
    // The smallest exchange text used here: a heading, the number, the name and a closing line,
    // with no employees.
    return std::string(
        "CUS0001TL\nНомер реестра;0047\nНазвание предприятия;ООО Тест\n"
        "-----------------------------------------------\n");
  });
  fx.W().N12->trigger();
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(fx.W().btnConfigOrg->isEnabled());
  EXPECT_EQ(fx.messages.Texts(Kind::Info), Texts{"Импорт завершен."});
  EXPECT_EQ(fx.Data().CurrentOrganizationNumber(), "0047");
  EXPECT_NE(fx.W().memInfo->toPlainText().toStdString().find("Импорт из буфера обмена"), std::string::npos);

  fx.Window().ExchangeCommands()->SetClipboardReader([] { return std::string("не файл обмена"); });
  fx.W().N12->trigger();
  // Text of another format is reported as information, not as an error, and comes after the first
  // import's message.
  EXPECT_EQ(fx.messages.Texts(Kind::Info).back(), "Данные не соответствуют формату обмена.");
}

TEST_F(MenusTest, CardRegisterForAllAndForTheMarkedAndTheListOfTheMarked) {
  fx.folder.AddOrganization("0012", "Ромашка");
  fx.folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ", .marked = true, .firstName = "ИВАН"});
  fx.folder.AddEmployee({.org = "0012", .lastName = "ПЕТРОВ"});
  Start();
  // The checks below search for 1251 bytes, so the code page has to be switched from the initial
  // DOS before the exports.
  fx.W().settings->miWINDOWS->trigger();
  fx.W().miCardsAll->trigger();
  fx.W().miCardsMarked->trigger();
  // The order follows the triggers: entry 0 is the register for everyone, entry 1 the one for the
  // marked.
  ASSERT_EQ(clipboardFiles.size(), 2u);
  const std::string& all = clipboardTexts[0];
  const std::string& marked = clipboardTexts[1];
  EXPECT_NE(all.find("\xcf\xc5\xd2\xd0\xce\xc2"), std::string::npos);  // ПЕТРОВ in 1251
  // ПЕТРОВ is not marked, so his name must be missing here although it is in the full register.
  EXPECT_EQ(marked.find("\xcf\xc5\xd2\xd0\xce\xc2"), std::string::npos);
  EXPECT_NE(marked.find("\xc8\xc2\xc0\xcd\xce\xc2"), std::string::npos);  // ИВАНОВ
  EXPECT_EQ(clipboardFiles[0].parent_path(), fx.folder.Path("TO_BANK"));
  EXPECT_NE(fx.W().memInfo->toPlainText().toStdString().find("Установлена кодировка: WINDOWS"), std::string::npos);

  std::vector<std::string> shown;
  fx.Window().ExchangeCommands()->SetListShower([&](const std::vector<std::string>& lines) { shown = lines; });
  fx.W().miEmployeeList->trigger();
  // The line is compared whole, with its leading comma and trailing blank.
  EXPECT_EQ(shown, Texts{", ИВАНОВ ИВАН "});
}

TEST_F(MenusTest, TheListOfTheMarkedWithNoneMarkedIsANotice) {
  fx.folder.AddOrganization("0012", "Ромашка");
  fx.folder.AddEmployee({.org = "0012", .lastName = "ПЕТРОВ"});
  Start();
  // The flag tells a list window that was never opened from one opened with no lines.
  bool shown = false;
  fx.Window().ExchangeCommands()->SetListShower([&](const std::vector<std::string>&) { shown = true; });
  fx.W().miEmployeeList->trigger();
  EXPECT_FALSE(shown);
  EXPECT_EQ(fx.messages.Texts(Kind::Notice), Texts{"Не выбрано ни одного сотрудника."});
}

TEST_F(MenusTest, HelpOpensTheProgramFoldersHelp) {
  Start();
  std::vector<QUrl> opened;
  fx.Window().SetUrlOpener([&](const QUrl& url) { opened.push_back(url); });
  fx.Window().Actions().Help->trigger();
  EXPECT_TRUE(opened.empty());  // neither the help file nor the guide is there
  std::ofstream(fx.folder.Path("talcards.chm")) << "x";
  // Qt delivers a window's shortcuts only while that window is active, so F1 would do nothing
  // without this.
  QApplication::setActiveWindow(&fx.Window());
  QTest::keyClick(&fx.Window(), Qt::Key_F1);
  // The first trigger opened nothing, so this single entry comes from the key press.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), fx.folder.File("talcards.chm"));
}

}  // namespace
