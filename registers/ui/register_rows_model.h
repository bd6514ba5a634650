// The register editor's rows as a table model: model row i is row i of the
// editor's own order (the order of loading or adding), columns as below.
//
// Roles of a cell:
//   Qt::DisplayRole, Qt::AccessibleTextRole  names and account as stored;
//       amounts "#,##0.00" ("1 234,56"), an empty amount "".
//   Qt::EditRole           amounts only: "1234,56", "" when empty.
//   Qt::TextAlignmentRole  amounts right, texts left, centred vertically.
//   widgets::kSortKeyRole  a QByteArray collation key (collation_key.h) for
//       the texts, the amount (double) for amounts, an empty one lowest.
//   Qt::BackgroundRole     every cell of a row the bank did not credit.
//   Qt::ToolTipRole        the result column: the bank's own words.
// The result column shows the bank's result of the row (SetResults), found
// by the row's account; empty before a confirmation.
// setData(EditRole) takes an amount text (amount_text.h; "" empties it) on
// the amount columns and changes nothing else; a change of value emits
// AmountEdited. Only the amount columns are editable.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <array>
#include <map>
#include <vector>

#include "registers/credit_status.h"
#include "registers/register_store.h"

namespace registers {

class RegisterRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kLastName, kFirstName, kSecondNam, kNCard, kSumma, kVzs, kResult, kColumnCount };

  explicit RegisterRowsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  const std::vector<RowInput>& Rows() const { return rows_; }
  // Replaces every row (one model reset).
  void SetRows(std::vector<RowInput> rows);
  // Appends rows at the end, in one insertion.
  void AppendRows(std::vector<RowInput> rows);
  // REQUIRES: 0 <= row < rowCount().
  void RemoveRow(int row);
  // The bank's results of the register's rows (credit_status.h).
  void SetResults(const std::vector<RowStatus>& results);
  // The sum of SUMMA, an empty amount counting as 0.
  double AmountSum() const { return RowsSum(rows_); }

  static bool IsAmountColumn(int column) { return column == kSumma || column == kVzs; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  void AmountEdited();

 private:
  static const std::string& Text(const RowInput& row, int column);
  static const std::optional<double>& Amount(const RowInput& row, int column);
  static std::optional<double>& Amount(RowInput& row, int column);
  const QByteArray& TextKey(int row, int column) const;

  const RowStatus* ResultOf(const RowInput& row) const;

  std::vector<RowInput> rows_;
  std::map<std::string, RowStatus> results_;  // by account
  // Per text column: the collation keys of every row, or empty until a
  // sort first asks for one.
  mutable std::array<std::vector<QByteArray>, kSumma> keys_;
};

}  // namespace registers
