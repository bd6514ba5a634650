// "Проверить реестр" of the real main window's journal "Экспорт" menu: next
// to the crediting export, it checks the list's current register, lists the
// findings in the check window and writes the summary into the information
// window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "core/catalog/table_catalog.h"
#include "registers/ui/register_check_window.h"
#include "main_window_fixture.h"

namespace {

TEST(RegisterCheckMenu, ChecksTheCurrentRegisterFromTheExportMenu) {
  test::MainWindowFixture fx;
  fx.folder.AddOrganization("0012", "Ромашка");
  fx.folder.AddHeader(tables::files::kHeaders,
                      {.id = 1, .org = "0012", .date = testsupport::Day(2024, 3, 1), .number = 2});
  fx.folder.AddRow(tables::files::kRows, {.id = 1, .pid = 1, .lastName = "ИВАНОВ", .summa = 100});
  fx.Start();

  const QList<QAction*> items = fx.W().popReestrExport->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0], fx.W().miCreditRegister);
  EXPECT_EQ(items[1], fx.W().miCheckRegister);
  EXPECT_EQ(items[2], fx.W().miResendUncredited);
  EXPECT_EQ(items[1]->text().toStdString(), "Проверить реестр");
  EXPECT_EQ(items[1]->objectName().toStdString(), "miCheckRegister");

  std::string title, text;
  QTimer::singleShot(0, [&] {
    if (auto* window = qobject_cast<registers::RegisterCheckWindow*>(QApplication::activeModalWidget())) {
      title = window->windowTitle().toStdString();
      text = window->memFindings->toPlainText().toStdString();
      window->close();
    }
  });
  fx.W().miCheckRegister->trigger();
  EXPECT_EQ(title, "Проверка реестра № 2 от 01.03.2024");
  EXPECT_EQ(text, "Строка 1 (ИВАНОВ  ): нет номера счета");
  EXPECT_NE(fx.W().memInfo->toPlainText().toStdString().find("Проверка реестра № 2 от 01.03.2024: замечаний: 1."),
            std::string::npos);
}

}  // namespace
