/*
 * Lists an employee's registers and opens the chosen one in the register editor. Fill copies the
 * entries into an in-memory table that feeds the grid; a double-click or Enter then opens the
 * table's current record. An accepted editor is written through RegisterStore, and only after that
 * succeeds are the new header and totals copied into the list's record and saved_ set.
 */
#include "registers/ui/unit_person_reestr_list.h"

#include <QTableView>
#include <QVBoxLayout>

#include "core/catalog/table_catalog.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/help_page.h"
#include "framework/seams/messages.h"
#include "framework/widgets/screen_centre.h"
#include "registers/register_store.h"
#include "registers/ui/register_editor_setup.h"
#include "registers/ui/unit_zpreestr_editor.h"

namespace registers {

namespace col = tables::col;

namespace {

// The field name must be one that DefineList adds to the table. A width left at 0 marks a column
// without a fixed width.
widgets::GridColumn Column(const char* caption, const char* field, int width = 0) {
  widgets::GridColumn c;
  c.caption = QString::fromUtf8(caption);
  c.fieldName = field;
  c.width = width;
  c.filterable = false;
  return c;
}

std::vector<widgets::GridColumn> ListColumns() {
  widgets::GridColumn sum = Column("Сумма", col::kSumma, 100);
  sum.displayFormat = QStringLiteral("#,##0.00");
  widgets::GridColumn id = Column("", col::kId);
  id.hidden = true;
  return {Column("Дата", col::kDdate, 80),
          Column("Номер", col::kINumber, 60),
          Column("Резидентство", col::kCitizen, 90),
          Column("Сотрудников", col::kPrsnCount, 90),
          sum,
          Column("Назначение платежа", col::kComment),  // the widest: what the others leave
          id};
}

// Must run before CreateTable, and covers each field that ListColumns shows, Fill writes or
// OpenRegister reads.
void DefineList(data::MemTable& table) {
  table.AddFieldDef(col::kId, data::FieldType::Integer);
  table.AddFieldDef(col::kDdate, data::FieldType::Date);
  table.AddFieldDef(col::kINumber, data::FieldType::Integer);
  table.AddFieldDef(col::kNumReestr, data::FieldType::String, 10);
  table.AddFieldDef(col::kPrsnCount, data::FieldType::Integer);
  table.AddFieldDef(col::kSumma, data::FieldType::Float);
  table.AddFieldDef(col::kComment, data::FieldType::String, 255);
  table.AddFieldDef(col::kCitizen, data::FieldType::String, 1);
}

}  // namespace

// The default runEditor_ shows the editor modally and returns true only when it was accepted,
// which OpenRegister takes as the order to save.
Tform_person_reestr_list::Tform_person_reestr_list(core::CommandContext& ctx, EmployeeIdentity who, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ctx_(ctx),
      who_(std::move(who)),
      runEditor_([](Tform_zpreestr_editor& editor) { return editor.exec() == QDialog::Accepted; }) {
  setObjectName(QStringLiteral("form_person_reestr_list"));
  widgets::SetHelpPage(this, "employee_registers.html");
  setWindowTitle(QString::fromUtf8(kPersonRegistersTitle));
  DefineList(memVD_HEAD);
  memVD_HEAD.CreateTable();
  cxGrid2 = new widgets::DbGrid(this);
  cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
  cxGrid2->View()->setObjectName(QStringLiteral("cxGrid2"));
  // Takes the window title, which therefore has to be set earlier.
  cxGrid2->View()->setAccessibleName(windowTitle());
  cxGrid2->SetDataSet(&memVD_HEAD, ListColumns());
  // Latest date first, and within one date the highest number first.
  cxGrid2->SetSortOrder({{kDate, Qt::DescendingOrder}, {kNumber, Qt::DescendingOrder}});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxGrid2);
  // A negative row means that no record was hit. OpenRegister takes no row and reads the table's
  // current record, so the double-clicked row is focused first.
  connect(cxGrid2, &widgets::DbGrid::CellDoubleClicked, this, [this](int row, int) {
    if (row < 0) return;
    cxGrid2->SetFocusedRowIndex(row);
    OpenRegister();
  });
  connect(cxGrid2, &widgets::DbGrid::KeyPressed, this, [this](int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) OpenRegister();
  });
  resize(kWidth, kHeight);
}

// The table is a member and is destroyed before QDialog deletes its child widgets, so the grid
// must let go of it here or it would be left with a pointer to a destroyed table.
Tform_person_reestr_list::~Tform_person_reestr_list() { cxGrid2->SetDataSet(nullptr, {}); }

// Replaces the whole list. The controls stay disabled from before the emptying until after the
// last Post, and the first row is focused only once they are enabled again.
void Tform_person_reestr_list::Fill(const std::vector<RegisterListEntry>& entries) {
  memVD_HEAD.DisableControls();
  memVD_HEAD.EmptyTable();
  for (const RegisterListEntry& e : entries) {
    memVD_HEAD.Append();
    memVD_HEAD.FieldByName(col::kId).SetAsInteger(e.id);
    // A null date leaves the field unset.
    if (!e.date.IsNull()) memVD_HEAD.FieldByName(col::kDdate).SetAsDate(e.date);
    memVD_HEAD.FieldByName(col::kINumber).SetAsInteger(e.number);
    memVD_HEAD.FieldByName(col::kCitizen).SetAsString(e.citizen);
    memVD_HEAD.FieldByName(col::kPrsnCount).SetAsInteger(e.count);
    memVD_HEAD.FieldByName(col::kSumma).SetAsFloat(e.sum);
    memVD_HEAD.FieldByName(col::kComment).SetAsString(e.comment);
    memVD_HEAD.Post();
  }
  memVD_HEAD.EnableControls();
  cxGrid2->SetFocusedRowIndex(0);
}

// Works on the table's current record and does nothing when the list is empty. The id is read once
// at the start and names the register both for loading and for rewriting.
void Tform_person_reestr_list::OpenRegister() {
  if (memVD_HEAD.IsEmpty()) return;
  const std::int32_t id = memVD_HEAD.FieldByName(col::kId).AsInteger();
  const data::Date date = memVD_HEAD.FieldByName(col::kDdate).AsDate();
  std::unique_ptr<Tform_zpreestr_editor> editor = MakeRegisterEditor(ctx_, this);
  editor->setWindowTitle(EditTitle(memVD_HEAD.FieldByName(col::kINumber).AsInteger(), date));
  editor->SetDate(date);
  editor->dedReestrDate->setEnabled(false);
  editor->SetLocked(true);
  editor->SetComment(memVD_HEAD.FieldByName(col::kComment).AsString());
  // The rows have to be loaded before FocusEmployeeRow can look for the employee among them.
  editor->LoadRows(ctx_.main.Dm(), id);
  editor->FocusEmployeeRow(who_);
  editor->SetResidenceCode(memVD_HEAD.FieldByName(col::kCitizen).AsString());
  editor->SetKvdShown(false);
  editor->SetSaveEnabled(false);
  // Cancelling ends the loop with nothing written. A failed write shows its message and runs the
  // same editor again, so the user's input is kept for another try; a successful one leaves by the
  // break.
  while (runEditor_(*editor)) {
    HeaderInput header = editor->Header();
    // The KVD is hidden in this editor (SetKvdShown(false)), so the header is marked to keep it
    // before the rewrite.
    header.keepKvd = true;
    try {
      RegisterStore(ctx_.main.Dm()).RewriteRegister(id, header, editor->Rows());
    } catch (const core::AllocationBusy& e) {
      ctx_.messages.Error(e.what());
      continue;
    } catch (const RegisterWriteFailed& e) {
      ctx_.messages.Error(e.what());
      continue;
    }
    // Reached only after the rewrite succeeded, so a failed save leaves the list as it was. The
    // count and sum come from the editor's rows: three rows of 100 give 3 and 300. The register's
    // number is not touched.
    memVD_HEAD.Edit();
    if (!header.date.IsNull()) memVD_HEAD.FieldByName(col::kDdate).SetAsDate(header.date);
    memVD_HEAD.FieldByName(col::kPrsnCount).SetAsInteger(editor->RowCount());
    memVD_HEAD.FieldByName(col::kSumma).SetAsFloat(editor->AmountSum());
    memVD_HEAD.FieldByName(col::kCitizen).SetAsString(header.citizen);
    memVD_HEAD.FieldByName(col::kComment).SetAsString(header.comment);
    memVD_HEAD.Post();
    // Not reset here, so it stays true even if a register opened later is cancelled.
    saved_ = true;
    break;
  }
}

// The base class handles the event first; the window is then centred again at each show event, not
// just the first.
void Tform_person_reestr_list::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  widgets::CentreOnScreen(*this);
}

}  // namespace registers
