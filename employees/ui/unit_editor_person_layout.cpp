// The employee editor's layout: four framed groups of right-aligned labels
// and their boxes, with the length limits and capitals of every box, and the
// bottom bar. Looks and behaviour are set by the window (unit_editor_person.cpp).
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "employees/ui/memo_box.h"
#include "employees/ui/unit_editor_person.h"
#include "framework/widgets/date_box.h"
#include "framework/widgets/letter_width.h"
#include "framework/widgets/lookup_box.h"
#include "framework/widgets/trimmed_limit.h"

namespace employees {
namespace {

// Text lines a memo box has room for; longer text scrolls.
constexpr int kMemoLines = 2;
// Entries an opened long list shows before it scrolls.
constexpr int kLongListRows = 15;
// In pixels, and for the opened list alone; the box gets its width from ComboWidthFor.
constexpr int kDocTypeListWidth = 500;
// The longest document type, which its box shows whole.
constexpr const char* kLongestDocType = "Паспорт гражданина Российской Федерации";
// The letters a town's or a settlement's name shows at least.
constexpr int kPlaceLetters = 20;

// The width of text in box's font, as a combo box that shows it whole.
int ComboWidthFor(QComboBox* box, const QString& text) {
  // The style adds its own frame and arrow button around the text. Their sizes differ between
  // styles, so the width is asked for here and not worked out from the text alone.
  QStyleOptionComboBox option;
  option.initFrom(box);
  const QFontMetrics metrics = box->fontMetrics();
  return box->style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(metrics.horizontalAdvance(text), metrics.height()), box)
      .width();
}

// Room for letters capital letters in box, with its frame.
void ShowLetters(QLineEdit* box, int letters) {
  // 20 letters of 9 pixels need 20 * 9 + 12 = 192 pixels. It is a minimum, so the box may still
  // grow with its row.
  box->setMinimumWidth(static_cast<int>(letters * widgets::CapitalLetterWidth(box->fontMetrics())) + 12);
}

// Turns everything typed into capitals (the box keeps its length limit).
class Capitals : public QValidator {
 public:
  using QValidator::QValidator;
  // The line edit takes over the string a validator has changed, so rewriting input is enough.
  // Acceptable is the only answer, so no character is refused here.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// Captions hold Cyrillic letters, which fromLatin1 would garble; it serves for the plain ASCII
// object names.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

enum class Case { AsTyped, Capitals };

// The box owns the validator as its parent. maxLength is the starting limit: the window's SetText
// raises it for a longer stored text.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, Case letters = Case::AsTyped) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  if (letters == Case::Capitals) box->setValidator(new Capitals(box));
  widgets::SetTrimmedLimit(box, maxLength);
  return box;
}

// accessibleName is for a lookup that stands beside another box: it gets no label of its own, so
// LabelOf does not name it.
widgets::LookupBox* Lookup(QWidget* parent, const char* name, const char* accessibleName = nullptr) {
  auto* box = new widgets::LookupBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  if (accessibleName) box->setAccessibleName(Utf8(accessibleName));
  return box;
}

widgets::DateBox* Date(QWidget* parent, const char* name) {
  auto* box = new widgets::DateBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

MemoBox* Memo(QWidget* parent, const char* name, int maxLength) {
  auto* box = new MemoBox(maxLength, parent);
  box->setObjectName(QString::fromLatin1(name));
  // Set before the height is worked out, which reads the margin back.
  box->document()->setDocumentMargin(2);
  // Room for the lines, the document's margins, the frame and the few pixels
  // below a line's descent without which the box would scroll already.
  constexpr int kSlack = 4;
  const QFontMetrics metrics(box->font());
  // With a line spacing of 16 and a frame of 1 this gives 16 * 2 + 2 * 2 + 2 * 1 + 4 = 42 pixels.
  // The height is fixed, so a later change of font would need it worked out again.
  box->setFixedHeight(metrics.lineSpacing() * kMemoLines + 2 * static_cast<int>(box->document()->documentMargin()) +
                      2 * box->frameWidth() + kSlack);
  return box;
}

// The label of box; the box takes its text as accessible name.
QLabel* LabelOf(QWidget* parent, const char* text, QWidget* box) {
  auto* label = new QLabel(Utf8(text), parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(box);
  box->setAccessibleName(label->text());
  return label;
}

// The rows of one group: label in column 0, its box (or a row of boxes) in column 1.
class Rows {
 public:
  // The grid becomes the group's layout and belongs to the group, so the pointer from Grid()
  // outlives this helper. Column 1 takes the spare width, and column 0 keeps to its labels.
  explicit Rows(QGroupBox* group) : group_(group), grid_(new QGridLayout(group)) {
    grid_->setContentsMargins(6, 0, 6, 4);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(1);
    grid_->setColumnStretch(1, 1);
  }

  QGridLayout* Grid() const { return grid_; }

  // Returns the label for a caller that must hide it together with its box.
  QLabel* Add(const char* label, QWidget* box, Qt::Alignment boxAlignment = {}) {
    QLabel* caption = LabelOf(group_, label, box);
    // Beside a multi-line box the label stands at the top, next to the first line. Elsewhere it
    // fills its cell and centres its text by its own alignment.
    grid_->addWidget(caption, row_, 0,
                     box->inherits("QPlainTextEdit") ? Qt::AlignRight | Qt::AlignTop : Qt::Alignment());
    grid_->addWidget(box, row_++, 1, boxAlignment);
    return caption;
  }
  // Both widgets share the width equally, but the label names just the first, so the second needs
  // an accessible name from its maker.
  void Add(const char* label, QWidget* box, QWidget* beside) {
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(box, 1);
    line->addWidget(beside, 1);
    grid_->addWidget(LabelOf(group_, label, box), row_, 0);
    grid_->addLayout(line, row_++, 1);
  }
  // Several labelled boxes on one row.
  void AddLine(std::initializer_list<std::pair<const char*, QWidget*>> boxes) {
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    bool first = true;
    for (const auto& [label, box] : boxes) {
      QLabel* caption = LabelOf(group_, label, box);
      // The first label goes into the grid's label column, in line with the other rows; the rest
      // stand inside the line. Of "Дом:", "Корп.:" and "Кв.:" only "Дом:" is in column 0, and so
      // only it counts when the label column is measured.
      if (first) grid_->addWidget(caption, row_, 0);
      else line->addWidget(caption);
      line->addWidget(box, 1);
      first = false;
    }
    grid_->addLayout(line, row_++, 1);
  }

 private:
  QGroupBox* group_;
  QGridLayout* grid_;
  // The next free grid row. The label is placed before the box or line raises it, so both land on
  // one row.
  int row_ = 0;
};

QGroupBox* Group(QWidget* parent, const char* name, const char* title) {
  auto* group = new QGroupBox(Utf8(title), parent);
  group->setObjectName(QString::fromLatin1(name));
  group->setAccessibleName(group->title());
  return group;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(Utf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(button->text());
  button->setAutoDefault(false);  // Enter moves on; it presses only the focused button
  return button;
}

// The assignments inside the calls set the form's pointers while the rows are added, so the order
// of the calls is the order on screen. The number after an object name is the box's length limit.
QGridLayout* BuildPerson(Tform_editor_person& f) {
  f.grpPerson = Group(&f, "grpPerson", "Сотрудник");
  QGroupBox* g = f.grpPerson;
  Rows rows(g);
  rows.Add("Фамилия:", f.edtLAST_NAME = Edit(g, "edtLAST_NAME", 26, Case::Capitals));
  rows.Add("Имя:", f.edtFIRST_NAME = Edit(g, "edtFIRST_NAME", 26, Case::Capitals));
  rows.Add("Отчество:", f.edtSECOND_NAM = Edit(g, "edtSECOND_NAM", 26, Case::Capitals));
  rows.Add("Пол:", f.lcbDICT_SEX = Lookup(g, "lcbDICT_SEX"));
  rows.Add("Дата рождения:", f.dedBIRTHDAY = Date(g, "dedBIRTHDAY"));
  rows.Add("Место рождения:", f.memBIRPLC = Memo(g, "memBIRPLC", 128));
  // The "+7" stands in the label, so the box has room for the ten characters after it.
  rows.AddLine(
      {{"Моб. телефон: +7", f.edtPHONE1 = Edit(g, "edtPHONE1", 10)}, {"СНИЛС:", f.edtSNILS = Edit(g, "edtSNILS", 11)}});
  return rows.Grid();
}

QGridLayout* BuildDocument(Tform_editor_person& f) {
  f.grpDocument = Group(&f, "grpDocument", "Документ удостоверяющий личность");
  QGroupBox* g = f.grpDocument;
  Rows rows(g);
  rows.Add("Тип:", f.lcbDICT_TYPEDOC = Lookup(g, "lcbDICT_TYPEDOC"));
  f.lcbDICT_TYPEDOC->setMaxVisibleItems(kLongListRows);
  f.lcbDICT_TYPEDOC->view()->setMinimumWidth(kDocTypeListWidth);
  f.lcbDICT_TYPEDOC->setMinimumWidth(ComboWidthFor(f.lcbDICT_TYPEDOC, Utf8(kLongestDocType)));
  rows.AddLine(
      {{"Серия:", f.edtDOC_SER = Edit(g, "edtDOC_SER", 12)}, {"Номер:", f.edtDOC_NUM = Edit(g, "edtDOC_NUM", 12)}});
  // The label is kept because ShowRuleState hides and shows it together with its box; hiding the
  // box alone would leave the caption standing.
  f.cxLabel17 = rows.Add("Код подразд.:", f.edtDOC_PODR = Edit(g, "edtDOC_PODR", 7));
  f.cxLabel17->setObjectName(QStringLiteral("cxLabel17"));
  rows.Add("Дата выдачи:", f.dedDOC_WHEN = Date(g, "dedDOC_WHEN"));
  rows.Add("Кем выдан:", f.memDOC_WHO = Memo(g, "memDOC_WHO", 128));
  rows.Add("Гражданство:", f.lcbDICT_COUNTRY = Lookup(g, "lcbDICT_COUNTRY"));
  rows.Add("Резидентство:", f.edtCITIZEN = Edit(g, "edtCITIZEN", 1), Qt::AlignLeft);
  // The letter is the rules' result, written by ShowRuleState, so the user cannot type here.
  f.edtCITIZEN->setEnabled(false);
  QPalette readable = f.edtCITIZEN->palette();  // the letter stays legible in the disabled box
  readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
  f.edtCITIZEN->setPalette(readable);
  // Measured with two wide capitals although the box takes one letter, with 12 pixels more for the
  // frame.
  f.edtCITIZEN->setFixedWidth(f.edtCITIZEN->fontMetrics().horizontalAdvance(QStringLiteral("ММ")) + 12);
  return rows.Grid();
}

QGridLayout* BuildAddress(Tform_editor_person& f) {
  f.grpAddress = Group(&f, "grpAddress", "Адрес регистрации");
  QGroupBox* g = f.grpAddress;
  Rows rows(g);
  rows.Add("Регион:", f.lcbDICT_REGION = Lookup(g, "lcbDICT_REGION"));
  f.lcbDICT_REGION->setMaxVisibleItems(kLongListRows);
  rows.AddLine({{"Район:", f.edtREGION = Edit(g, "edtREGION", 32)}, {"Город:", f.edtCITY = Edit(g, "edtCITY", 32)}});
  rows.Add("Нас. пункт:", f.edtPLACE = Edit(g, "edtPLACE", 32),
           f.lcbDICT_TYPEPLACE = Lookup(g, "lcbDICT_TYPEPLACE", "Тип населенного пункта"));
  // These minimum widths also count in the window's size, which FitToContents takes from the
  // layout.
  ShowLetters(f.edtCITY, kPlaceLetters);
  ShowLetters(f.edtPLACE, kPlaceLetters);
  rows.Add("Улица:", f.edtSTREET = Edit(g, "edtSTREET", 32),
           f.lcbDICT_TYPESTREET = Lookup(g, "lcbDICT_TYPESTREET", "Тип улицы"));
  rows.AddLine({{"Дом:", f.edtHOUSE = Edit(g, "edtHOUSE", 16)},
                {"Корп.:", f.edtBODY = Edit(g, "edtBODY", 16)},
                {"Кв.:", f.edtFLAT = Edit(g, "edtFLAT", 10)}});
  return rows.Grid();
}

QGridLayout* BuildCard(Tform_editor_person& f) {
  f.grpCard = Group(&f, "grpCard", "Карта");
  QGroupBox* g = f.grpCard;
  Rows rows(g);
  f.cmbCARD_TYPE = new QComboBox(g);
  f.cmbCARD_TYPE->setObjectName(QStringLiteral("cmbCARD_TYPE"));
  // The two entries are suggestions: other text may be typed, up to the limit set below.
  f.cmbCARD_TYPE->setEditable(true);
  // Without this, Enter in the box could add the typed text to the list.
  f.cmbCARD_TYPE->setInsertPolicy(QComboBox::NoInsert);
  f.cmbCARD_TYPE->addItems({QStringLiteral("VISA"), QStringLiteral("MIR")});
  widgets::SetTrimmedLimit(f.cmbCARD_TYPE->lineEdit(), 4);  // CKN_NUM holds four characters
  // Adding entries to an empty combo box selects the first one; -1 takes that back, so a new
  // employee starts without a card type.
  f.cmbCARD_TYPE->setCurrentIndex(-1);
  rows.Add("Тип карты:", f.cmbCARD_TYPE);
  // Must follow Add, which names the combo box through LabelOf. Typing happens in the inner line
  // edit, which does not take over that name by itself.
  f.cmbCARD_TYPE->lineEdit()->setAccessibleName(f.cmbCARD_TYPE->accessibleName());
  rows.Add("Номер счета:", f.edtACCNUM = Edit(g, "edtACCNUM", 20, Case::Capitals));
  rows.AddLine({{"Фамилия (лат):", f.edtEFNAME = Edit(g, "edtEFNAME", 19, Case::Capitals)},
                {"Имя (лат):", f.edtENAME = Edit(g, "edtENAME", 19, Case::Capitals)}});
  return rows.Grid();
}

}  // namespace

// Expects a form that has no layout or controls yet. The groups are built first, because the rest
// uses the pointers they set.
void BuildEditorPersonLayout(Tform_editor_person& f) {
  // One label column across the groups: every field starts at one x.
  QGridLayout* grids[] = {BuildPerson(f), BuildDocument(f), BuildAddress(f), BuildCard(f)};
  // The widest label of all four groups: widths of 90, 120, 75 and 110 make every label column at
  // least 120 wide. The fields line up because Rows gives each grid the same margins and spacing.
  int labels = 0;
  for (const QGridLayout* grid : grids)
    for (int row = 0; row < grid->rowCount(); ++row)
      if (const QLayoutItem* item = grid->itemAtPosition(row, 0); item && item->widget())
        labels = std::max(labels, item->widget()->sizeHint().width());
  for (QGridLayout* grid : grids) grid->setColumnMinimumWidth(0, labels);
  f.btnSave = Button(&f, "btnSave", "Сохранить");
  f.btnCancel = Button(&f, "btnCancel", "Отмена");
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  bar->addWidget(f.btnSave);
  bar->addWidget(f.btnCancel);

  auto* layout = new QVBoxLayout(&f);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->setSpacing(2);
  for (QGroupBox* group : {f.grpPerson, f.grpDocument, f.grpAddress, f.grpCard}) layout->addWidget(group);
  // Takes up any spare height, so the groups stay together at the top and the buttons at the
  // bottom.
  layout->addStretch(1);
  layout->addLayout(bar);

  // edtCITIZEN is left out, as a disabled box takes no focus. A new control belongs in this list
  // at its place on screen.
  QWidget* order[] = {f.edtLAST_NAME,   f.edtFIRST_NAME,      f.edtSECOND_NAM, f.lcbDICT_SEX,     f.dedBIRTHDAY,
                      f.memBIRPLC,      f.edtPHONE1,          f.edtSNILS,      f.lcbDICT_TYPEDOC, f.edtDOC_SER,
                      f.edtDOC_NUM,     f.edtDOC_PODR,        f.dedDOC_WHEN,   f.memDOC_WHO,      f.lcbDICT_COUNTRY,
                      f.lcbDICT_REGION, f.edtREGION,          f.edtCITY,       f.edtPLACE,        f.lcbDICT_TYPEPLACE,
                      f.edtSTREET,      f.lcbDICT_TYPESTREET, f.edtHOUSE,      f.edtBODY,         f.edtFLAT,
                      f.cmbCARD_TYPE,   f.edtACCNUM,          f.edtEFNAME,     f.edtENAME,        f.btnSave,
                      f.btnCancel};
  // Links neighbours pair by pair, from first to last, since each call places the second widget
  // right after the first. Enter follows the same chain through focusNextChild, so a change here
  // alters both keys.
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace employees
