// The editor's "Печать": what the preview is given (the editor's content at
// that moment, in the grid's order, under the current organization), the
// preview itself (A4, 10 mm margins, 100 %, the pages, the PDF button), and
// the PDF it exports.
#include "registers/ui/register_print_command.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "editor_window_helper.h"
#include "registers/ui/register_editor_setup.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"
#include "registers/ui/unit_zpreestr_editor.h"
#include "tests/core/command_fixture.h"
#include "tests/core/qt_app_helper.h"

namespace {

namespace fs = std::filesystem;
using registers::RegisterPrintout;
using registers::RegisterPrintPreview;
using registers::Tform_zpreestr_editor;
using Kind = widgets::ScriptedMessages::Kind;

// Every test starts with one organization, an editor holding three rows and a callback on the
// preview. Clicking cxButton1 runs the callback before click() returns, so tests read previews and
// printout straight afterwards.
class RegisterPrintCommandTest : public ::testing::Test {
 protected:
  // The editor is built in the body, not as a direct member, because Qt allows no widget before
  // the application object exists.
  RegisterPrintCommandTest() {
    test::EnsureQtApplication();
    fx.folder.AddOrganization("0012", "ООО Ромашка");
    fx.Open();
    editor = std::make_unique<Tform_zpreestr_editor>(&fx.messages);
    editor->Prepare(fx.folder.Dir());
    editor->SetDate(*data::Date::FromYmd(2024, 3, 5));
    editor->SetResidenceCode("Н");
    // The rows are given out of name order, and one has no amount, so a printout that merely
    // copied the input order would fail the first test.
    editor->SetRows(
        {test::EditorRow("ЯКОВЛЕВ", 300), test::EditorRow("АНДРЕЕВ", 100.5), test::EditorRow("БОРИСОВ", std::nullopt)});
    // The printout is copied out because tests compare it after the click. look is consulted at
    // each preview, so a test may set it after the fixture is built.
    registers::AttachRegisterPrinting(*editor, *fx.ctx, [this](RegisterPrintPreview& preview) {
      ++previews;
      printout = preview.Printout();
      if (look) look(preview);
    });
  }

  // The fio of every printed line, in the printed order.
  std::vector<std::string> Printed() const {
    // Keeps the part of fio before its first space; a fio without a space is kept whole, since
    // find then returns npos.
    std::vector<std::string> names;
    for (const auto& row : printout.rows) names.push_back(row.fio.substr(0, row.fio.find(' ')));
    return names;
  }

  // Declared before editor and therefore destroyed after it: the editor was given a pointer to
  // fx.messages.
  test::CommandFixture fx;
  std::unique_ptr<Tform_zpreestr_editor> editor;
  int previews = 0;
  RegisterPrintout printout;
  // Optional checks on the live preview. A failing ASSERT inside it leaves only this function, not
  // the test, which goes on after the click.
  std::function<void(RegisterPrintPreview&)> look;
};

TEST_F(RegisterPrintCommandTest, PrintsWhatTheEditorShowsInTheGridsOrder) {
  editor->cxButton1->click();
  ASSERT_EQ(previews, 1);
  EXPECT_EQ(printout.orgName, "ООО Ромашка");
  // The residence code "Н" shows up as a small "н" after the organization's code; with "Р",
  // further down, the number is the bare "0012".
  EXPECT_EQ(printout.number, "0012н");
  EXPECT_EQ(printout.date.ToText(), "05.03.2024");
  EXPECT_EQ(Printed(), (std::vector<std::string>{"АНДРЕЕВ", "БОРИСОВ", "ЯКОВЛЕВ"}));  // by family name
  ASSERT_EQ(printout.rows.size(), 3u);
  EXPECT_EQ(printout.rows[0].summa, 100.5);
  EXPECT_EQ(printout.rows[1].summa, 0);  // no amount yet

  // Another sort chosen in the grid, a date and a residence not yet saved:
  // the printout follows what is shown.
  editor->cxGrid1->View()->sortByColumn(registers::RegisterRowsModel::kSumma, Qt::DescendingOrder);
  editor->SetDate(*data::Date::FromYmd(2024, 4, 1));
  editor->SetResidenceCode("Р");
  editor->cxButton1->click();
  // Amounts descending: 300, then 100.5, then the row without an amount.
  EXPECT_EQ(Printed(), (std::vector<std::string>{"ЯКОВЛЕВ", "АНДРЕЕВ", "БОРИСОВ"}));
  EXPECT_EQ(printout.date.ToText(), "01.04.2024");
  EXPECT_EQ(printout.number, "0012");
}

TEST_F(RegisterPrintCommandTest, PrintingIsThereLockedOrNotAndWritesNothing) {
  // The sizes are taken before any click; a record appended to either table by printing would
  // lengthen its file.
  const auto headersBefore = fs::file_size(fx.folder.Path("head_temp.dbf"));
  const auto rowsBefore = fs::file_size(fx.folder.Path("database_temp.dbf"));
  // Both passes use the same editor, so the count of previews adds up to 2 after the loop.
  for (bool locked : {true, false}) {
    editor->SetLocked(locked);
    editor->show();
    EXPECT_TRUE(editor->cxButton1->isEnabled()) << locked;
    editor->cxButton1->click();
    editor->hide();
  }
  EXPECT_EQ(previews, 2);
  EXPECT_EQ(fs::file_size(fx.folder.Path("head_temp.dbf")), headersBefore);
  EXPECT_EQ(fs::file_size(fx.folder.Path("database_temp.dbf")), rowsBefore);
}

TEST_F(RegisterPrintCommandTest, ThePreviewShowsA4At100PercentWithAPdfButton) {
  // Sixty rows are enough to overflow the first page: 38 fit there and the other 22 go to the
  // second.
  std::vector<registers::RowInput> rows;
  for (int i = 0; i < 60; ++i) rows.push_back(test::EditorRow("ИВАНОВ", 10.0 + i));
  editor->SetRows(rows);
  look = [](RegisterPrintPreview& preview) {
    const QPageLayout page = preview.Printer().pageLayout();
    EXPECT_EQ(page.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(page.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    ASSERT_NE(preview.Preview(), nullptr);
    // The pages are laid out when the preview is painted, so this must come before pageCount() is
    // asked.
    preview.Preview()->updatePreview();
    EXPECT_EQ(preview.Preview()->pageCount(), 2);  // 60 rows: 38 on the first page
    EXPECT_DOUBLE_EQ(preview.Preview()->zoomFactor(), 1.0);
    QToolBar* toolbar = preview.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->actions().contains(preview.actExportPdf));
    QWidget* button = toolbar->widgetForAction(preview.actExportPdf);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), "Экспорт в PDF");
    EXPECT_EQ(preview.SuggestedPdfName(), "Реестр 0012н от 05.03.2024.pdf");
    // Every button of the toolbar is named in Russian for the user and for screen readers.
    for (QAction* action : toolbar->actions()) {
      if (action->isSeparator()) continue;
      QWidget* widget = toolbar->widgetForAction(action);
      // An action without a widget yields an empty name, which fails the check below and is
      // reported as "none" instead of dereferencing null.
      const QString name = widget ? widget->accessibleName() : QString();
      // One Cyrillic letter is enough: "Экспорт в PDF" passes, a bare "PDF" would not.
      EXPECT_TRUE(name.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))))
          << action->text().toStdString() << " " << (widget ? widget->metaObject()->className() : "none");
    }
  };
  editor->cxButton1->click();
  EXPECT_EQ(previews, 1);
}

// The preview takes the screen's available area (maximized where a window
// manager maximizes), so that its whole tool bar is there, "Печать" and
// "PDF" too, not behind the bar's overflow button.
TEST_F(RegisterPrintCommandTest, ThePreviewFillsTheScreenWithItsWholeToolBar) {
  look = [](RegisterPrintPreview& preview) {
    const QRect available = preview.screen()->availableGeometry();
    // Checked before show(), so the size and the maximized state must already be set when the
    // callback gets the preview.
    EXPECT_EQ(preview.geometry(), available);
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    preview.show();
    // The tool bar settles which buttons fit only once the window is laid out on screen, so the
    // checks on its widgets wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    // frameGeometry() counts the window manager's frame too, unlike geometry() above.
    EXPECT_TRUE(available.contains(preview.frameGeometry()));
    QToolBar* toolbar = preview.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    for (QAction* action : toolbar->actions()) {
      if (action->isSeparator()) continue;
      QWidget* widget = toolbar->widgetForAction(action);
      ASSERT_NE(widget, nullptr) << action->text().toStdString();
      // Buttons that don't fit are hidden by the tool bar; the next check also catches one that is
      // visible but sticks out of the bar.
      EXPECT_TRUE(widget->isVisible()) << action->text().toStdString() << " hidden in the overflow";
      EXPECT_TRUE(toolbar->rect().contains(widget->geometry())) << action->text().toStdString();
    }
    preview.hide();
  };
  editor->cxButton1->click();
  EXPECT_EQ(previews, 1);
}

TEST_F(RegisterPrintCommandTest, ThePdfButtonWritesTheFileOrSaysWhyNot) {
  const fs::path dir = fs::path(fx.folder.Dir()) / "pdf";
  fs::create_directories(dir);
  // The three answers are used up in order by the three triggers below: a writable path, a
  // cancelled dialog, and a path in a folder that was never made.
  fx.fileDialogs.Answer((dir / "register.pdf").string());
  fx.fileDialogs.Answer(std::nullopt);  // cancelled: nothing happens
  fx.fileDialogs.Answer((dir / "missing" / "register.pdf").string());
  look = [&](RegisterPrintPreview& preview) {
    for (int i = 0; i < 3; ++i) preview.actExportPdf->trigger();
    // The name is offered in a folder that exists, not wherever the program was started.
    const std::string offered = fx.fileDialogs.lastSuggested();
    const std::string name = "/" + preview.SuggestedPdfName();
    // Guards the subtraction below, which is unsigned and would wrap round if the offered path
    // were shorter than the name.
    ASSERT_GT(offered.size(), name.size());
    const std::string folder = offered.substr(0, offered.size() - name.size());
    // Cutting by length alone proves nothing about the ending; joining the parts again shows that
    // the offered path really ends in "/" and the suggested name.
    EXPECT_EQ(folder + name, offered);
    EXPECT_TRUE(fs::path(folder).is_absolute() && fs::is_directory(folder)) << offered;
  };
  editor->cxButton1->click();
  ASSERT_TRUE(fs::exists(dir / "register.pdf"));
  std::ifstream in(dir / "register.pdf", std::ios::binary);
  // Filled with zero bytes, so a file shorter than five bytes cannot match the signature.
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  // Exactly one error for three triggers: neither the successful export nor the cancelled one may
  // report anything.
  EXPECT_EQ(fx.messages.Texts(Kind::Error),
            (std::vector<std::string>{"Не удалось записать файл " + (dir / "missing" / "register.pdf").string()}));
}

TEST_F(RegisterPrintCommandTest, TheCommandsEditorOpensThePreviewOnPrint) {
  const std::unique_ptr<Tform_zpreestr_editor> made = registers::MakeRegisterEditor(*fx.ctx, nullptr);
  made->SetDate(*data::Date::FromYmd(2024, 3, 5));
  made->SetResidenceCode("Р");
  std::string seen;
  // This editor opens its preview modally, so click() does not return until the dialog closes. The
  // timer is set beforehand and fires inside the dialog's own event loop, where it notes the title
  // and rejects the dialog.
  QTimer::singleShot(0, [&] {
    if (auto* preview = qobject_cast<RegisterPrintPreview*>(QApplication::activeModalWidget())) {
      seen = preview->objectName().toStdString() + " " + preview->windowTitle().toStdString();
      preview->reject();
    }
  });
  made->cxButton1->click();
  // seen stays empty if no preview was the active modal widget, so that case fails here too.
  EXPECT_EQ(seen, "RegisterPrintPreview Предварительный просмотр: Реестр № 0012 от 05.03.2024");
}

}  // namespace
