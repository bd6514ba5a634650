/*
 * Presents a dataset to Qt views as a table answered from a snapshot of its records. Dataset
 * notifications keep it current: a state change notes how an edit or insert ended, and the data
 * change after it re-reads either one row or everything. The flag ignoring_ shuts out
 * notifications caused by the model's own reads and moves. Cells, record numbers, their index and
 * the text keys are all addressed by snapshot row, so a full read renews them together.
 */
#include "framework/widgets/dataset_model.h"

#include <QBrush>
#include <QByteArray>
#include <algorithm>

#include "framework/data/field_convert.h"
#include "framework/text/collation_key.h"
#include "framework/text/number_text.h"

namespace widgets {
namespace {

// The rank of a value's alternative among the comparable groups: null first,
// then numbers (bool, whole, float together), texts, dates, date-times.
int Group(const data::Value& v) {
  if (v.IsNull()) return 0;
  if (v.Is<bool>() || v.Is<int64_t>() || v.Is<double>()) return 1;
  if (v.Is<std::string>()) return 2;
  // Only Date and DateTime remain here; another alternative in Value would land in group 4 and
  // make the Get<DateTime> in CompareValues throw.
  return v.Is<data::Date>() ? 3 : 4;
}

template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareValues(const data::Value& a, const data::Value& b) {
  const int ga = Group(a), gb = Group(b);
  // Past this test both values belong to one group, which the Get calls below rely on.
  if (ga != gb) return ga < gb ? -1 : 1;
  switch (ga) {
    case 0: return 0;
    case 1:
      // Whole numbers are compared as such because a double is exact only up to 2^53:
      // 9007199254740993 and 9007199254740992 would come out equal.
      if (a.Is<int64_t>() && b.Is<int64_t>()) return Order(a.Get<int64_t>(), b.Get<int64_t>());
      return Order(NumberOf(a), NumberOf(b));
    case 2: return Order(a.Get<std::string>(), b.Get<std::string>());
    case 3: return Order(a.Get<data::Date>(), b.Get<data::Date>());
    default: return Order(a.Get<data::DateTime>(), b.Get<data::DateTime>());
  }
}

bool IsNumberType(data::FieldType type) {
  return data::IsWholeNumberType(type) || type == data::FieldType::Float || type == data::FieldType::Currency;
}

}  // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() {
  if (ds_) ds_->RemoveListener(this);
}

void DataSetModel::SetDataSet(data::DataSet* ds, std::vector<GridColumn> columns) {
  // Comes before any change, so an exception from it leaves the old dataset and columns in place.
  RequireHiddenColumnsLast(columns);
  if (ds_) ds_->RemoveListener(this);
  beginResetModel();
  ds_ = ds;
  columns_ = std::move(columns);
  // The vectors kept per column are sized along with columns_, since they are indexed by column
  // without a check.
  snap_ = Snapshot{};
  snap_.columns = static_cast<int>(columns_.size());
  fields_.assign(columns_.size(), nullptr);
  kinds_.assign(columns_.size(), Kind::Other);
  rowOfRecNo_.clear();
  textKeys_.assign(columns_.size(), {});
  editEnded_ = insertEnded_ = false;
  edited_.clear();
  endResetModel();
  if (!ds_) return;
  ds_->AddListener(this);
  // Taken before the first read, so that the next StateChanged compares with the real state. If
  // the dataset is being edited now, Reload reads nothing and the rows come with a later
  // notification.
  lastState_ = ds_->State();
  Reload();
}

int DataSetModel::ColumnOfField(std::string_view fieldName) const {
  for (size_t c = 0; c < columns_.size(); ++c)
    if (data::SameFieldName(columns_[c].fieldName, fieldName)) return static_cast<int>(c);
  return -1;
}

void DataSetModel::SetRowColour(RowColour colour) {
  rowColour_ = std::move(colour);
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// ---- Reading.

void DataSetModel::Reload() {
  if (!ds_) return;
  const data::DataSetState state = ds_->State();
  // The old snapshot stays during an edit or insert; DataSetChanged reads again once the dataset
  // is back in Browse.
  if (state == data::DataSetState::Edit || state == data::DataSetState::Insert) return;
  ReadAll();
}

void DataSetModel::ResolveFields() {
  for (size_t c = 0; c < columns_.size(); ++c) {
    // Looked up anew on each full read, because a layout change may have replaced the fields. A
    // column without a field keeps a null pointer.
    fields_[c] = ds_->FindField(columns_[c].fieldName);
    const data::FieldType type = fields_[c] ? fields_[c]->DataType() : data::FieldType::String;
    kinds_[c] = !fields_[c]                         ? Kind::Other
                : type == data::FieldType::String ? Kind::Text
                : IsNumberType(type)              ? Kind::Number
                                                  : Kind::Other;
  }
}

void DataSetModel::ReadAll(bool afterInsert) {
  const uint64_t before = snap_.identity;
  beginResetModel();
  // A notification sent during the read could otherwise start another ReadAll inside this reset.
  ignoring_ = true;
  try {
    ResolveFields();
    snap_ = ReadSnapshot(*ds_, fields_, snap_.Rows());
  } catch (...) {
    // The reset must be closed on failure too, so the model becomes an empty table before the
    // exception goes on to the caller.
    ignoring_ = false;
    snap_ = Snapshot{};
    snap_.columns = static_cast<int>(columns_.size());
    rowOfRecNo_.clear();
    textKeys_.assign(columns_.size(), {});
    endResetModel();
    throw;
  }
  ignoring_ = false;
  IndexRecNos();
  // An empty key list means "not built yet"; TextKey fills it when a column is first sorted.
  textKeys_.assign(columns_.size(), {});
  NoteFilterSettings();
  editEnded_ = insertEnded_ = false;
  endResetModel();
  // Sent after the reset has ended, so receivers can already ask for the new rows. An unchanged
  // identity takes precedence over a posted insert.
  emit SnapshotRebuilt(snap_.identity == before ? Rebuild::SameRecords
                       : afterInsert            ? Rebuild::InsertPosted
                                                : Rebuild::RecordsChanged);
}

// Builds pairs of record number and row, sorted for the binary search in RowOfRecNo: record
// numbers 7, 3, 9 become (3,1), (7,0), (9,2).
void DataSetModel::IndexRecNos() {
  rowOfRecNo_.resize(snap_.recNos.size());
  for (size_t r = 0; r < snap_.recNos.size(); ++r) rowOfRecNo_[r] = {snap_.recNos[r], static_cast<int>(r)};
  std::sort(rowOfRecNo_.begin(), rowOfRecNo_.end());
}

void DataSetModel::NoteFilterSettings() {
  filteredAtRead_ = ds_->Filtered();
  filterAtRead_ = ds_->Filter();
  optionsAtRead_ = ds_->GetFilterOptions();
}

bool DataSetModel::FilterSettingsUnchanged() const {
  return filteredAtRead_ == ds_->Filtered() && filterAtRead_ == ds_->Filter() &&
         optionsAtRead_ == ds_->GetFilterOptions();
}

bool DataSetModel::TryReadCurrentRow() {
  // One row suffices only while the record whose edit began is still current and the filter is the
  // one of the last full read. On false the caller reads everything.
  if (edited_.empty() || ds_->GetBookmark() != edited_ || !FilterSettingsUnchanged()) return false;
  // The edited record is still current, so it still passes the filter, and
  // it is the only record written: the set of rows is unchanged. (The record
  // count is not asked: an exact count reads every visible record.)
  const int row = CurrentRow();
  if (row < 0) return false;
  ReadCurrentRecord(fields_, &snap_.cells[Cell(row, 0)]);
  for (size_t c = 0; c < columns_.size(); ++c) {
    std::vector<std::string>& keys = textKeys_[c];
    // Unbuilt keys can wait, but in a built column this row's key must follow its new text, or
    // sorting would use the old one.
    if (keys.empty()) continue;
    const data::Value& v = ValueAt(row, static_cast<int>(c));
    keys[row] = v.Is<std::string>() ? CollationKey(QString::fromStdString(v.Get<std::string>())) : std::string();
  }
  // No reset is made here, so selections and persistent indexes in the views survive.
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  emit CurrentRecordChanged();
  return true;
}

// ---- Notifications.

void DataSetModel::DataSetScrolled(data::DataSet&) {
  if (ignoring_) return;
  // Moving on breaks the link between a finished edit and the next DataSetChanged, which then
  // leads to a full read.
  editEnded_ = insertEnded_ = false;
  emit CurrentRecordChanged();
}

void DataSetModel::DataSetChanged(data::DataSet& ds) {
  if (ignoring_ || ds.State() != data::DataSetState::Browse) return;
  // Both flags are used up here, whichever path follows, so each serves a single notification.
  const bool afterEdit = std::exchange(editEnded_, false);
  const bool afterInsert = std::exchange(insertEnded_, false);
  if (afterEdit && TryReadCurrentRow()) return;
  ReadAll(afterInsert);
}

void DataSetModel::StateChanged(data::DataSet& ds) {
  if (ignoring_) return;
  const data::DataSetState state = ds.State();
  // Browse to Edit stores the bookmark; Edit to Browse sets editEnded_ and keeps the bookmark for
  // TryReadCurrentRow; other changes, such as Browse to Insert, clear it. This works only if
  // StateChanged arrives before DataSetChanged.
  editEnded_ = lastState_ == data::DataSetState::Edit && state == data::DataSetState::Browse;
  insertEnded_ = lastState_ == data::DataSetState::Insert && state == data::DataSetState::Browse;
  if (state == data::DataSetState::Edit) edited_ = ds.GetBookmark();
  if (state != data::DataSetState::Edit && !editEnded_) edited_.clear();
  lastState_ = state;
}

void DataSetModel::LayoutChanged(data::DataSet&) {
  if (ignoring_) return;
  ReadAll();
}

// ---- Rows and records.

int64_t DataSetModel::RecNoOfRow(int row) const {
  return row >= 0 && row < snap_.Rows() ? snap_.recNos[row] : 0;
}

int DataSetModel::RowOfRecNo(int64_t recNo) const {
  // Row -1 sorts before every real row, so a search for (7,-1) stops at (7,0).
  const auto it = std::lower_bound(rowOfRecNo_.begin(), rowOfRecNo_.end(), std::pair<int64_t, int>(recNo, -1));
  return it != rowOfRecNo_.end() && it->first == recNo ? it->second : -1;
}

int DataSetModel::CurrentRow() const {
  // A record being inserted has no row in the snapshot yet.
  if (!ds_ || (ds_->State() != data::DataSetState::Browse && ds_->State() != data::DataSetState::Edit)) return -1;
  return ds_->IsEmpty() ? -1 : RowOfRecNo(ds_->RecNo());
}

bool DataSetModel::MoveToRow(int row) {
  if (!ds_ || row < 0 || row >= snap_.Rows()) return false;
  if (ds_->State() != data::DataSetState::Browse || ds_->ControlsDisabled()) return false;
  const int64_t target = snap_.recNos[row];
  if (ds_->RecNo() == target) return true;
  // SetRecNo makes the dataset send DataSetChanged, which would rebuild the whole snapshot for a
  // mere move. CurrentRecordChanged is therefore not emitted either.
  ignoring_ = true;
  try {
    ds_->SetRecNo(target);
  } catch (...) {
    ignoring_ = false;
    throw;
  }
  ignoring_ = false;
  // Landing elsewhere shows that the snapshot is out of date; after the re-read the caller's row
  // number may mean another record, hence false.
  if (ds_->RecNo() == target) return true;
  ReadAll();
  return false;
}

// ---- Cells.

QString DataSetModel::DisplayText(int row, int column) const {
  const GridColumn& c = columns_[column];
  // The first rule that fits decides, so a check box overrides a formatter and a formatter
  // overrides the number format. The formatter receives nulls too.
  if (c.checkBox) return IsTicked(row, column) ? QStringLiteral("Да") : QString();
  const data::Value& v = ValueAt(row, column);
  if (c.formatter) return c.formatter(v);
  if (!c.displayFormat.isEmpty() && (v.Is<int64_t>() || v.Is<double>()))
    return GroupedNumber(NumberOf(v), FormatDecimals(c.displayFormat));
  if (v.Is<std::string>()) return QString::fromStdString(v.Get<std::string>());
  return QString::fromStdString(data::DisplayText(v));
}

// Exactly 1 counts as ticked: true, 1 and 1.0 do, while 2, null and texts do not.
bool DataSetModel::IsTicked(int row, int column) const { return NumberOf(ValueAt(row, column)) == 1; }

const std::string& DataSetModel::TextKey(int row, int column) const {
  std::vector<std::string>& keys = textKeys_[column];
  // The first request computes the keys of the whole column, so a sort converts each text once.
  // Values that are not texts keep an empty key and sort first.
  if (keys.empty()) {
    keys.resize(static_cast<size_t>(snap_.Rows()));
    for (int r = 0; r < snap_.Rows(); ++r) {
      const data::Value& v = ValueAt(r, column);
      if (v.Is<std::string>()) keys[r] = CollationKey(QString::fromStdString(v.Get<std::string>()));
    }
  }
  return keys[row];
}

int DataSetModel::CompareSortKeys(int a, int b, int column) const {
  if (kinds_[column] != Kind::Text) return CompareValues(ValueAt(a, column), ValueAt(b, column));
  // Holding two references is possible because the first call has filled the column, so the second
  // does not resize it.
  const int c = TextKey(a, column).compare(TextKey(b, column));
  return (c > 0) - (c < 0);
}

QVariant DataSetModel::SortKeyVariant(int row, int column) const {
  // Given as bytes, not as a string, because the keys are ordered byte by byte.
  if (kinds_[column] == Kind::Text) return QByteArray::fromStdString(TextKey(row, column));
  const data::Value& v = ValueAt(row, column);
  if (v.Is<bool>()) return v.Get<bool>() ? 1 : 0;
  if (v.Is<int64_t>()) return static_cast<qint64>(v.Get<int64_t>());
  if (v.Is<double>()) return v.Get<double>();
  if (v.Is<data::Date>()) return static_cast<qint64>(v.Get<data::Date>().JulianDay());
  if (v.Is<data::DateTime>()) return static_cast<qint64>(v.Get<data::DateTime>().Milliseconds());
  // Reached when a column not of kind Text holds a text; its plain bytes are the key, as in
  // CompareValues.
  if (v.Is<std::string>()) return QByteArray::fromStdString(v.Get<std::string>());
  return {};
}

// ---- QAbstractTableModel.

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : snap_.Rows(); }

int DataSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
  // Rejects stale and foreign indexes before row and column are used to address the snapshot.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const int row = index.row(), column = index.column();
  const GridColumn& c = columns_[column];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return DisplayText(row, column);
    case Qt::CheckStateRole:
      if (!c.checkBox) return {};
      return IsTicked(row, column) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: {
      if (!rowColour_) return {};
      // Asked for each cell, but given the whole row, so a colour can depend on other columns.
      const std::optional<QColor> colour = rowColour_(GridRowValues(*this, row));
      return colour ? QVariant(QBrush(*colour)) : QVariant();
    }
    case Qt::TextAlignmentRole: {
      // A column's own alignment wins; zero means none was set, and then numbers go right and
      // other values left.
      if (c.alignment) return static_cast<int>(c.alignment);
      if (c.checkBox) return static_cast<int>(Qt::AlignCenter);
      return static_cast<int>((kinds_[column] == Kind::Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case kRecNoRole: return static_cast<qint64>(snap_.recNos[row]);
    case kSortKeyRole: return SortKeyVariant(row, column);
    default: return {};
  }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return columns_[section].caption;
  return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Neither editable nor user-checkable, so ticks are for display only.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace widgets
