/*
 * Ties the employee editor's controls to the dictionary tables and to the rules. A change of
 * document type, country or settlement name goes through Follow, which runs a rule over rules_ and
 * has ShowRuleState put the outcome on the controls. Saving starts from the controls instead:
 * Values reads them, State adds the looks the rules left, and ValidateEmployee decides whether the
 * dialog accepts. BindDictionaries comes before Fill, since a lookup can only show keys its table
 * lists.
 */
#include "employees/ui/unit_editor_person.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "employees/employee_validation.h"
#include "employees/ui/memo_box.h"
#include "framework/data/trim.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/help_page.h"
#include "framework/widgets/lookup_box.h"
#include "framework/widgets/qt_messages.h"
#include "framework/widgets/screen_centre.h"
#include "framework/widgets/trimmed_limit.h"

namespace employees {

namespace col = tables::col;
namespace files = tables::files;

// The table is a reference into the editor, so a copy of this struct still opens and closes the
// editor's own table.
struct Tform_editor_person::DictionaryParts {
  TDbfDataSet& table;
  widgets::LookupBox* lookup;
  const char* file;
  const char* listField;
  const char* keyField;
};

namespace {

// Settings, binding and release all loop over this list. A Dictionary left out here would not be
// opened, even with a case in Parts.
constexpr Dictionary kDictionaries[] = {Dictionary::Sex,    Dictionary::DocType,   Dictionary::Country,
                                        Dictionary::Region, Dictionary::PlaceType, Dictionary::StreetType};

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// A key that is not a string, such as the null of a lookup without a choice, gives nullopt.
// Trailing blanks are cut so that a padded key equals the plain one: "A  " gives "A".
std::optional<std::string> TextKey(const widgets::LookupBox* box) {
  const data::Value key = box->KeyValue();
  if (!key.Is<std::string>()) return std::nullopt;
  return std::string(data::TrimRightBlanks(key.Get<std::string>()));
}

// Takes an integer or a floating key and narrows it to int, dropping a fraction: 7.0 gives 7. Null
// or text gives nullopt.
std::optional<int> NumberKey(const widgets::LookupBox* box) {
  const data::Value key = box->KeyValue();
  if (key.Is<int64_t>()) return static_cast<int>(key.Get<int64_t>());
  if (key.Is<double>()) return static_cast<int>(key.Get<double>());
  return std::nullopt;
}

// The way back from TextKey and NumberKey: a missing key becomes a null Value.
template <class T>
data::Value KeyOf(const std::optional<T>& key) {
  return key ? data::Value(*key) : data::Value();
}

// Shows text whole: a stored text longer than the box's limit (written by
// the import into a wider column) widens the limit instead of being cut, so
// that saving never shortens a value the user did not touch.
void SetText(QLineEdit* box, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  // The limit grows before the text goes in. A stored name of 30 letters raises a limit of 26 to
  // 30, and a shorter text later does not lower it again.
  if (shown.size() > widgets::TrimmedLimit(box)) widgets::SetTrimmedLimit(box, static_cast<int>(shown.size()));
  box->setText(shown);
}

// A drop-down list without a text box is painted from the button colour,
// which the style shades until the look is hardly seen; a style sheet paints
// it flat in its colour, framed like the text boxes.
constexpr const char* kFlatList =
    "QComboBox { background-color: %1; border: 1px solid palette(dark); border-radius: 2px; padding: 1px 4px; }";

// The required look (the system tooltip colour) or the white look, as the
// box's base colour.
void SetRequired(QWidget* box, bool required) {
  // The tooltip colour is asked of the application's palette, while the change below goes into a
  // copy of the box's own palette, so its other colours stay.
  const QColor colour = required ? QApplication::palette(box).color(QPalette::ToolTipBase) : QColor(Qt::white);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour);
  box->setPalette(palette);
  // The test goes by the class name with its namespace, so renaming LookupBox or moving it would
  // silently drop the flat look. The colour is written into the sheet as fixed text, so a later
  // change of the palette alone would not show on a lookup.
  if (box->inherits("widgets::LookupBox")) box->setStyleSheet(QString::fromLatin1(kFlatList).arg(colour.name()));
}

}  // namespace

// ownMessages_ is declared before messages_ and so is initialised first; swapping the two members
// would make messages_ read a pointer that does not exist yet.
Tform_editor_person::Tform_editor_person(widgets::Messages* messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ownMessages_(messages ? nullptr : std::make_unique<widgets::QtMessages>(this)),
      messages_(messages ? messages : ownMessages_.get()) {
  setObjectName(QStringLiteral("form_editor_person"));
  widgets::SetHelpPage(this, "employee_editor.html");
  setModal(true);
  // Creates the controls; the pointers used from here on are null until it has run.
  BuildEditorPersonLayout(*this);
  for (Dictionary d : kDictionaries) core::ApplyTableSettings(Parts(d).table);

  QWidget* const required[] = {edtLAST_NAME, edtFIRST_NAME,   lcbDICT_SEX,    dedBIRTHDAY, memBIRPLC,
                               edtPHONE1,    lcbDICT_TYPEDOC, edtDOC_SER,     edtDOC_NUM,  dedDOC_WHEN,
                               memDOC_WHO,   lcbDICT_COUNTRY, lcbDICT_REGION, edtSTREET,   lcbDICT_TYPESTREET,
                               edtHOUSE,     cmbCARD_TYPE};
  QWidget* const optional[] = {edtSECOND_NAM, edtREGION, edtCITY,   edtPLACE, edtBODY,
                               edtFLAT,       edtACCNUM, edtEFNAME, edtENAME};
  for (QWidget* box : required) SetRequired(box, true);
  for (QWidget* box : optional) SetRequired(box, false);
  // SNILS, the department code and the settlement type stand in neither list above, because their
  // look depends on the rules. This shows the starting state of rules_.
  ShowRuleState();

  // Enter moves on from every input box, before the box itself sees it.
  for (QWidget* box : findChildren<QWidget*>())
    if (box->inherits("QLineEdit") || box->inherits("QComboBox") || box->inherits("QPlainTextEdit") ||
        box->inherits("QPushButton"))
      box->installEventFilter(this);

  connect(lcbDICT_TYPEDOC, &widgets::LookupBox::ValueChanged, this,
          [this] { Follow([this](EditorState& s) { ChooseDocumentType(s, TextKey(lcbDICT_TYPEDOC)); }); });
  connect(lcbDICT_COUNTRY, &widgets::LookupBox::ValueChanged, this,
          [this] { Follow([this](EditorState& s) { ChooseCountry(s, NumberKey(lcbDICT_COUNTRY)); }); });
  // textChanged, unlike textEdited, also fires on setText, so Fill reaches this rule too.
  connect(edtPLACE, &QLineEdit::textChanged, this,
          [this] { Follow([this](EditorState& s) { SetPlace(s, Text(edtPLACE)); }); });
  connect(btnSave, &QPushButton::clicked, this, &Tform_editor_person::btnSaveClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  FitToContents();
}

void Tform_editor_person::FitToContents() {
  // A row shown or hidden a moment ago counts at once, not after the
  // layouts' next pass.
  for (QGroupBox* group : {grpPerson, grpDocument, grpAddress, grpCard}) {
    // The groups come first, because the window's layout builds its size hint from theirs.
    group->layout()->activate();
    group->updateGeometry();
  }
  // Drops the cached sizes, so that sizeHint below is worked out anew.
  layout()->invalidate();
  layout()->activate();
  setFixedSize(layout()->sizeHint());
}

Tform_editor_person::~Tform_editor_person() {
  // The lookups listen to the tables, which go before the child widgets;
  // emptying them now is no change the rules should follow.
  for (Dictionary d : kDictionaries) {
    widgets::LookupBox* lookup = Parts(d).lookup;
    // The document type and the country are connected to Follow, which would otherwise run on a
    // window being taken down.
    lookup->blockSignals(true);
    lookup->SetDataSet(nullptr, {}, {});
  }
}

// listField is the column the lookup shows and keyField the one whose value it holds, so the type
// behind keyField decides whether TextKey or NumberKey must read the lookup.
Tform_editor_person::DictionaryParts Tform_editor_person::Parts(Dictionary dictionary) {
  switch (dictionary) {
    case Dictionary::Sex: return {DICT_SEX, lcbDICT_SEX, files::kDictSex, col::kCName, col::kCValue};
    case Dictionary::DocType: return {DICT_TYPEDOC, lcbDICT_TYPEDOC, files::kDictDocType, col::kCName, col::kCValue};
    case Dictionary::Country: return {DICT_COUNTRY, lcbDICT_COUNTRY, files::kDictCountry, col::kCName, col::kICode};
    case Dictionary::Region: return {DICT_REGION, lcbDICT_REGION, files::kDictRegion, col::kRgnName, col::kRgnId};
    case Dictionary::PlaceType:
      return {DICT_TYPEPLACE, lcbDICT_TYPEPLACE, files::kDictPlaceType, col::kCName, col::kCValue};
    case Dictionary::StreetType:
      return {DICT_TYPESTREET, lcbDICT_TYPESTREET, files::kDictStreetType, col::kCName, col::kCValue};
  }
  // Reached only by a value outside the cases above; it gives the function a result on that path.
  return {DICT_SEX, lcbDICT_SEX, files::kDictSex, col::kCName, col::kCValue};
}

// Closing first lets the names change and lets a second call switch to another folder. The lookup
// is given its table after Open has succeeded. An error ends the loop, and the dictionaries
// handled before it stay bound.
void Tform_editor_person::BindDictionaries(const std::string& programDir) {
  for (Dictionary d : kDictionaries) {
    DictionaryParts p = Parts(d);
    p.table.Close();
    p.table.SetDatabaseName(programDir);
    p.table.SetTableName(p.file);
    p.table.Open();
    p.lookup->SetDataSet(&p.table, p.listField, p.keyField, widgets::LookupBox::Mode::ValueOnly);
  }
}

// Searches by the key field and asks for that same field back. A hit therefore returns the key
// itself, and null means no entry; another field could be empty in an entry that exists.
bool Tform_editor_person::HasEntry(Dictionary dictionary, const data::Value& key) {
  DictionaryParts p = Parts(dictionary);
  if (!p.table.Active() || key.IsNull()) return false;
  return !p.table.Lookup(p.keyField, {key}, p.keyField).IsNull();
}

// Where a new document type, country or settlement name changes its control, Follow runs in the
// middle of the fill, so rules_ keeps up with the boxes. Moving a line can therefore change the
// result.
void Tform_editor_person::Fill(const EmployeeValues& v) {
  SetText(edtLAST_NAME, v.lastName);
  SetText(edtFIRST_NAME, v.firstName);
  SetText(edtSECOND_NAM, v.secondName);
  lcbDICT_SEX->SetKeyValue(KeyOf(v.sex));
  // A null date makes no call, so the box keeps what it shows.
  if (!v.birthday.IsNull()) dedBIRTHDAY->SetDate(v.birthday);
  memBIRPLC->setPlainText(QString::fromStdString(v.birthPlace));
  SetText(edtPHONE1, v.phone);
  SetText(edtSNILS, v.snils);
  lcbDICT_TYPEDOC->SetKeyValue(KeyOf(v.docType));
  SetText(edtDOC_SER, v.docSeries);
  SetText(edtDOC_NUM, v.docNumber);
  SetText(edtDOC_PODR, v.docPodr);
  if (!v.docWhen.IsNull()) dedDOC_WHEN->SetDate(v.docWhen);
  memDOC_WHO->setPlainText(QString::fromStdString(v.docWho));
  lcbDICT_COUNTRY->SetKeyValue(KeyOf(v.country));
  lcbDICT_REGION->SetKeyValue(KeyOf(v.region));
  SetText(edtREGION, v.district);
  SetText(edtCITY, v.city);
  SetText(edtPLACE, v.place);
  lcbDICT_TYPEPLACE->SetKeyValue(KeyOf(v.placeType));
  SetText(edtSTREET, v.street);
  lcbDICT_TYPESTREET->SetKeyValue(KeyOf(v.streetType));
  SetText(edtHOUSE, v.house);
  SetText(edtBODY, v.body);
  SetText(edtFLAT, v.flat);
  // Set as free text, so a stored card type that is not in the list still shows.
  cmbCARD_TYPE->setEditText(QString::fromStdString(v.cardType));
  SetText(edtACCNUM, v.account);
  SetText(edtENAME, v.latinFirstName);
  SetText(edtEFNAME, v.latinLastName);
}

// Reads the controls and not rules_, which knows just the choices its rules have seen. A lookup
// without a choice gives nullopt.
EmployeeValues Tform_editor_person::Values() const {
  EmployeeValues v;
  v.lastName = Text(edtLAST_NAME);
  v.firstName = Text(edtFIRST_NAME);
  v.secondName = Text(edtSECOND_NAM);
  v.sex = TextKey(lcbDICT_SEX);
  v.birthday = dedBIRTHDAY->Date();
  v.birthPlace = memBIRPLC->Text().toStdString();
  v.phone = Text(edtPHONE1);
  v.snils = Text(edtSNILS);
  v.docType = TextKey(lcbDICT_TYPEDOC);
  v.docSeries = Text(edtDOC_SER);
  v.docNumber = Text(edtDOC_NUM);
  v.docPodr = Text(edtDOC_PODR);
  v.docWhen = dedDOC_WHEN->Date();
  v.docWho = memDOC_WHO->Text().toStdString();
  v.country = NumberKey(lcbDICT_COUNTRY);
  v.citizen = Text(edtCITIZEN);
  v.region = NumberKey(lcbDICT_REGION);
  v.district = Text(edtREGION);
  v.city = Text(edtCITY);
  v.place = Text(edtPLACE);
  v.placeType = TextKey(lcbDICT_TYPEPLACE);
  v.street = Text(edtSTREET);
  v.streetType = TextKey(lcbDICT_TYPESTREET);
  v.house = Text(edtHOUSE);
  v.body = Text(edtBODY);
  v.flat = Text(edtFLAT);
  v.cardType = cmbCARD_TYPE->currentText().toStdString();
  v.account = Text(edtACCNUM);
  v.latinLastName = Text(edtEFNAME);
  v.latinFirstName = Text(edtENAME);
  return v;
}

EditorState Tform_editor_person::State() const { return {Values(), rules_.looks}; }

// The department code can be typed without a rule running, so the copy in rules_ may be old. It is
// read in first because ShowRuleState writes that copy back: with "123" typed and an empty copy,
// choosing a country would otherwise blank the box.
template <class Rule>
void Tform_editor_person::Follow(Rule rule) {
  rules_.values.docPodr = Text(edtDOC_PODR);
  rule(rules_);
  ShowRuleState();
}

void Tform_editor_person::ShowRuleState() {
  const EditorLooks& looks = rules_.looks;
  SetText(edtCITIZEN, rules_.values.citizen);
  // Written only when it differs, because setText moves the cursor to the end and clears the undo
  // history.
  if (Text(edtDOC_PODR) != rules_.values.docPodr) SetText(edtDOC_PODR, rules_.values.docPodr);
  SetRequired(edtSNILS, looks.snilsRequired);
  SetRequired(edtDOC_PODR, looks.departmentCodeRequired);
  SetRequired(lcbDICT_TYPEPLACE, looks.settlementTypeRequired);
  // isHidden tells the label's own state even before the window is shown, when isVisible is still
  // false. Equal values mean a mismatch: hidden but to be shown (both true), or not hidden but to
  // be hidden (both false). Otherwise the row and the window's size are left alone.
  if (cxLabel17->isHidden() == looks.departmentCodeShown) {
    cxLabel17->setVisible(looks.departmentCodeShown);
    edtDOC_PODR->setVisible(looks.departmentCodeShown);
    FitToContents();  // no empty band where the row was
  }
}

void Tform_editor_person::UpdateResidency() {
  // The namespace is needed: a bare UpdateResidency would find this method, not the rule.
  Follow([](EditorState& s) { employees::UpdateResidency(s); });
}

// The rules answer with text, and an empty one means nothing is wrong.
bool Tform_editor_person::ValidateEmployee() {
  const std::string problems = employees::ValidateEmployee(State());
  if (problems.empty()) return true;
  messages_->Info(problems);
  return false;
}

void Tform_editor_person::btnSaveClick() {
  if (ValidateEmployee()) accept();
}

// Returning true ends the event here, so neither the control nor the dialog sees Enter. The
// constructor searches the whole widget tree, so the line edit inside cmbCARD_TYPE is watched as
// well.
bool Tform_editor_person::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // click() emits clicked as the mouse would, so "Сохранить" still passes through validation.
      // Other controls follow the tab order set by the layout.
      if (auto* button = qobject_cast<QPushButton*>(watched)) button->click();
      else focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// FitToContents has fixed the size by now, so the centring works with the final one.
void Tform_editor_person::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  widgets::CentreOnScreen(*this);
}

}  // namespace employees
