// The register editor alone, over the residence dictionary of a fresh
// program folder: the enabling rules under the lock, the "КВД:" field, what
// enables Save, the Save refusals, Esc, the row delete, the amount cells
// and the grid's order and footer.
#include "registers/ui/unit_zpreestr_editor.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "editor_window_helper.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/lookup_box.h"
#include "framework/seams/scripted_messages.h"
#include "registers/editor_rules.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"
#include "tests/support/program_folder.h"
#include "tests/core/qt_app_helper.h"

namespace {

using registers::RegisterRowsModel;
using registers::Tform_zpreestr_editor;
using test::EditorRow;
using Kind = widgets::ScriptedMessages::Kind;

// The editor is built in the constructor's body, after the application, and keeps a pointer to
// messages, which is declared before it and so outlives it. Tests that send keys or clicks call
// Show() first; those that only set and read values leave the editor hidden.
class RegisterEditorTest : public ::testing::Test {
 protected:
  RegisterEditorTest() {
    test::EnsureQtApplication();
    editor = std::make_unique<Tform_zpreestr_editor>(&messages);
    editor->Prepare(folder.Dir());
  }

  // The editor on the screen, as the callers leave it before exec().
  void Show() {
    editor->show();
    QApplication::processEvents();
  }

  // The words come in a fixed order, and each but the last carries its own space. That is why the
  // expected text "residence " in the table below ends with one.
  std::string Enabled() const {
    std::string s;
    s += editor->btnDeleteRecord->isEnabled() ? "delete " : "";
    s += editor->lcbDICT_RESIDENT->isEnabled() ? "residence " : "";
    s += editor->btnAddRecord->isEnabled() ? "employees " : "";
    s += editor->cxGrid1->Editable() ? "editing" : "";
    return s;
  }

  testsupport::ProgramFolder folder;
  widgets::ScriptedMessages messages;
  std::unique_ptr<Tform_zpreestr_editor> editor;
};

TEST_F(RegisterEditorTest, TheControlsFollowTheLockTheRowsAndTheResidence) {
  // The table pins four rules. Deleting needs rows and an open lock. The residence can be changed
  // only while there are no rows, and the lock doesn't matter to it. Adding employees needs a
  // residence and an open lock. The cells are editable whenever the lock is open.
  struct Case {
    bool locked;
    int rows;
    const char* residence;
    const char* enabled;
  } cases[] = {
      {false, 0, "", "residence editing"},
      {false, 0, "Р", "residence employees editing"},
      {false, 2, "Р", "delete employees editing"},
      {false, 2, "", "delete editing"},
      {true, 0, "", "residence "},
      {true, 0, "Н", "residence "},
      {true, 2, "Н", ""},
  };
  Show();
  for (const Case& c : cases) {
    std::vector<registers::RowInput> rows;
    for (int i = 0; i < c.rows; ++i) rows.push_back(EditorRow("ИВАНОВ", 100));
    // The cases share one editor, so each sets all three inputs and nothing is left over from the
    // case before.
    editor->SetResidenceCode(c.residence);
    editor->SetRows(rows);
    editor->SetLocked(c.locked);
    EXPECT_EQ(Enabled(), c.enabled) << c.locked << " " << c.rows << " '" << c.residence << "'";
    // The view's own edit triggers have to agree with Editable(): they are off exactly while the
    // register is locked.
    EXPECT_EQ(editor->cxGrid1->View()->editTriggers() == QAbstractItemView::NoEditTriggers, c.locked);
  }
  // Print is there in every state.
  EXPECT_TRUE(editor->cxButton1->isEnabled());
}

TEST_F(RegisterEditorTest, CtrlKTogglesTheLockFromAnyControl) {
  Show();
  editor->SetLocked(false);
  // The state is read anew before each key, so the lock goes on, off and on again over the three
  // controls. The shortcut therefore has to work in both directions, from the text boxes as well
  // as from the grid.
  for (QWidget* target : {static_cast<QWidget*>(editor->edtCOMMENT), static_cast<QWidget*>(editor->cxKVD),
                          static_cast<QWidget*>(editor->cxGrid1->View())}) {
    target->setFocus();
    const bool before = editor->Locked();
    QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
    EXPECT_NE(editor->Locked(), before) << target->objectName().toStdString();
  }
  editor->edtCOMMENT->setText(QStringLiteral("Зарплата"));
  // With the cursor at the start, a line edit that took Ctrl+K as "delete to the end of the line"
  // would lose the whole text.
  editor->edtCOMMENT->setCursorPosition(0);
  QTest::keyClick(editor->edtCOMMENT, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(editor->edtCOMMENT->text(), QStringLiteral("Зарплата"));  // not "delete to the end of the line"
}

// The lock shows a closed padlock while locked and an open one otherwise,
// and tells assistive technology its state.
TEST_F(RegisterEditorTest, TheLockHasTwoLooksAndItsAccessibleStateFollowsIt) {
  Show();
  QToolButton* lock = editor->btnLock;
  // Draws the icon as it looks in the given state, so that two looks can be compared pixel by
  // pixel.
  const auto look = [lock](QIcon::State state) { return lock->icon().pixmap(24, QIcon::Normal, state).toImage(); };
  EXPECT_FALSE(look(QIcon::On).isNull());
  EXPECT_NE(look(QIcon::On), look(QIcon::Off)) << "a closed and an open lock";
  for (const bool locked : {true, false, true}) {
    // The click is made only when the state has to change. Locked() is then compared, so the
    // button's check mark and the editor's lock can't drift apart.
    if (lock->isChecked() != locked) QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(editor->Locked(), locked);
    // This is what a screen reader is given. The name stays the same in both states, and the state
    // is told by the checked flag and the description.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(lock);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().checkable);
    EXPECT_EQ(accessible->state().checked, locked);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Блокировка");
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), locked ? "Заблокирован" : "Разблокирован");
  }
}

TEST_F(RegisterEditorTest, TheKvdFieldTakesOneDigitFromOneToFive) {
  // A refused character is dropped and does not block the next one: "z3" leaves 3. Once a digit is
  // in, a second one is refused rather than replacing it, so "12" leaves 1.
  struct Case {
    const char* typed;
    const char* field;
  } cases[] = {{"1", "1"}, {"12", "1"}, {"4", "4"}, {"5", "5"}, {"6", ""}, {"a", ""}, {"0", ""}, {"z3", "3"}, {"К1", "1"}};
  Show();
  for (const Case& c : cases) {
    editor->cxKVD->clear();
    test::Type(editor->cxKVD, QString::fromUtf8(c.typed));
    EXPECT_EQ(editor->cxKVD->text().toStdString(), c.field) << c.typed;
  }
  editor->cxKVD->setText(QStringLiteral("2"));
  // A full field takes a new digit once the old one has been erased.
  QTest::keyClick(editor->cxKVD, Qt::Key_Backspace);
  QTest::keyClicks(editor->cxKVD, QStringLiteral("3"));
  EXPECT_EQ(editor->cxKVD->text(), QStringLiteral("3"));
  // A value set from code obeys the same range: 7 empties the field instead of leaving the 3.
  editor->SetKvd("7");
  EXPECT_EQ(editor->cxKVD->text(), QString());
}

// Each change that enables Save, from a register loaded with Save disabled.
TEST_F(RegisterEditorTest, SaveIsEnabledByExactlyTheListedChanges) {
  // Only changes to the rows and to the КВД enable Save. The date, the purpose, the residence and
  // the lock leave it as it was, and the date does so both when it is set and when it is typed.
  struct Case {
    const char* change;
    std::function<void(Tform_zpreestr_editor&)> make;
    bool enables;
  } cases[] = {
      {"date", [](Tform_zpreestr_editor& e) { e.dedReestrDate->SetDate(testsupport::Day(2024, 5, 1)); }, false},
      {"date typed",
       [](Tform_zpreestr_editor& e) {
         e.dedReestrDate->clear();
         QTest::keyClicks(e.dedReestrDate, QStringLiteral("02.05.2024"));
       },
       false},
      {"purpose", [](Tform_zpreestr_editor& e) { test::Type(e.edtCOMMENT, QStringLiteral("Аванс")); }, false},
      {"residence", [](Tform_zpreestr_editor& e) { e.SetResidenceCode("Н"); }, false},
      {"lock", [](Tform_zpreestr_editor& e) { e.SetLocked(true); }, false},
      {"amount", [](Tform_zpreestr_editor& e) { test::TypeIntoCell(*e.cxGrid1, 0, RegisterRowsModel::kSumma, "250"); },
       true},
      {"ВЗС", [](Tform_zpreestr_editor& e) { test::TypeIntoCell(*e.cxGrid1, 1, RegisterRowsModel::kVzs, "5"); }, true},
      {"КВД", [](Tform_zpreestr_editor& e) { QTest::keyClicks(e.cxKVD, QStringLiteral("2")); }, true},
      {"row deleted", [](Tform_zpreestr_editor& e) { e.btnDeleteRecordClick(); }, true},
  };
  Show();
  for (const Case& c : cases) {
    editor->SetRows({EditorRow("ИВАНОВ", 100), EditorRow("ПЕТРОВ", 200)});
    editor->SetResidenceCode("Р");
    editor->cxKVD->clear();
    editor->SetLocked(false);
    // This comes after the rest of the set-up, so that only the change under test can enable Save.
    editor->SetSaveEnabled(false);
    // Only the deletion asks a question. In the other cases the answer stays unused, and the loop
    // at the end takes it away so that it can't pile up for a later case.
    messages.Answer(true);  // the row-delete question
    c.make(*editor);
    EXPECT_EQ(editor->SaveEnabled(), c.enables) << c.change;
    while (messages.UnusedAnswers() > 0) messages.Question("");
  }
}

TEST_F(RegisterEditorTest, SaveRefusesNoRowsAndASumNotAboveZero) {
  // The sum is what counts, not the single amounts: 100 and -100 give 0 and are refused, 100 and
  // -150 give -50 and are refused, while 100 and an empty amount give 100 and pass.
  struct Case {
    std::vector<registers::RowInput> rows;
    const char* refusal;  // nullptr: closes with Save
  } cases[] = {
      {{}, registers::kNoRowsMessage},
      {{EditorRow("ИВАНОВ"), EditorRow("ПЕТРОВ")}, registers::kSumNotPositiveMessage},  // all amounts empty
      {{EditorRow("ИВАНОВ", 100), EditorRow("ПЕТРОВ", -100)}, registers::kSumNotPositiveMessage},
      {{EditorRow("ИВАНОВ", 100), EditorRow("ПЕТРОВ", -150)}, registers::kSumNotPositiveMessage},
      {{EditorRow("ИВАНОВ", 100), EditorRow("ПЕТРОВ")}, nullptr},
  };
  for (const Case& c : cases) {
    // A new editor for each case, so that the result of the one before can't be taken for this
    // one's.
    editor = std::make_unique<Tform_zpreestr_editor>(&messages);
    editor->Prepare(folder.Dir());
    editor->SetRows(c.rows);
    // The messages are shared by all the cases, so each compares with the count it started from.
    const size_t shown = messages.entries().size();
    // Save has to be enabled, or the click would do nothing and no refusal would appear.
    editor->SetSaveEnabled(true);
    editor->btnSave->click();
    if (c.refusal) {
      ASSERT_EQ(messages.entries().size(), shown + 1);
      EXPECT_EQ(messages.entries().back(), (widgets::ScriptedMessages::Entry{Kind::Info, c.refusal}));
      // A refusal leaves the dialog unaccepted and its rows in place, so the user can correct them
      // and save again.
      EXPECT_NE(editor->result(), QDialog::Accepted);
      EXPECT_EQ(editor->RowCount(), static_cast<int>(c.rows.size()));  // the rows stay
    } else {
      EXPECT_EQ(messages.entries().size(), shown);
      EXPECT_EQ(editor->result(), QDialog::Accepted);
    }
  }
}

TEST_F(RegisterEditorTest, EscAsksOnlyWhenThereAreRows) {
  Show();
  // Without rows Esc neither asks nor closes.
  QTest::keyClick(editor->edtCOMMENT, Qt::Key_Escape);
  EXPECT_TRUE(messages.entries().empty());
  EXPECT_TRUE(editor->isVisible());  // nothing happens without rows

  editor->SetRows({EditorRow("ИВАНОВ", 100)});
  // A "no" keeps the editor open with its rows; the "yes" further down closes it as rejected.
  messages.Answer(false);
  QTest::keyClick(editor->edtCOMMENT, Qt::Key_Escape);
  EXPECT_EQ(messages.Texts(Kind::Question), std::vector<std::string>{registers::kCloseUnsavedQuestion});
  EXPECT_TRUE(editor->isVisible());

  messages.Answer(true);
  // This time the key goes to the grid, so Esc has to reach the editor from there as well.
  QTest::keyClick(editor->cxGrid1->View(), Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), QDialog::Rejected);
}

TEST_F(RegisterEditorTest, CancelClosesWithoutAsking) {
  Show();
  editor->SetRows({EditorRow("ИВАНОВ", 100)});
  // The editor holds a row here, for which Esc would ask. Cancel closes at once.
  editor->btnCancel->click();
  EXPECT_TRUE(messages.entries().empty());
  EXPECT_EQ(editor->result(), QDialog::Rejected);
}

TEST_F(RegisterEditorTest, DeletingARowAsksAndKeepsThePosition) {
  Show();
  editor->SetRows({EditorRow("ВАСИЛЬЕВ", 1), EditorRow("АНДРЕЕВ", 2), EditorRow("БОРИСОВ", 3)});
  editor->SetLocked(false);
  // Shown row 1 is БОРИСОВ, but stored row 1 is АНДРЕЕВ. A deletion that took the shown number for
  // the stored one would remove the wrong person, and the names left below would show it.
  editor->cxGrid1->SetCurrentShownRow(1);  // БОРИСОВ

  messages.Answer(false);
  editor->btnDeleteRecord->click();
  EXPECT_EQ(editor->RowCount(), 3);
  // A refused deletion changes nothing, so Save stays disabled.
  EXPECT_FALSE(editor->SaveEnabled());

  messages.Answer(true);
  editor->btnDeleteRecord->click();
  EXPECT_EQ(messages.Texts(Kind::Question),
            (std::vector<std::string>{registers::kDeleteRowQuestion, registers::kDeleteRowQuestion}));
  EXPECT_EQ(test::ShownColumn(*editor->cxGrid1, RegisterRowsModel::kLastName),
            (std::vector<std::string>{"АНДРЕЕВ", "ВАСИЛЬЕВ"}));
  // The position keeps its number, not its person: row 1 now holds ВАСИЛЬЕВ, who moved up into the
  // place of БОРИСОВ.
  EXPECT_EQ(editor->cxGrid1->CurrentShownRow(), 1);
  EXPECT_TRUE(editor->SaveEnabled());

  // The last row: the position moves up to the row that is left.
  messages.Answer(true);
  editor->btnDeleteRecord->click();
  // Row 1 no longer exists after this deletion, so the position falls back to row 0.
  EXPECT_EQ(editor->cxGrid1->CurrentShownRow(), 0);
  messages.Answer(true);
  editor->btnDeleteRecord->click();
  EXPECT_EQ(editor->RowCount(), 0);
  // With the last row gone there is nothing left to delete.
  EXPECT_FALSE(editor->btnDeleteRecord->isEnabled());
  EXPECT_TRUE(editor->lcbDICT_RESIDENT->isEnabled());  // changeable again
}

TEST_F(RegisterEditorTest, AmountCellsTakeCommaPointAndShowRussianGrouping) {
  // Comma and point both separate the decimals, and a typed space only groups digits. The shown
  // text always has two decimals and no-break spaces between the groups. An amount takes up to
  // twelve digits before the decimals; a further key is ignored, not rounded in, so "12,345" is
  // stored as 12.34. An emptied cell holds no value, which differs from zero.
  struct Case {
    const char* typed;
    std::optional<double> stored;
    const char* shown;
  } cases[] = {
      {"1234,56", 1234.56, "1\u00a0234,56"},  {"1234.56", 1234.56, "1\u00a0234,56"},
      {"1 500", 1500, "1\u00a0500,00"},       {"999999999999", 999999999999.0, "999\u00a0999\u00a0999\u00a0999,00"},
      {"12,345", 12.34, "12,34"},             // a third decimal is refused as it is typed
      {"1234567890123", 123456789012.0, "123\u00a0456\u00a0789\u00a0012,00"},  // the thirteenth digit too
      {"-5", -5, "-5,00"},                    {"", std::nullopt, ""},
      {"7x", 7, "7,00"},
  };
  Show();
  editor->SetLocked(false);
  for (const Case& c : cases) {
    // The row starts at 100 each time, so the empty case proves that the old amount is really
    // removed.
    editor->SetRows({EditorRow("ИВАНОВ", 100)});
    test::TypeIntoCell(*editor->cxGrid1, 0, RegisterRowsModel::kSumma, QString::fromUtf8(c.typed));
    EXPECT_EQ(editor->Rows()[0].summa, c.stored) << c.typed;
    EXPECT_EQ(test::ShownColumn(*editor->cxGrid1, RegisterRowsModel::kSumma)[0], c.shown) << c.typed;
  }
}

TEST_F(RegisterEditorTest, EveryAmountChangeIsPostedAtOnce) {
  Show();
  editor->SetLocked(false);
  editor->SetRows({EditorRow("ИВАНОВ", 100), EditorRow("ПЕТРОВ", 50)});
  // Without Enter the cell's editor stays open, and the amount must have reached the rows all the
  // same.
  test::TypeIntoCell(*editor->cxGrid1, 0, RegisterRowsModel::kSumma, "15", /*enter=*/false);
  EXPECT_EQ(editor->Rows()[0].summa, 15);  // the editor is still open
  // The footer follows at once too: 15 and 50 give 65.
  EXPECT_EQ(editor->cxGrid1->SumText(), QStringLiteral("65,00"));
  // These keys go on in the same open editor, so "15" grows into "1500,5". Posting must therefore
  // leave the text being typed alone: had it been rewritten as "15,00", the new keys would join
  // the wrong text. The sum is then 1500.5 and 50, which is 1550.50.
  QTest::keyClicks(test::OpenAmountEditor(*editor->cxGrid1), QStringLiteral("00,5"));
  EXPECT_DOUBLE_EQ(*editor->Rows()[0].summa, 1500.5);
  EXPECT_EQ(editor->cxGrid1->SumText(), QStringLiteral("1\u00a0550,50"));
}

TEST_F(RegisterEditorTest, TypingRightAfterAClickOnTheCurrentAmountKeepsTheAmount) {
  Show();
  editor->SetLocked(false);
  editor->SetRows({EditorRow("ИВАНОВ", std::nullopt)});
  QTableView* view = editor->cxGrid1->View();
  const QModelIndex amount = view->model()->index(0, RegisterRowsModel::kSumma);
  // The cell is made current beforehand, so that the click below falls on a cell that is current
  // already.
  view->setCurrentIndex(amount);
  // A click on the cell that is current already, and the amount typed
  // before the double-click interval is over.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(amount).center());
  // Each key to the widget with the focus, as the keyboard sends it.
  for (const QChar key : QStringLiteral("1234,56")) QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
  // The focus widget is asked for again here, because the typing has moved the focus from the grid
  // into the cell's editor.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // A click on a current cell can open its editor only after the double-click interval. Waiting
  // for two intervals gives such a late opening time to happen and to spoil the amount.
  QTest::qWait(QApplication::doubleClickInterval() * 2);
  EXPECT_EQ(editor->Rows()[0].summa, 1234.56);
  // No cell editor may be left open or have been opened again after Return.
  EXPECT_EQ(test::OpenAmountEditor(*editor->cxGrid1), nullptr);
}

TEST_F(RegisterEditorTest, OnlyTheAmountCellsTakeTheFocusWhileUnlocked) {
  Show();
  editor->SetRows({EditorRow("АНДРЕЕВ", 1), EditorRow("БОРИСОВ", 2)});
  editor->SetLocked(false);
  QTableView* view = editor->cxGrid1->View();
  const auto column = [view] { return view->currentIndex().column(); };
  // The click lands on a first name in row 1. The row follows the click, but the current cell goes
  // to that row's amount.
  const QRect name = view->visualRect(view->model()->index(1, RegisterRowsModel::kFirstName));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name.center());
  EXPECT_EQ(view->currentIndex().row(), 1);
  EXPECT_EQ(column(), RegisterRowsModel::kSumma);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(column(), RegisterRowsModel::kVzs);
  // The first Left goes back from the ВЗС to the amount. The second finds no cell to move to,
  // since the name columns don't take the focus, and stays.
  QTest::keyClick(view, Qt::Key_Left);
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(column(), RegisterRowsModel::kSumma);
  // Home would otherwise go to the first column of the row, and it has to stop at the amount as
  // well.
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(column(), RegisterRowsModel::kSumma);
  // While the lock is open just the one cell is selected, not its row.
  EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{view->currentIndex()});

  // Under the lock the same click stays on the name and selects the whole row.
  editor->SetLocked(true);  // whole rows
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name.center());
  EXPECT_EQ(column(), RegisterRowsModel::kFirstName);
  EXPECT_TRUE(view->selectionModel()->isRowSelected(1, {}));
}

TEST_F(RegisterEditorTest, LockedCellsDoNotEdit) {
  Show();
  editor->SetRows({EditorRow("ИВАНОВ", 100)});
  editor->SetLocked(true);
  // The typing is the same that changes an amount in an unlocked grid. Here it must neither alter
  // the 100 nor open an editor.
  test::TypeIntoCell(*editor->cxGrid1, 0, RegisterRowsModel::kSumma, "5");
  EXPECT_EQ(editor->Rows()[0].summa, 100);
  EXPECT_EQ(test::OpenAmountEditor(*editor->cxGrid1), nullptr);
}

TEST_F(RegisterEditorTest, TheGridSortsByFamilyNameWhileTheRowsKeepTheirOrder) {
  // The names mix upper and lower case and include a "ё". Sorting ignores case and places "ё" with
  // "е", so ёлкин comes after ЕГОРОВ and before ЯКОВЛЕВ. By character codes it would come last.
  editor->SetRows({EditorRow("ЯКОВЛЕВ", 1, "", "40817810000000000001"), EditorRow("ёлкин", 2, "", ""),
                   EditorRow("Андреев", 3.5, "", "40817810000000000003"), EditorRow("ЕГОРОВ", 4, "", "40817810000000000004")});
  EXPECT_EQ(test::ShownColumn(*editor->cxGrid1, RegisterRowsModel::kLastName),
            (std::vector<std::string>{"Андреев", "ЕГОРОВ", "ёлкин", "ЯКОВЛЕВ"}));
  std::vector<std::string> saved, printed;
  // Sorting the grid does not touch the rows behind it: Rows() keeps the order in which they were
  // set, and only RowsInGridOrder() follows the screen.
  for (const registers::RowInput& r : editor->Rows()) saved.push_back(r.lastName);
  for (const registers::RowInput& r : editor->RowsInGridOrder()) printed.push_back(r.lastName);
  EXPECT_EQ(saved, (std::vector<std::string>{"ЯКОВЛЕВ", "ёлкин", "Андреев", "ЕГОРОВ"}));
  EXPECT_EQ(printed, (std::vector<std::string>{"Андреев", "ЕГОРОВ", "ёлкин", "ЯКОВЛЕВ"}));
  // The footer counts four rows, sums 1, 2, 3.5 and 4 to 10.50, and counts three accounts, because
  // ёлкин has none.
  EXPECT_EQ(editor->cxGrid1->CountText(), QStringLiteral("4"));
  EXPECT_EQ(editor->cxGrid1->SumText(), QStringLiteral("10,50"));
  EXPECT_EQ(editor->cxGrid1->AccountCountText(), QStringLiteral("3"));

  // Any column can take over the order: by falling amounts the rows run 4, 3.5, 2, 1.
  editor->cxGrid1->View()->sortByColumn(RegisterRowsModel::kSumma, Qt::DescendingOrder);
  EXPECT_EQ(test::ShownColumn(*editor->cxGrid1, RegisterRowsModel::kLastName),
            (std::vector<std::string>{"ЕГОРОВ", "Андреев", "ёлкин", "ЯКОВЛЕВ"}));
}

TEST_F(RegisterEditorTest, TheResidenceIsChosenByItsCode) {
  EXPECT_EQ(editor->ResidenceCode(), "");
  EXPECT_EQ(editor->ResidenceText(), QString());
  EXPECT_TRUE(editor->SetResidenceCode("Н"));
  EXPECT_EQ(editor->ResidenceText(), QStringLiteral("Нерезидент"));
  EXPECT_EQ(editor->ResidenceCode(), "Н");
  // An unknown code is reported by the return value and also clears the choice: the "Н" set before
  // does not stay.
  EXPECT_FALSE(editor->SetResidenceCode("X"));
  EXPECT_EQ(editor->ResidenceCode(), "");
  editor->SetResidenceCode("Р");
  editor->SetDate(testsupport::Day(2024, 3, 1));
  editor->SetComment("  Зарплата за март ");
  editor->SetKvd("3");
  const registers::HeaderInput header = editor->Header();
  EXPECT_EQ(header.date, testsupport::Day(2024, 3, 1));
  // The header gives the purpose without the spaces around it, while those between the words stay.
  EXPECT_EQ(header.comment, "Зарплата за март");
  EXPECT_EQ(header.kvd, "3");
  EXPECT_EQ(header.citizen, "Р");
}

TEST_F(RegisterEditorTest, EveryControlHasAnAccessibleName) {
  // The loop covers the fields, the buttons and the grid's view, which is the part of the grid
  // that gets the focus. The object name in the message tells which control failed.
  for (QWidget* w : {static_cast<QWidget*>(editor->dedReestrDate), static_cast<QWidget*>(editor->edtCOMMENT),
                     static_cast<QWidget*>(editor->cxKVD), static_cast<QWidget*>(editor->lcbDICT_RESIDENT),
                     static_cast<QWidget*>(editor->btnAddRecord), static_cast<QWidget*>(editor->btnDeleteRecord),
                     static_cast<QWidget*>(editor->cxButton1), static_cast<QWidget*>(editor->btnLock),
                     static_cast<QWidget*>(editor->cxGrid1->View()), static_cast<QWidget*>(editor->btnSave),
                     static_cast<QWidget*>(editor->btnCancel)})
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  // The date and КВД fields are named by their captions, colon included.
  EXPECT_EQ(editor->dedReestrDate->accessibleName(), QStringLiteral("Дата:"));
  EXPECT_EQ(editor->cxKVD->accessibleName(), QStringLiteral("КВД:"));
  EXPECT_EQ(editor->btnDeleteRecord->toolTip(), QStringLiteral("Удалить ()"));
}

TEST_F(RegisterEditorTest, PrintCallsItsHandlerInEveryState) {
  int printed = 0;
  // The handler only counts its calls. A click on a disabled button would not reach it, so a count
  // of 2 shows that printing works with the lock on and off, even without rows.
  editor->SetPrintHandler([&] { ++printed; });
  editor->SetLocked(true);
  editor->cxButton1->click();
  editor->SetLocked(false);
  editor->cxButton1->click();
  EXPECT_EQ(printed, 2);
}

}  // namespace
