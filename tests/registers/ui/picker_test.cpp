// The employee picker over a fresh program folder, opened from the register
// editor: what it lists, the marks and their keys, clicks and colours, and
// "Добавить выделенные" with the prefix rule.
#include "registers/ui/unit_zpreestr_editor_add.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/dm_tables.h"
#include "editor_window_helper.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/drop_down_button.h"
#include "framework/widgets/lookup_box.h"
#include "framework/widgets/grid_footer.h"
#include "framework/widgets/grid_proxy.h"
#include "framework/seams/scripted_messages.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"
#include "registers/ui/unit_zpreestr_editor.h"
#include "tests/core/qt_app_helper.h"
#include "tests/registers/register_fixture.h"

namespace {

using registers::Tform_zpreestr_editor;
using registers::Tform_zpreestr_editor_add;
using Picker = Tform_zpreestr_editor_add;

// The editor outlives the picker's run: Open() returns once the picker has been driven, and a test
// goes on to check the editor's rows and buttons. The editor holds pointers to messages and to
// dm.PS_DATABASE, so it is declared after both and is destroyed before them.
class PickerTest : public ::testing::Test {
 protected:
  // No widget is built before the application exists: the editor stays a null pointer until
  // Open().
  PickerTest() {
    test::EnsureQtApplication();
    dm.BindTables(folder.Dir());
  }

  // Everyone added here has the same organization and the same account, so only the names and the
  // residence code tell them apart. A test that needs a person without an account, or an archived
  // one, calls test::AddPerson itself.
  void Add(const char* last, const char* first, const char* second, const char* citizen = "Р") {
    test::AddPerson(folder, {.org = "0012", .lastName = last, .firstName = first, .secondName = second,
                             .ncard = "40817810000000000001", .citizen = citizen});
  }

  // Opens the picker from an editor holding rows; drive() works in it while
  // it is open.
  void Open(std::vector<registers::RowInput> rows, const std::function<void(Picker&)>& drive) {
    editor = std::make_unique<Tform_zpreestr_editor>(&messages);
    editor->Prepare(folder.Dir());
    editor->SetEmployeeSource(&dm.PS_DATABASE, "0012");
    // "Employees" is enabled only with a residence chosen and the lock off. A disabled button
    // ignores click(), and drive() would then never run.
    editor->SetResidenceCode("Р");
    editor->SetRows(std::move(rows));
    editor->SetLocked(false);
    // Save is switched off last, after the set-up, so a test that finds it enabled afterwards
    // knows that the picker's work did it.
    editor->SetSaveEnabled(false);
    // The runner shows the picker without a modal loop, so the click below returns as soon as
    // drive() has finished. It refers to drive, which lives only as long as this call: a test that
    // opens the picker a second time sets a runner of its own first.
    editor->SetPickerRunner([&](Picker& picker) {
      seenTitle = picker.windowTitle().toStdString();
      picker.show();
      QApplication::processEvents();
      drive(picker);
    });
    editor->btnAddRecord->click();
  }

  // A column of the picker's list, in the shown order.
  static std::vector<std::string> Shown(Picker& p, int column) {
    std::vector<std::string> texts;
    // The view's model gives the rows as they are sorted on the screen, so an expected list also
    // checks the order.
    QAbstractItemModel* model = p.cxGrid1->View()->model();
    for (int r = 0; r < model->rowCount(); ++r) texts.push_back(model->index(r, column).data().toString().toStdString());
    return texts;
  }

  // The family names of the marked rows, in the shown order.
  static std::vector<std::string> Marked(Picker& p) {
    std::vector<std::string> names;
    // The marks are read from the check state the view draws, not from the picker's own count, so
    // MarkedCount() can be checked against them.
    QAbstractItemModel* model = p.cxGrid1->View()->model();
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->index(r, Picker::kMark).data(Qt::CheckStateRole).toInt() == Qt::Checked)
        names.push_back(model->index(r, Picker::kLastName).data().toString().toStdString());
    return names;
  }

  std::vector<std::string> EditorNames() {
    std::vector<std::string> names;
    // Rows() gives the editor's stored order, not the sorted one of its grid. An empty patronymic
    // adds no trailing space.
    for (const registers::RowInput& r : editor->Rows())
      names.push_back(r.lastName + " " + r.firstName + (r.secondName.empty() ? "" : " " + r.secondName));
    return names;
  }

  testsupport::ProgramFolder folder;
  core::DmTables dm;
  widgets::ScriptedMessages messages;
  std::unique_ptr<Tform_zpreestr_editor> editor;
  std::string seenTitle;
};

TEST_F(PickerTest, ListsTheResidentsWithAccountsSortedByFamilyName) {
  // СИДОРОВ is stored before АНДРЕЕВ, so the expected order can only come from sorting.
  Add("СИДОРОВ", "СИДОР", "");
  Add("АНДРЕЕВ", "АНДРЕЙ", "");
  // Of the five people three are left out: this one for the residence code "Н" while the editor
  // stands at "Р", БЕЗСЧЁТОВ for having no account, and АРХИВОВ for being archived although he has
  // one.
  Add("ИНОСТРАНЦЕВ", "ДЖОН", "", "Н");
  test::AddPerson(folder, {.org = "0012", .lastName = "БЕЗСЧЁТОВ"});
  test::AddPerson(folder, {.org = "0012", .lastName = "АРХИВОВ", .ncard = "40817810000000000002", .archived = true});
  Open({}, [&](Picker& p) {
    EXPECT_EQ(Shown(p, Picker::kLastName), (std::vector<std::string>{"АНДРЕЕВ", "СИДОРОВ"}));
    EXPECT_EQ(Shown(p, Picker::kCitizen), (std::vector<std::string>{"Р", "Р"}));
    EXPECT_EQ(p.cxGrid1->Footer()->Text(Picker::kLastName), QStringLiteral("2"));
    EXPECT_EQ(p.cxGrid1->FocusedRowIndex(), 0);
    EXPECT_TRUE(Marked(p).empty());
  });
  EXPECT_EQ(seenTitle, registers::kPickerTitle);
}

TEST_F(PickerTest, SpaceAClickOnTheMarkAndTheButtonToggleTheCurrentRow) {
  Add("АНДРЕЕВ", "АНДРЕЙ", "");
  Add("БОРИСОВ", "БОРИС", "");
  Add("ВАСИЛЬЕВ", "ВАСИЛИЙ", "");
  Open({}, [&](Picker& p) {
    QTableView* view = p.cxGrid1->View();
    view->setFocus();
    // Space works on the current row, which is the first one when the picker opens.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(Marked(p), std::vector<std::string>{"АНДРЕЕВ"});

    // A click on a mark does two things: it makes row 2 current and toggles its mark.
    const QRect cell = view->visualRect(view->model()->index(2, Picker::kMark));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Marked(p), (std::vector<std::string>{"АНДРЕЕВ", "ВАСИЛЬЕВ"}));
    EXPECT_EQ(p.cxGrid1->FocusedRowIndex(), 2);
    // A click on the name only moves the current row to row 1. The button below relies on that
    // move.
    const QRect name = view->visualRect(view->model()->index(1, Picker::kLastName));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name.center());  // not the mark
    EXPECT_EQ(Marked(p).size(), 2u);

    p.btnCheckRecord->click();  // БОРИСОВ, the current row
    EXPECT_EQ(Marked(p), (std::vector<std::string>{"АНДРЕЕВ", "БОРИСОВ", "ВАСИЛЬЕВ"}));
    // The action toggles the same row as the button did, so the mark of БОРИСОВ goes away again.
    p.actCheck->trigger();
    EXPECT_EQ(Marked(p), (std::vector<std::string>{"АНДРЕЕВ", "ВАСИЛЬЕВ"}));

    // Marked rows are pale yellow.
    EXPECT_EQ(view->model()->index(0, Picker::kLastName).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0xFF, 0xFF, 0xCC));
    // An unmarked row gives no colour at all, so the view paints its usual background.
    EXPECT_FALSE(view->model()->index(1, Picker::kLastName).data(Qt::BackgroundRole).isValid());
  });
}

TEST_F(PickerTest, MarkAllAndClearAllKeepTheCurrentRow) {
  Add("АНДРЕЕВ", "АНДРЕЙ", "");
  Add("БОРИСОВ", "БОРИС", "");
  Add("ВАСИЛЬЕВ", "ВАСИЛИЙ", "");
  Open({}, [&](Picker& p) {
    // Row 1 is used because the picker opens on row 0: a jump back to the first row would
    // otherwise go unnoticed.
    p.cxGrid1->SetFocusedRowIndex(1);
    p.actCheckAll->trigger();
    EXPECT_EQ(Marked(p).size(), 3u);
    EXPECT_EQ(p.MarkedCount(), 3);
    EXPECT_EQ(p.cxGrid1->FocusedRowIndex(), 1);
    p.actUnCheckAll->trigger();
    EXPECT_TRUE(Marked(p).empty());
    EXPECT_EQ(p.cxGrid1->FocusedRowIndex(), 1);
  });
}

TEST_F(PickerTest, WithAnEmptyListMarkingChangesNothing) {
  // With nobody in the folder there is no current row, so the toggle, both actions, the Space key
  // and the adding all have to cope without one.
  Open({}, [&](Picker& p) {
    p.ToggleMark();
    p.actCheckAll->trigger();
    p.actUnCheckAll->trigger();
    QTest::keyClick(p.cxGrid1->View(), Qt::Key_Space);
    EXPECT_EQ(p.memPS_DATABASE.RecordCount(), 0);
    p.btnNewRecord->click();
  });
  EXPECT_EQ(editor->RowCount(), 0);
}

TEST_F(PickerTest, AddingTakesTheMarkedOnesTheRegisterDoesNotHoldYet) {
  Add("ЯКОВЛЕВ", "ЯКОВ", "ЯКОВЛЕВИЧ");
  Add("ИВАНОВ", "ИВАН", "ИВАНОВИЧ");
  Add("ПЕТРОВ", "ПЁТР", "");
  Add("СИДОРОВ", "СИДОР", "");
  Add("ВАСИЛЬЕВ", "ВАСИЛИЙ", "");  // left unmarked
  // A person counts as held when one row's three names each begin with his own, whatever the case.
  // ПЕТРОВ begins "петрова", ПЁТР begins "пётра", and an empty patronymic begins an empty one, so
  // he is skipped. ИВАНОВИЧ does not begin the empty patronymic of ИВАНОВА, so ИВАНОВ is added.
  Open({test::EditorRow("ИВАНОВА", 100, "ИВАННА"), test::EditorRow("петрова", 50, "пётра")}, [&](Picker& p) {
    p.actCheckAll->trigger();
    // Five are marked and this takes one mark away, which leaves the four counted below.
    p.ToggleMark();  // the first shown row: ВАСИЛЬЕВ
    p.btnNewRecord->click();
    EXPECT_TRUE(p.isVisible());  // the picker stays open, its marks too
    EXPECT_EQ(p.MarkedCount(), 4);
    // The first click left the marks on, but by now the register holds all four people, so the
    // prefix rule skips them.
    p.btnNewRecord->click();  // nothing twice
  });
  // ИВАНОВА ИВАННА has no patronymic, so ИВАНОВ ИВАН ИВАНОВИЧ is added;
  // петрова пётра holds ПЕТРОВ ПЁТР without one. The list's own order.
  EXPECT_EQ(EditorNames(), (std::vector<std::string>{"ИВАНОВА ИВАННА", "петрова пётра", "ЯКОВЛЕВ ЯКОВ ЯКОВЛЕВИЧ",
                                                     "ИВАНОВ ИВАН ИВАНОВИЧ", "СИДОРОВ СИДОР"}));
  // An added row brings the person's account but no amount: it is empty, not zero.
  EXPECT_EQ(editor->Rows()[2].summa, std::nullopt);
  EXPECT_EQ(editor->Rows()[2].ncard, "40817810000000000001");
  EXPECT_TRUE(editor->SaveEnabled());
  EXPECT_EQ(editor->cxGrid1->CurrentShownRow(), 0);
  // The residence can't be changed while the register has rows.
  EXPECT_FALSE(editor->lcbDICT_RESIDENT->isEnabled());
}

TEST_F(PickerTest, AHeldNameIsAPrefixInEveryColumn) {
  Add("ИВАНОВ", "ИВАН", "ИВАНОВИЧ");
  // This call only builds the editor, and its picker does nothing. The rows are replaced below.
  Open({test::EditorRow("ИВАНОВА", 100, "ИВАННА")}, [&](Picker&) {});
  // Now the patronymic matches as well: ИВАНОВИЧ begins ИВАНОВИЧНА, so all three columns hold and
  // nobody is added.
  editor->SetRows({{.lastName = "ИВАНОВА", .firstName = "ИВАННА", .secondName = "ИВАНОВИЧНА"}});
  editor->SetPickerRunner([](Picker& p) {
    p.actCheckAll->trigger();
    p.AddMarked();
  });
  editor->btnAddRecord->click();
  EXPECT_EQ(editor->RowCount(), 1);  // held by ИВАНОВА ИВАННА ИВАНОВИЧНА
}

}  // namespace
