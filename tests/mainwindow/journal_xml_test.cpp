// The journal's XML commands in the real main window, as a user goes through
// them: a payroll file loaded by "Импорт реестра из XML…" opens in the
// editor, the register is exported, the bank's confirmation with a row not
// credited shows in the journal's "Состояние" and the editor's "Результат",
// and "Новый реестр из незачисленных" makes the register of that row.
#include <gtest/gtest.h>

#include <QAction>
#include <QTableView>

#include "core/catalog/table_catalog.h"
#include "exchange/ui/exchange_commands.h"
#include "exchange/ui/register_xml_commands.h"
#include "framework/widgets/db_grid.h"
#include "main_window_fixture.h"
#include "registers/register_rows.h"
#include "registers/ui/journal_commands.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"
#include "registers/ui/unit_zpreestr_editor.h"
#include "tests/exchange/xml/xml_fixtures.h"
#include "tests/support/file_bytes.h"

namespace {

using exchange::test::ValidAccount;
using registers::RegisterRowsModel;

// The same two accounts go into the employee table, the payroll file and the confirmation, so all
// three describe the same two people.
const std::string kA = ValidAccount("4081781000000000001");
const std::string kB = ValidAccount("4081781000000000002");

// The column of the grid whose caption is caption; -1 when none.
int ColumnOf(widgets::DbGrid& grid, const char* caption) {
  // The search runs over the proxy model, so the result is a position in the grid as shown, which
  // is what GridTexts takes. The first matching caption wins.
  QAbstractItemModel* m = grid.Proxy();
  for (int c = 0; c < m->columnCount(); ++c)
    if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption)) return c;
  return -1;
}

// What the editor showed, copied out while it was open, because the runner only borrows the
// editor. results[r] and coloured[r] belong to the same row.
struct EditorSeen {
  std::string title;
  std::vector<std::string> results;
  std::vector<bool> coloured;
};

// The steps build on one another and cannot be reordered: the import makes register 1 of
// 23.01.2026, the export marks it as sent, the confirmation names that number and date, and the
// resend takes the row the confirmation refused.
TEST(JournalXml, APayrollFileGoesOutAndItsConfirmationShows) {
  test::MainWindowFixture fx;
  fx.folder.AddOrganization("0012", "ООО Ромашка");
  fx.folder.AddEmployee({.org = "0012", .lastName = "ИВАНОВ", .firstName = "ИВАН", .account = kA});
  fx.folder.AddEmployee({.org = "0012", .lastName = "ПЕТРОВ", .firstName = "ИВАН", .account = kB});
  fx.Start();
  std::vector<EditorSeen> seen;
  // Stands in for the modal editor and must be set before the import, which opens the editor by
  // itself. It serves the later JournEdit as well, so seen gains one entry per opening.
  fx.Window().JournalCommands()->SetEditorRunner([&](registers::Tform_zpreestr_editor& editor) {
    EditorSeen s{editor.windowTitle().toStdString(), {}, {}};
    RegisterRowsModel* m = editor.cxGrid1->Model();
    EXPECT_EQ(m->headerData(RegisterRowsModel::kResult, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
              "Результат");
    for (int r = 0; r < m->rowCount(); ++r) {
      s.results.push_back(m->index(r, RegisterRowsModel::kResult).data().toString().toStdString());
      // Any valid background on the last name cell counts as coloured; the colour itself is not
      // compared.
      s.coloured.push_back(m->index(r, RegisterRowsModel::kLastName).data(Qt::BackgroundRole).isValid());
    }
    seen.push_back(s);
    // The editor is left without saving. The imported register is in the journal all the same, as
    // the one-row check below shows.
    return false;
  });
  fx.Window().JournalCommands()->SetClipboardWriter({});
  fx.Window().ExchangeCommands()->SetClipboardWriter({});

  const std::filesystem::path pay = fx.folder.Path("FROM_BANK") / "pay.xml";
  // The total agrees with the rows: 7000.00 + 1500.00 = 8500.00. Names are in mixed case here and
  // in capitals in the employee table.
  testsupport::WriteBytes(
      pay, exchange::test::PayrollXml({{"Иванов", "Иван", "", kA, "7000.00"}, {"Петров", "Иван", "", kB, "1500.00"}},
                                      {.total = "8500.00"}));
  // The answer has to be queued before the trigger, because the file dialog is asked for while the
  // command runs.
  fx.fileDialogs.Answer(pay.string());
  fx.W().miImportRegisterXml->trigger();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Редактирование реестра № 1 от 23.01.2026");
  // Two rows, both without a result, since no confirmation has been read yet.
  EXPECT_EQ(seen[0].results, (std::vector<std::string>{"", ""}));

  widgets::DbGrid& journal = *fx.W().cxGridReestr;
  const int state = ColumnOf(journal, "Состояние");
  ASSERT_GE(state, 0);
  // One register with an empty state: imported, not yet exported.
  EXPECT_EQ(fx.GridTexts(journal, state), (std::vector<std::string>{""}));
  fx.W().miCreditRegister->trigger();
  EXPECT_EQ(fx.GridTexts(journal, state), (std::vector<std::string>{"Отправлен"}));

  const std::filesystem::path confirm = fx.folder.Path("FROM_BANK") / "confirm.xml";
  // One row of two is refused, which gives "Зачислен частично" for the register as a whole.
  testsupport::WriteBytes(
      confirm, exchange::test::CreditConfirmationXml("ООО Ромашка", 1, "2026-01-23",
                                                     {{"ИВАНОВ", "ИВАН", "", kA, "Зачислено"},
                                                      {"ПЕТРОВ", "ИВАН", "", kB, "Не зачислено", "Счет закрыт"}}));
  fx.fileDialogs.Answer(confirm.string());
  fx.W().N14->trigger();
  EXPECT_EQ(fx.GridTexts(journal, state), (std::vector<std::string>{"Зачислен частично"}));

  fx.Window().Actions().JournEdit->trigger();
  // The second opening of the editor shows the results per row; the refused row carries the bank's
  // reason instead of a plain status.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].results, (std::vector<std::string>{"Зачислен", "Счёт закрыт"}));
  EXPECT_EQ(seen[1].coloured, (std::vector<bool>{false, true}));

  fx.W().miResendUncredited->trigger();
  // The new register is added beside the old one, which stays in the journal.
  EXPECT_EQ(fx.GridTexts(journal, state).size(), 2u);
  const std::int32_t resend = fx.Data().VD_HEAD.FieldByName(tables::col::kId).AsInteger();  // now the current one
  const std::vector<registers::RowInput> rows = registers::LoadRegisterRows(fx.Data().Dm(), resend);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].lastName, "ПЕТРОВ");
  // The sum 1500 is carried over from the refused row, and it is exact in a double, so plain
  // equality is enough.
  EXPECT_EQ(rows[0].summa, 1500.0);
}

}  // namespace
