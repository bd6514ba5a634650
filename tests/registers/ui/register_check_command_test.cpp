// "Проверить реестр" over a fresh program folder: the findings of the
// journal's current register in the check window, the summary in the
// information window (and in a notice when nothing is found).
#include "registers/ui/register_check_command.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include "core/catalog/table_catalog.h"
#include "core/identifiers.h"
#include "registers/ui/register_check_window.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"
#include "tests/registers/register_fixture.h"

namespace {

// Tries the digits 0 to 9 as the twentieth one and returns the first number that
// core::IsValidAccount accepts, so the tests need no check digit written in by hand. The result is
// empty when none fits.
std::string Valid(const std::string& first19) {
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

// ИВАНОВ has this number among the employees, and a register row carrying the same number passes
// the check.
const std::string kAccount = Valid("4081781000000000001");

// The text of an information line, without its date and time.
std::string Text(const std::string& line) { return line.substr(line.find("  ") + 2); }

// Each test first writes its registers into the folder and then calls fx.Open(), after which the
// journal in fx.main can be moved to one of them.
class RegisterCheckCommandTest : public ::testing::Test {
 protected:
  RegisterCheckCommandTest() {
    test::EnsureQtApplication();
    fx.folder.AddOrganization("0012", "ООО Ромашка");
    test::AddPerson(fx.folder, {.org = "0012", .lastName = "ИВАНОВ", .firstName = "ИВАН", .ncard = kAccount});
  }

  // A register of one row of ИВАНОВ with the account and the amount.
  void AddRegister(std::int32_t id, const std::string& ncard, double summa) {
    // One id serves as the header's key and as its number, so register 2 is reported as "№ 2".
    test::AddStoredHeader(fx.folder, {.id = id, .org = "0012", .date = *data::Date::FromYmd(2024, 3, 5),
                                      .number = id, .kvd = "1", .count = 1, .sum = summa});
    // The pid ties the row to its header. With one row to a register, the register's id can be the
    // row's id too.
    test::AddStoredRow(fx.folder,
                       {.id = id, .pid = id, .lastName = "ИВАНОВ", .firstName = "ИВАН", .ncard = ncard, .summa = summa});
  }

  // Runs the command on the journal's register id; the lines it showed.
  std::vector<std::string> Check(std::int32_t id) {
    // The command takes no id: it checks the register on which the journal stands, so the journal
    // has to be moved there first.
    EXPECT_TRUE(fx.main->VD_HEAD.Locate(tables::col::kId, data::Value(id)));
    // Without findings the callback is not called, and the list then has to be empty rather than
    // hold the lines of the run before.
    shown.clear();
    registers::CheckCurrentRegister(*fx.ctx, [this](const std::string& caption, const std::vector<std::string>& lines) {
      shown.push_back(caption);
      shown.insert(shown.end(), lines.begin(), lines.end());
    });
    return shown;
  }

  test::CommandFixture fx;
  std::vector<std::string> shown;
};

TEST_F(RegisterCheckCommandTest, FindingsGoToTheListAndTheSummaryToTheInformationWindow) {
  AddRegister(1, kAccount, 100);
  // This one row has two faults, no account and a zero amount, and gives two findings. The
  // summary's "замечаний: 2" counts findings, not rows.
  AddRegister(2, "", 0);
  fx.Open();

  EXPECT_EQ(Check(1), std::vector<std::string>{});  // nothing found: no list, a notice
  EXPECT_EQ(fx.messages.Texts(widgets::ScriptedMessages::Kind::Info),
            std::vector<std::string>{"Проверка реестра № 1 от 05.03.2024: замечаний нет."});
  EXPECT_EQ(Check(2), (std::vector<std::string>{"Проверка реестра № 2 от 05.03.2024",
                                                "Строка 1 (ИВАНОВ ИВАН ): нет номера счета",
                                                "Строка 1 (ИВАНОВ ИВАН ): сумма 0,00 не больше нуля"}));
  // Both runs leave a line in the information window, the one without findings too.
  ASSERT_EQ(fx.info.lines().size(), 2u);
  EXPECT_EQ(Text(fx.info.lines()[0]), "Проверка реестра № 1 от 05.03.2024: замечаний нет.");
  EXPECT_EQ(Text(fx.info.lines()[1]), "Проверка реестра № 2 от 05.03.2024: замечаний: 2.");
}

TEST_F(RegisterCheckCommandTest, AnEmptyJournalChecksNothing) {
  fx.Open();
  // Check() can't be used here, as it expects to find a register in the journal.
  registers::CheckCurrentRegister(*fx.ctx, [this](const std::string& caption, const std::vector<std::string>&) {
    shown.push_back(caption);
  });
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(fx.info.lines().empty());
  EXPECT_TRUE(fx.messages.entries().empty());
}

TEST_F(RegisterCheckCommandTest, TheCheckWindowCarriesTheCheckAsItsCaption) {
  AddRegister(1, "", 100);
  fx.Open();
  ASSERT_TRUE(fx.main->VD_HEAD.Locate(tables::col::kId, data::Value(1)));
  std::string title, text;
  // Without a callback the command opens its window modally and returns only when that is closed.
  // The timer is therefore set before the call and fires inside the window's own event loop.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<registers::RegisterCheckWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    title = window->windowTitle().toStdString();
    text = window->memFindings->toPlainText().toStdString();
    // Closing the window ends the modal loop and lets the command below return.
    window->close();
  });
  registers::CheckCurrentRegister(*fx.ctx);
  EXPECT_EQ(title, "Проверка реестра № 1 от 05.03.2024");
  EXPECT_EQ(text, "Строка 1 (ИВАНОВ ИВАН ): нет номера счета");
}

}  // namespace
