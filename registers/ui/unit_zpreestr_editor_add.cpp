/*
 * Lets the user mark employees in a list and appends the marked ones to the rows of the register
 * editor's grid. Fill copies the employees into the in-memory table memPS_DATABASE, whose boolean
 * field is what the check boxes show, and ToggleMark and MarkAll change that field alone.
 * AddMarked walks the table, offers each marked record to a RowAdder that was given the register's
 * present rows, and passes the outcome to the target model in one call. Small scope objects hold
 * back notifications and painting during the walks and undo this on every way out.
 */
#include "registers/ui/unit_zpreestr_editor_add.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/catalog/table_catalog.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/drop_down_button.h"
#include "framework/widgets/grid_row_values.h"
#include "framework/widgets/help_page.h"
#include "framework/widgets/progress_scope.h"
#include "framework/widgets/screen_centre.h"
#include "registers/row_prefix_index.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"

namespace registers {

namespace col = tables::col;

namespace {

// The mark belongs to the picker's own table, so unlike the other fields it has no name in
// tables::col.
constexpr const char* kMarkField = "SELECTED_BOOLEAN";
constexpr int kPickerNameLength = 26;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

widgets::GridColumn Column(const char* caption, const char* field, int width = 0) {
  widgets::GridColumn c;
  c.caption = Utf8(caption);
  c.fieldName = field;
  c.width = width;
  c.filterable = false;
  return c;
}

// The order matters: kMark and kLastName serve below as column numbers for the click test and the
// sort order, so the mark has to stay first and the last name second.
std::vector<widgets::GridColumn> PickerColumns() {
  widgets::GridColumn mark = Column(" ", kMarkField, 25);
  mark.fixed = true;
  mark.checkBox = true;
  mark.sortable = false;
  widgets::GridColumn last = Column("Фамилия", col::kLastName);
  last.footer = widgets::FooterKind::Count;
  return {mark,
          last,
          Column("Имя", col::kFirstName),
          Column("Отчество", col::kSecondNam),
          Column("ДР", col::kBirthday, 80),
          Column("Рез", col::kCitizen, 40),
          Column("Номер счета", col::kNCard, 170),
          Column("Тип карты", col::kCknNum, 70)};
}

// Must run before CreateTable, and has to define every field that PickerColumns names or Fill
// writes.
void DefinePickerList(data::MemTable& table) {
  table.AddFieldDef(kMarkField, data::FieldType::Boolean);
  table.AddFieldDef(col::kLastName, data::FieldType::String, kPickerNameLength);
  table.AddFieldDef(col::kFirstName, data::FieldType::String, kPickerNameLength);
  table.AddFieldDef(col::kSecondNam, data::FieldType::String, kPickerNameLength);
  table.AddFieldDef(col::kBirthday, data::FieldType::Date);
  table.AddFieldDef(col::kCknNum, data::FieldType::String, 4);
  table.AddFieldDef(col::kNCard, data::FieldType::String, 20);
  table.AddFieldDef(col::kCitizen, data::FieldType::String, 1);
}

// The owner becomes the QObject parent and deletes the action.
QAction* Action(QObject* owner, const char* name, const char* caption) {
  auto* action = new QAction(Utf8(caption), owner);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Holds a table's notifications back and returns it to its record when it
// ends, also on an error.
class WalkedTable {
 public:
  // The bookmark is taken before notifications stop and before the caller's loop moves the record.
  explicit WalkedTable(data::DataSet& table) : table_(table), mark_(table.GetBookmark()) { table_.DisableControls(); }
  // The record is restored before notifications resume, so listeners find the old current record
  // and not the end of the walk. An empty bookmark means there is nothing to go back to.
  ~WalkedTable() {
    if (!mark_.empty()) table_.GotoBookmark(mark_);
    table_.EnableControls();
  }
  WalkedTable(const WalkedTable&) = delete;
  WalkedTable& operator=(const WalkedTable&) = delete;

 private:
  data::DataSet& table_;
  data::Bookmark mark_;
};

// Holds a table's notifications back for as long as it lives.
class ControlsHeld {
 public:
  // Keeps no bookmark, unlike WalkedTable: Fill empties the table, so the former record is gone
  // anyway.
  explicit ControlsHeld(data::DataSet& table) : table_(table) { table_.DisableControls(); }
  ~ControlsHeld() { table_.EnableControls(); }
  ControlsHeld(const ControlsHeld&) = delete;
  ControlsHeld& operator=(const ControlsHeld&) = delete;

 private:
  data::DataSet& table_;
};

// The wait cursor and a disabled control for as long as it lives.
class BusyWith {
 public:
  // Disabling the control keeps a second press from starting the same work again. Override cursors
  // form a stack in Qt, so each one set here needs its one restore in the destructor.
  explicit BusyWith(QWidget* control) : control_(control) {
    control_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // The control is switched on whatever its state was before, so use this on controls that are
  // enabled at the start.
  ~BusyWith() {
    QApplication::restoreOverrideCursor();
    control_->setEnabled(true);
  }
  BusyWith(const BusyWith&) = delete;
  BusyWith& operator=(const BusyWith&) = delete;

 private:
  QWidget* control_;
};

// Stops a widget from repainting for as long as it lives.
class NoRepaint {
 public:
  explicit NoRepaint(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
  // Turning updates on again makes Qt schedule a repaint, so the changes made meanwhile appear at
  // once and need no extra call.
  ~NoRepaint() { widget_->setUpdatesEnabled(true); }
  NoRepaint(const NoRepaint&) = delete;
  NoRepaint& operator=(const NoRepaint&) = delete;

 private:
  QWidget* widget_;
};

}  // namespace

Tform_zpreestr_editor_add::Tform_zpreestr_editor_add(RegisterRowsGrid& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      target_(target) {
  setObjectName(QStringLiteral("form_zpreestr_editor_add"));
  widgets::SetHelpPage(this, "register_picker.html");
  setWindowTitle(Utf8(kPickerTitle));
  // The table gets its fields and is created before cxGrid1 is attached to it, since the grid's
  // columns refer to those fields.
  DefinePickerList(memPS_DATABASE);
  memPS_DATABASE.CreateTable();

  actCheck = Action(this, "actCheck", "Выделить / снять выделение");
  actCheck->setToolTip(Utf8("Выделить / снять выделение (Space)"));
  actCheckAll = Action(this, "actCheckAll", "Выделить всех");
  actUnCheckAll = Action(this, "actUnCheckAll", "Снять всё выделение");
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("popCheck"));
  menu->addAction(actCheck);
  menu->addSeparator();
  menu->addAction(actCheckAll);
  menu->addAction(actUnCheckAll);

  btnCheckRecord = new widgets::DropDownButton(Utf8("Выделение"), this);
  btnCheckRecord->setObjectName(QStringLiteral("btnCheckRecord"));
  btnCheckRecord->SetHint(actCheck->toolTip());
  btnCheckRecord->SetDropDownMenu(menu);
  btnCheckRecord->setIcon(QIcon::fromTheme(QStringLiteral("edit-select-all")));

  btnNewRecord = new QPushButton(Utf8("Добавить выделенные"), this);
  btnNewRecord->setObjectName(QStringLiteral("btnNewRecord"));
  btnNewRecord->setToolTip(btnNewRecord->text());
  btnNewRecord->setAccessibleName(btnNewRecord->text());
  btnNewRecord->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
  // In a dialog Qt makes push buttons auto-default, and Enter could then press this one; adding
  // should need a deliberate press.
  btnNewRecord->setAutoDefault(false);

  cxGrid1 = new widgets::DbGrid(this);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->View()->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->View()->setAccessibleName(windowTitle());
  cxGrid1->SetDataSet(&memPS_DATABASE, PickerColumns());
  cxGrid1->SetSortOrder({{kLastName, Qt::AscendingOrder}});
  // Marked rows get a pale yellow background, the others keep the grid's colours. The type is
  // tested first because Get<bool> needs a value that holds a bool.
  cxGrid1->SetRowColour([](const widgets::GridRowValues& row) -> std::optional<QColor> {
    const data::Value& mark = row.Value(kMarkField);
    if (mark.Is<bool>() && mark.Get<bool>()) return QColor(0xFF, 0xFF, 0xCC);
    return std::nullopt;
  });

  auto* tools = new QHBoxLayout;
  tools->addWidget(btnCheckRecord);
  tools->addWidget(btnNewRecord);
  tools->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(cxGrid1, 1);
  setTabOrder(cxGrid1->View(), btnCheckRecord);
  setTabOrder(btnCheckRecord, btnNewRecord);

  // The button itself, the first menu entry, Space and a click in the mark column all end in
  // ToggleMark, which works on the table's current record.
  connect(btnCheckRecord, &QToolButton::clicked, this, &Tform_zpreestr_editor_add::ToggleMark);
  connect(actCheck, &QAction::triggered, this, &Tform_zpreestr_editor_add::ToggleMark);
  connect(actCheckAll, &QAction::triggered, this, [this] { MarkAll(true); });
  connect(actUnCheckAll, &QAction::triggered, this, [this] { MarkAll(false); });
  connect(btnNewRecord, &QPushButton::clicked, this, &Tform_zpreestr_editor_add::AddMarked);
  connect(cxGrid1, &widgets::DbGrid::KeyPressed, this, [this](int key) {
    if (key == Qt::Key_Space) ToggleMark();
  });
  connect(cxGrid1, &widgets::DbGrid::CellClicked, this, [this](int row, int column) {
    if (column != kMark || row < 0) return;
    // The clicked row has to become current first, or ToggleMark would flip the row that was
    // current before the click.
    cxGrid1->SetFocusedRowIndex(row);
    ToggleMark();
  });
  resize(kWidth, kHeight);
}

// The table is a member and is destroyed before the child widgets, so the grid must let go of it
// here.
Tform_zpreestr_editor_add::~Tform_zpreestr_editor_add() { cxGrid1->SetDataSet(nullptr, {}); }

// Replaces the whole list, with nobody marked. The inner block ends the hold on notifications
// before the focus moves, so the grid has taken in the new records when row 0 is asked for.
void Tform_zpreestr_editor_add::Fill(const std::vector<PickerEmployee>& employees) {
  {
    ControlsHeld held(memPS_DATABASE);
    memPS_DATABASE.EmptyTable();
    // The field references are fetched once; each reads and writes whatever record is current, so
    // they serve every appended one.
    data::Field& mark = memPS_DATABASE.FieldByName(kMarkField);
    data::Field& last = memPS_DATABASE.FieldByName(col::kLastName);
    data::Field& first = memPS_DATABASE.FieldByName(col::kFirstName);
    data::Field& second = memPS_DATABASE.FieldByName(col::kSecondNam);
    data::Field& birthday = memPS_DATABASE.FieldByName(col::kBirthday);
    data::Field& ckn = memPS_DATABASE.FieldByName(col::kCknNum);
    data::Field& ncard = memPS_DATABASE.FieldByName(col::kNCard);
    data::Field& citizen = memPS_DATABASE.FieldByName(col::kCitizen);
    for (const PickerEmployee& e : employees) {
      memPS_DATABASE.Append();
      mark.SetAsBoolean(false);
      last.SetAsString(e.lastName);
      first.SetAsString(e.firstName);
      second.SetAsString(e.secondName);
      // An unknown birthday is left unset, which keeps the field empty.
      if (!e.birthday.IsNull()) birthday.SetAsDate(e.birthday);
      ckn.SetAsString(e.cknNum);
      ncard.SetAsString(e.ncard);
      citizen.SetAsString(e.citizen);
      memPS_DATABASE.Post();
    }
  }
  cxGrid1->SetFocusedRowIndex(0);
}

// Flips the mark of the current record; an empty table has none to edit.
void Tform_zpreestr_editor_add::ToggleMark() {
  if (memPS_DATABASE.IsEmpty()) return;
  data::Field& mark = memPS_DATABASE.FieldByName(kMarkField);
  const bool marked = !mark.AsBoolean();
  memPS_DATABASE.Edit();
  mark.SetAsBoolean(marked);
  memPS_DATABASE.Post();
}

// Records that already have the wanted mark are skipped: with 2 of 5 marked, MarkAll(true) edits
// and posts 3. The user's current record is the same afterwards.
void Tform_zpreestr_editor_add::MarkAll(bool marked) {
  if (memPS_DATABASE.IsEmpty()) return;
  WalkedTable held(memPS_DATABASE);
  data::Field& mark = memPS_DATABASE.FieldByName(kMarkField);
  for (memPS_DATABASE.First(); !memPS_DATABASE.Eof(); memPS_DATABASE.Next()) {
    if (mark.AsBoolean() == marked) continue;
    memPS_DATABASE.Edit();
    mark.SetAsBoolean(marked);
    memPS_DATABASE.Post();
  }
}

// Cannot be const, because counting moves the table's current record; the scope object puts it
// back on return. An empty table gives 0.
int Tform_zpreestr_editor_add::MarkedCount() {
  int count = 0;
  WalkedTable held(memPS_DATABASE);
  data::Field& mark = memPS_DATABASE.FieldByName(kMarkField);
  for (memPS_DATABASE.First(); !memPS_DATABASE.Eof(); memPS_DATABASE.Next()) count += mark.AsBoolean() ? 1 : 0;
  return count;
}

// The adder starts from the rows the register has now. Marks stay set and the window stays open,
// so a second press offers the same employees again, this time to an adder that also knows the
// rows added before.
void Tform_zpreestr_editor_add::AddMarked() {
  BusyWith busy(btnNewRecord);
  RowAdder adder(target_.Model()->Rows());
  {
    // The length is the record count, so every record makes a step, marked or not: 200 employees
    // with 5 marked take 200 steps. The objects below end in reverse order: record and
    // notifications first, then painting, the progress last.
    widgets::ProgressScope progress(static_cast<int>(memPS_DATABASE.RecordCount()), this);
    NoRepaint listStill(cxGrid1);
    NoRepaint rowsStill(&target_);
    WalkedTable held(memPS_DATABASE);
    data::Field& mark = memPS_DATABASE.FieldByName(kMarkField);
    data::Field& last = memPS_DATABASE.FieldByName(col::kLastName);
    data::Field& first = memPS_DATABASE.FieldByName(col::kFirstName);
    data::Field& second = memPS_DATABASE.FieldByName(col::kSecondNam);
    data::Field& ncard = memPS_DATABASE.FieldByName(col::kNCard);
    for (memPS_DATABASE.First(); !memPS_DATABASE.Eof(); memPS_DATABASE.Next()) {
      if (mark.AsBoolean()) adder.Offer(last.AsString(), first.AsString(), second.AsString(), ncard.AsString());
      progress.Step();
    }
    // All new rows go over in one call, while the target grid is still kept from repainting.
    target_.Model()->AppendRows(adder.TakeAdded());
  }
  // Runs after the block, when painting is on again. The signal comes last, so that a listener
  // finds the rows in place; the editor uses it to enable Save.
  target_.SetCurrentShownRow(0);
  emit EmployeesAdded();
}

void Tform_zpreestr_editor_add::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  widgets::CentreOnScreen(*this);
  // With the focus in the list, the arrows and Space work as soon as the window opens.
  cxGrid1->View()->setFocus();
}

}  // namespace registers
