/*
 * Keeps the register's rows and answers the view and the sorting proxy cell by cell, by role. Text
 * cells sort by collation keys that are cached per column, built when first asked for and kept in
 * step with the rows by each method that changes them. The bank's results are held apart, by
 * trimmed account, and looked up for a row whenever one of its cells is read. Edits come in
 * through setData, which touches amounts only and announces real changes.
 */
#include "registers/ui/register_rows_model.h"

#include <QColor>
#include <iterator>
#include <limits>

#include "framework/data/trim.h"
#include "framework/text/collation_key.h"
#include "framework/widgets/grid_roles.h"
#include "framework/text/number_text.h"
#include "registers/amount_text.h"

namespace registers {

namespace {

const char* const kCaptions[RegisterRowsModel::kColumnCount] = {"Фамилия", "Имя", "Отчество", "Номер счета", "Сумма",
                                                                "ВЗС",     "Результат"};
const QColor kNotCredited(255, 214, 214);

// The size is passed along, so a key that contains zero bytes is not cut short.
QByteArray KeyOf(const std::string& text) {
  const std::string key = widgets::CollationKey(QString::fromStdString(text));
  return QByteArray(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

// Any column other than the three names yields the account, so callers must rule out the amount
// and result columns first, as data() does.
const std::string& RegisterRowsModel::Text(const RowInput& row, int column) {
  switch (column) {
    case kLastName: return row.lastName;
    case kFirstName: return row.firstName;
    case kSecondNam: return row.secondName;
    default: return row.ncard;
  }
}

// Likewise any column but kSumma yields vzs; callers check IsAmountColumn before.
const std::optional<double>& RegisterRowsModel::Amount(const RowInput& row, int column) {
  return column == kSumma ? row.summa : row.vzs;
}

std::optional<double>& RegisterRowsModel::Amount(RowInput& row, int column) {
  return column == kSumma ? row.summa : row.vzs;
}

// A result can change the colour, text and sort key of any row, hence a full reset. When two
// results share an account after trimming, emplace keeps the first.
void RegisterRowsModel::SetResults(const std::vector<RowStatus>& results) {
  beginResetModel();
  results_.clear();
  for (const RowStatus& r : results) results_.emplace(std::string(data::Trim(r.account)), r);
  endResetModel();
}

// Trims the row's account the same way as SetResults, so "123 " finds "123". Rows with the same
// account share one result. The pointer holds until the next SetResults; nullptr means no result.
const RowStatus* RegisterRowsModel::ResultOf(const RowInput& row) const {
  auto it = results_.find(std::string(data::Trim(row.ncard)));
  return it == results_.end() ? nullptr : &it->second;
}

void RegisterRowsModel::SetRows(std::vector<RowInput> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // The keys must be dropped here: TextKey notices only a changed number of rows, and would
  // otherwise serve old keys for new rows of the same count.
  for (auto& keys : keys_) keys.clear();
  endResetModel();
}

// An empty batch returns early, as it has no valid range to announce. With 10 rows present, adding
// 3 announces rows 10 to 12.
void RegisterRowsModel::AppendRows(std::vector<RowInput> rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  // Extends only the key columns that are complete. This has to precede the insertion below, which
  // moves the strings out of rows and changes the size the keys are compared with.
  for (int c = 0; c < kSumma; ++c) {
    std::vector<QByteArray>& keys = keys_[c];
    if (keys.empty() || keys.size() != rows_.size()) {
      keys.clear();  // made when a sort first asks
      continue;
    }
    for (const RowInput& row : rows) keys.push_back(KeyOf(Text(row, c)));
  }
  rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  endInsertRows();
}

// A key column is either empty or as long as rows_, so the same position is erased from each
// filled one and the remaining keys still match their rows.
void RegisterRowsModel::RemoveRow(int row) {
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  for (auto& keys : keys_)
    if (!keys.empty()) keys.erase(keys.begin() + row);
  endRemoveRows();
}

// Builds the keys of the whole column on the first request, so a sort does not compute them again
// at each comparison. column must be a text column, below kSumma. The reference holds only until
// the keys change.
const QByteArray& RegisterRowsModel::TextKey(int row, int column) const {
  std::vector<QByteArray>& keys = keys_[column];
  if (keys.size() != rows_.size()) {
    keys.clear();
    keys.reserve(rows_.size());
    for (const RowInput& r : rows_) keys.push_back(KeyOf(Text(r, column)));
  }
  return keys[row];
}

int RegisterRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RegisterRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant RegisterRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RowInput& row = rows_[index.row()];
  const int column = index.column();
  const bool amount = IsAmountColumn(column);
  const RowStatus* result = ResultOf(row);
  // Answered before the columns are told apart, so the whole row is coloured. A row without a
  // result stays plain.
  if (role == Qt::BackgroundRole)
    return result && result->result != CreditResult::Credited ? QVariant(kNotCredited) : QVariant();
  // Handled apart because Text and Amount have no case for this column and would return the
  // account or vzs.
  if (column == kResult) {
    const QString text = result ? QString::fromUtf8(CreditResultText(result->result)) : QString();
    switch (role) {
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole:
      case Qt::EditRole: return text;
      case Qt::ToolTipRole: return result ? QString::fromStdString(result->bankText) : QVariant();
      case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
      case widgets::kSortKeyRole: return KeyOf(text.toStdString());
      default: return {};
    }
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      if (!amount) return QString::fromStdString(Text(row, column));
      return Amount(row, column) ? widgets::GroupedNumber(*Amount(row, column), kAmountDecimals) : QString();
    case Qt::EditRole:
      if (!amount) return QString::fromStdString(Text(row, column));
      return Amount(row, column) ? QString::fromStdString(AmountEditText(*Amount(row, column))) : QString();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter | (amount ? Qt::AlignRight : Qt::AlignLeft));
    case widgets::kSortKeyRole:
      if (!amount) return TextKey(index.row(), column);
      // Minus infinity lies below every finite amount, so empty amounts come first in ascending
      // order and differ from 0.
      return Amount(row, column).value_or(-std::numeric_limits<double>::infinity());
    default:
      return {};
  }
}

// Empty text clears the amount, while text that does not parse returns false and leaves the stored
// value alone. Writing an equal value succeeds without signals.
bool RegisterRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !IsAmountColumn(index.column()) || index.row() >= rowCount())
    return false;
  std::optional<double> amount;
  const std::string text = value.toString().toStdString();
  if (ClassifyAmountText(text) != AmountTextState::Empty) {
    amount = ParseAmount(text);
    if (!amount) return false;
  }
  std::optional<double>& stored = Amount(rows_[index.row()], index.column());
  if (stored == amount) return true;
  stored = amount;
  // dataChanged goes first, so the grid's footer is already up to date when AmountEdited arrives.
  emit dataChanged(index, index);
  emit AmountEdited();
  return true;
}

QVariant RegisterRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
  return QString::fromUtf8(kCaptions[section]);
}

// Amount cells are editable at any time here; whether an editor opens on a key or click is decided
// by the view's edit triggers.
Qt::ItemFlags RegisterRowsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (IsAmountColumn(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

}  // namespace registers
