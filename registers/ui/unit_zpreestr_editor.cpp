/*
 * Ties the controls of the register window together, so that the state of its buttons follows from
 * the lock, the row count and the chosen residence. The rows live in the model of cxGrid1, and the
 * row count, the sum and the row readers all go there. Changes in the grid, the residence box and
 * the lock end in UpdateEnabling, which works out the button states afresh. A caller runs Prepare
 * first, because the residence lookups need the open dictionary, then fills rows and header, shows
 * the window and reads Rows and Header once it was accepted.
 */
#include "registers/ui/unit_zpreestr_editor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "framework/data/trim.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/help_page.h"
#include "framework/widgets/lookup_box.h"
#include "framework/widgets/qt_messages.h"
#include "framework/widgets/screen_centre.h"
#include "registers/credit_status.h"
#include "registers/editor_rules.h"
#include "registers/picker_source.h"
#include "registers/register_rows.h"
#include "registers/ui/register_rows_grid.h"
#include "registers/ui/register_rows_model.h"
#include "registers/ui/unit_zpreestr_editor_add.h"

namespace registers {

namespace col = tables::col;

namespace {

// The keypad flag is masked out, then Ctrl must be the sole modifier: Ctrl+K matches, Ctrl+Shift+K
// does not.
bool IsLockKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_K && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

// ownMessages_ is declared before messages_ and so is initialised first; messages_ can therefore
// take its pointer when the caller gave none. BuildLayout has to come before the connections,
// since the control pointers are null until then.
Tform_zpreestr_editor::Tform_zpreestr_editor(widgets::Messages* messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ownMessages_(messages ? nullptr : std::make_unique<widgets::QtMessages>(this)),
      messages_(messages ? messages : ownMessages_.get()),
      runPicker_([](Tform_zpreestr_editor_add& picker) { picker.exec(); }) {
  setObjectName(QStringLiteral("form_zpreestr_editor"));
  widgets::SetHelpPage(this, "register_editor.html");
  setWindowTitle(QString::fromUtf8(kNewRegisterTitle));
  core::ApplyTableSettings(DICT_RESIDENT);
  BuildLayout();

  Action1 = new QAction(this);
  Action1->setObjectName(QStringLiteral("Action1"));
  Action1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  addAction(Action1);
  // The action flips the button instead of calling ApplyLock, so the button's checked state stays
  // the one record of the lock. ApplyLock then runs from toggled, as it does after SetLocked
  // changes the state.
  connect(Action1, &QAction::triggered, btnLock, &QToolButton::toggle);
  connect(btnLock, &QToolButton::toggled, this, &Tform_zpreestr_editor::ApplyLock);

  // textEdited reports typing and not setText, so a value put in through SetKvd leaves Save as it
  // was.
  connect(cxKVD, &QLineEdit::textEdited, this, [this] { SetSaveEnabled(true); });
  cxKVD->installEventFilter(this);
  // Ctrl+K reaches the lock from the line boxes too (they would take it as
  // "delete to the end of the line").
  qApp->installEventFilter(this);

  connect(lcbDICT_RESIDENT, &widgets::LookupBox::ValueChanged, this, &Tform_zpreestr_editor::ResidenceChanged);
  connect(cxGrid1, &RegisterRowsGrid::CurrentRowChanged, this, &Tform_zpreestr_editor::UpdateEnabling);
  RegisterRowsModel* model = cxGrid1->Model();
  // The row count decides two of the button states, so each way in which the model can change it
  // leads to a new calculation.
  connect(model, &QAbstractItemModel::rowsInserted, this, &Tform_zpreestr_editor::UpdateEnabling);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &Tform_zpreestr_editor::UpdateEnabling);
  connect(model, &QAbstractItemModel::modelReset, this, &Tform_zpreestr_editor::UpdateEnabling);
  connect(model, &RegisterRowsModel::AmountEdited, this, [this] { SetSaveEnabled(true); });
  // Enter or a double-click opens an amount cell for editing; on other columns, or while the grid
  // is locked, it does nothing.
  connect(cxGrid1->View(), &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    if (cxGrid1->Editable() && RegisterRowsModel::IsAmountColumn(index.column())) cxGrid1->View()->edit(index);
  });

  connect(btnAddRecord, &QToolButton::clicked, this, &Tform_zpreestr_editor::btnAddRecordClick);
  connect(btnDeleteRecord, &QToolButton::clicked, this, &Tform_zpreestr_editor::btnDeleteRecordClick);
  connect(cxButton1, &QToolButton::clicked, this, [this] {
    if (print_) print_();
  });
  connect(btnSave, &QPushButton::clicked, this, &Tform_zpreestr_editor::btnSaveClick);
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(Rejected); });

  SetSaveEnabled(false);
  // toggled fires on a change alone, so the starting state of the lock has to be applied by hand.
  ApplyLock();
}

Tform_zpreestr_editor::~Tform_zpreestr_editor() {
  // Taken off first, so that application-wide events no longer pass through eventFilter while the
  // window is being taken apart.
  qApp->removeEventFilter(this);
  // The lookup listens to the dictionary, which goes before the child widgets.
  lcbDICT_RESIDENT->SetDataSet(nullptr, {}, {});
}

// The dictionary is closed before its folder and table name change, which lets the method run
// again for another folder. The box is attached after Open, and its key is then cleared.
void Tform_zpreestr_editor::Prepare(const std::string& programDir) {
  SetRows({});
  DICT_RESIDENT.Close();
  DICT_RESIDENT.SetDatabaseName(programDir);
  DICT_RESIDENT.SetTableName(tables::files::kDictResident);
  DICT_RESIDENT.Open();
  // The box shows the name and keeps the id as its key; ResidenceChanged turns that id into the
  // code that the header carries.
  lcbDICT_RESIDENT->SetDataSet(&DICT_RESIDENT, col::kCName, col::kId, widgets::LookupBox::Mode::ValueOnly);
  lcbDICT_RESIDENT->SetKeyValue({});
}

void Tform_zpreestr_editor::LoadRows(core::DmTables& dm, std::int32_t id) { SetRows(LoadRegisterRows(dm, id)); }

void Tform_zpreestr_editor::ShowResults(core::DmTables& dm, std::int32_t id) {
  cxGrid1->Model()->SetResults(CreditStatusTable(dm.ProgramDir()).ForRegister(id));
}

// Every replacement of the rows passes through here: LoadRows brings the stored ones, Prepare an
// empty list.
void Tform_zpreestr_editor::SetRows(std::vector<RowInput> rows) {
  cxGrid1->Model()->SetRows(std::move(rows));
  cxGrid1->SetCurrentShownRow(0);
  UpdateEnabling();
}

int Tform_zpreestr_editor::RowCount() const { return static_cast<int>(Rows().size()); }

double Tform_zpreestr_editor::AmountSum() const { return cxGrid1->Model()->AmountSum(); }

const std::vector<RowInput>& Tform_zpreestr_editor::Rows() const { return cxGrid1->Model()->Rows(); }

// ShownOrder yields indexes into Rows(): for 2, 0, 1 the result holds copies of the third, first
// and second row.
std::vector<RowInput> Tform_zpreestr_editor::RowsInGridOrder() const {
  std::vector<RowInput> shown;
  for (int row : cxGrid1->ShownOrder()) shown.push_back(Rows()[row]);
  return shown;
}

HeaderInput Tform_zpreestr_editor::Header() const {
  HeaderInput header;
  header.date = Date();
  header.comment = std::string(data::TrimBlanks(edtCOMMENT->text().toStdString()));
  header.kvd = cxKVD->text().toStdString();
  header.citizen = ResidenceCode();
  return header;
}

data::Date Tform_zpreestr_editor::Date() const { return dedReestrDate->Date(); }

void Tform_zpreestr_editor::SetDate(data::Date date) { dedReestrDate->SetDate(date); }

void Tform_zpreestr_editor::SetComment(const std::string& comment) {
  edtCOMMENT->setText(QString::fromStdString(comment));
  // setText leaves the cursor at the end, which would scroll a long text; at 0 its beginning is
  // visible.
  edtCOMMENT->setCursorPosition(0);
}

void Tform_zpreestr_editor::SetKvd(const std::string& kvd) {
  cxKVD->setText(KvdValid(kvd) ? QString::fromStdString(kvd) : QString());
}

void Tform_zpreestr_editor::SetKvdShown(bool shown) {
  lblKVD->setVisible(shown);
  cxKVD->setVisible(shown);
}

std::string Tform_zpreestr_editor::ResidenceCode() const { return residenceCode_; }

// Keeps residenceCode_ in step with the box. No key, a closed dictionary or a lookup result that
// is not a string all give "". UpdateEnabling follows because adding employees depends on the
// choice.
void Tform_zpreestr_editor::ResidenceChanged() {
  const data::Value key = lcbDICT_RESIDENT->KeyValue();
  const data::Value code =
      key.IsNull() || !DICT_RESIDENT.Active() ? data::Value() : DICT_RESIDENT.Lookup(col::kId, {key}, col::kCValue);
  residenceCode_ = code.Is<std::string>() ? code.Get<std::string>() : std::string();
  UpdateEnabling();
}

// Looks up the id for the code, the reverse of ResidenceChanged. An unknown code gives a null id,
// which clears the choice, while a closed dictionary leaves the box untouched. residenceCode_ is
// not set here but follows through the box's ValueChanged.
bool Tform_zpreestr_editor::SetResidenceCode(const std::string& code) {
  if (!DICT_RESIDENT.Active()) return false;
  const data::Value id = DICT_RESIDENT.Lookup(col::kCValue, {data::Value(code)}, col::kId);
  lcbDICT_RESIDENT->SetKeyValue(id);
  return !id.IsNull();
}

QString Tform_zpreestr_editor::ResidenceText() const { return lcbDICT_RESIDENT->CurrentText(); }

bool Tform_zpreestr_editor::Locked() const { return btnLock->isChecked(); }

void Tform_zpreestr_editor::SetLocked(bool locked) { btnLock->setChecked(locked); }

bool Tform_zpreestr_editor::SaveEnabled() const { return btnSave->isEnabled(); }

void Tform_zpreestr_editor::SetSaveEnabled(bool enabled) { btnSave->setEnabled(enabled); }

void Tform_zpreestr_editor::SetEmployeeSource(TDbfDataSet* employees, std::string org) {
  employees_ = employees;
  org_ = std::move(org);
}

// The index found counts in Rows(), not in the grid's sorted order, hence SetCurrentModelRow. If
// nobody matches, the current row stays.
bool Tform_zpreestr_editor::FocusEmployeeRow(const EmployeeIdentity& who) {
  const int row = FindEmployeeRow(Rows(), who);
  if (row >= 0) cxGrid1->SetCurrentModelRow(row);
  return row >= 0;
}

void Tform_zpreestr_editor::ApplyLock() {
  cxGrid1->SetEditable(!Locked());
  // The hint and the description say what the look shows and what a press does.
  btnLock->setToolTip(QString::fromUtf8(Locked() ? "Реестр заблокирован; разблокировать (Ctrl+K)"
                                                 : "Реестр разблокирован; заблокировать (Ctrl+K)"));
  btnLock->setAccessibleDescription(QString::fromUtf8(Locked() ? "Заблокирован" : "Разблокирован"));
  UpdateEnabling();
}

// With the lock off, a residence chosen and no rows, adding and the residence box are on and
// deleting is off. After three employees are added, deleting turns on and the residence box off,
// so the one code in the header keeps fitting the rows picked under it.
void Tform_zpreestr_editor::UpdateEnabling() {
  const EditorEnabling e = Enabling({Locked(), RowCount(), !lcbDICT_RESIDENT->KeyValue().IsNull()});
  btnDeleteRecord->setEnabled(e.deleteRow);
  lcbDICT_RESIDENT->setEnabled(e.residence);
  btnAddRecord->setEnabled(e.addEmployees);
}

void Tform_zpreestr_editor::btnSaveClick() {
  // An amount still being typed must reach the model before the sum is read, or the check would
  // judge the old value.
  cxGrid1->View()->FinishEditing();
  if (std::optional<std::string> refusal = SaveRefusal(RowCount(), AmountSum())) {
    messages_->Info(*refusal);
    return;
  }
  done(Accepted);
}

// The enabled state is tested again because the method can be called without the button.
void Tform_zpreestr_editor::btnDeleteRecordClick() {
  const int row = cxGrid1->CurrentModelRow();
  if (row < 0 || !btnDeleteRecord->isEnabled()) return;
  if (!messages_->Question(kDeleteRowQuestion)) return;
  // The model row names what to remove, the shown position where to go afterwards. It is read
  // before the removal: deleting position 2 of 0 to 4 makes the row formerly at 3 current.
  const int position = cxGrid1->CurrentShownRow();
  cxGrid1->Model()->RemoveRow(row);
  cxGrid1->SetCurrentShownRow(position);
  SetSaveEnabled(true);
}

void Tform_zpreestr_editor::btnAddRecordClick() {
  if (!btnAddRecord->isEnabled()) return;
  cxGrid1->View()->FinishEditing();
  // The picker lives on the stack and runPicker_ returns when it has closed, so its connection
  // ends with this call. Without an employee source it opens with an empty list.
  Tform_zpreestr_editor_add picker(*cxGrid1, this);
  if (employees_) picker.Fill(ReadPickerEmployees(*employees_, org_, ResidenceCode()));
  connect(&picker, &Tform_zpreestr_editor_add::EmployeesAdded, this, [this] { SetSaveEnabled(true); });
  runPicker_(picker);
  cxGrid1->View()->setFocus();
}

// A plain Esc never reaches QDialog, which would close the window without asking. The question
// comes up only if there are rows.
void Tform_zpreestr_editor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (RowCount() > 0 && messages_->Question(kCloseUnsavedQuestion)) done(Rejected);
    return;
  }
  QDialog::keyPressEvent(event);
}

bool Tform_zpreestr_editor::eventFilter(QObject* watched, QEvent* event) {
  // Qt offers a key to the focused widget as ShortcutOverride before it tries shortcuts. Ignoring
  // the event and stopping it here keeps a line box from claiming Ctrl+K, so Action1 gets it.
  if (event->type() == QEvent::ShortcutOverride && IsLockKey(*static_cast<QKeyEvent*>(event))) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole application; other windows, the picker among them,
    // keep their own handling.
    if (widget && widget->window() == this) {
      event->ignore();
      return true;
    }
  }
  // Swallows a character that KvdAccepts refuses for the present text. Backspace is judged as a
  // character too, while keys without text, such as the arrows, and Ctrl combinations pass.
  if (watched == cxKVD && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    const bool character = !typed.isEmpty() && (typed.at(0).isPrint() || typed == QLatin1String("\b"));
    if (character && !(key->modifiers() & Qt::ControlModifier) &&
        !KvdAccepts(cxKVD->text().toStdString(), typed.toStdString()))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Tform_zpreestr_editor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ApplyLock();
  widgets::CentreOnScreen(*this);
}

}  // namespace registers
