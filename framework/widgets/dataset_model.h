// DataSetModel: a read-only table model over a snapshot of a dataset.
//
// Rows are the dataset's visible records in table order (filter applied,
// as a walk from First to Eof meets them), columns the GridColumns given,
// hidden ones included. Each row keeps the record's RecNo() and the
// column values; data() never touches the dataset.
//
// Roles of a cell:
//   Qt::DisplayRole, Qt::AccessibleTextRole  the cell text: the column's
//       formatter, else its displayFormat for numbers, else the field's display
//       text; check-box cells "Да" when ticked, else "".
//   Qt::CheckStateRole     check-box columns only: Checked for 1, else Unchecked.
//   Qt::BackgroundRole     the row-colour rule's colour, when it gives one.
//   Qt::TextAlignmentRole  the column's alignment (see GridColumn).
//   kRecNoRole             the row's RecNo() (qint64) (grid_roles.h).
//   kSortKeyRole           what the row sorts by in that column: a QByteArray
//       collation key for text fields (collation_key.h), the number (qint64 or
//       double) for numbers, the Julian day (qint64) for dates, milliseconds
//       (qint64) for date-times, 0/1 for Booleans, an invalid QVariant for null.
// Header: the column captions (Qt::DisplayRole).
//
// When it reads. The model is a listener of the dataset:
//   - LayoutChanged (open, close, fields) and DataSetChanged in browse state:
//     the whole snapshot is read again (modelAboutToBeReset / modelReset),
//     then SnapshotRebuilt with what changed (Rebuild);
//   - a Post or Cancel that ends an Edit (its state change seen) and leaves
//     the dataset on the edited record, a row of the snapshot, with the filter
//     settings as at the last reading: only that row is read (dataChanged),
//     then CurrentRecordChanged;
//   - Next/Prior/MoveBy (DataSetScrolled): nothing is read; CurrentRecordChanged;
//   - in edit or insert state nothing is read (a walk would end the edit):
//     field writes show once posted;
//   - while the dataset's controls are disabled it sends nothing, so nothing
//     is read or repainted; the one notification of EnableControls reads once;
//   - the notifications of the model's own walk and of MoveToRow are ignored.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/data/dataset.h"
#include "framework/data/listener.h"
#include "framework/widgets/dataset_snapshot.h"
#include "framework/widgets/grid_column.h"
#include "framework/widgets/grid_roles.h"
#include "framework/widgets/grid_row_values.h"

namespace widgets {

class DataSetModel : public QAbstractTableModel, private data::DataSetListener {
  Q_OBJECT

 public:
  // What a reading of the whole snapshot found.
  enum class Rebuild {
    SameRecords,     // the same records in the same order as before
    InsertPosted,    // after the Post of an Insert (seen as its state change)
    RecordsChanged,  // any other change of the records shown
  };
  Q_ENUM(Rebuild)

  // The colour of a whole row, or nullopt for the view's own.
  using RowColour = std::function<std::optional<QColor>(const GridRowValues&)>;

  explicit DataSetModel(QObject* parent = nullptr);
  ~DataSetModel() override;

  // Shows ds (nullptr: nothing) with these columns and reads it when open.
  // REQUIRES: ds outlives the model or is replaced (SetDataSet) before it
  // goes; hidden columns come after every shown one (std::invalid_argument
  // otherwise).
  void SetDataSet(data::DataSet* ds, std::vector<GridColumn> columns);
  data::DataSet* DataSet() const { return ds_; }
  const std::vector<GridColumn>& Columns() const { return columns_; }
  // The first column showing that field (ASCII case ignored), or -1.
  int ColumnOfField(std::string_view fieldName) const;

  void SetRowColour(RowColour colour);

  // Reads the whole snapshot now. Does nothing in edit or insert state.
  void Reload();

  // ---- Rows and records.
  int RowCountShown() const { return snap_.Rows(); }
  int64_t RecNoOfRow(int row) const;    // 0 when row is out of range
  int RowOfRecNo(int64_t recNo) const;  // -1 when no row holds it
  // The row of the dataset's current record; -1 when it has none in the snapshot.
  int CurrentRow() const;
  // Makes the dataset's current record that of row (SetRecNo), without
  // reading the snapshot for it. Nothing moves, and false is returned, when
  // row is out of range, the dataset is not in browse state or its controls
  // are disabled; when the record cannot be reached (the snapshot is out of
  // date) the snapshot is read again and false returned.
  bool MoveToRow(int row);

  // ---- Cells.
  // REQUIRES: 0 <= row < RowCountShown(), 0 <= column < columnCount().
  const data::Value& ValueAt(int row, int column) const { return snap_.cells[Cell(row, column)]; }
  QString DisplayText(int row, int column) const;
  bool IsTicked(int row, int column) const;
  // <0, 0, >0 as row a sorts before, with, after row b in that column
  // (ascending; null first).
  int CompareSortKeys(int a, int b, int column) const;

  // ---- QAbstractTableModel.
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  void SnapshotRebuilt(widgets::DataSetModel::Rebuild what);
  void CurrentRecordChanged();

 private:
  enum class Kind { Text, Number, Other };

  // data::DataSetListener
  void DataSetScrolled(data::DataSet&) override;
  void DataSetChanged(data::DataSet&) override;
  void StateChanged(data::DataSet&) override;
  void LayoutChanged(data::DataSet&) override;

  size_t Cell(int row, int column) const { return static_cast<size_t>(row) * columns_.size() + column; }
  void ResolveFields();
  void ReadAll(bool afterInsert = false);
  bool TryReadCurrentRow();
  void IndexRecNos();
  void NoteFilterSettings();
  bool FilterSettingsUnchanged() const;
  const std::string& TextKey(int row, int column) const;
  QVariant SortKeyVariant(int row, int column) const;

  data::DataSet* ds_ = nullptr;
  std::vector<GridColumn> columns_;
  std::vector<data::Field*> fields_;  // per column, nullptr when the dataset lacks it
  std::vector<Kind> kinds_;           // per column, from the field's type
  Snapshot snap_;
  std::vector<std::pair<int64_t, int>> rowOfRecNo_;          // sorted by RecNo
  mutable std::vector<std::vector<std::string>> textKeys_;  // per column; filled when first compared
  RowColour rowColour_;

  bool ignoring_ = false;   // the model's own walk or move is running
  data::DataSetState lastState_ = data::DataSetState::Inactive;
  data::Bookmark edited_;   // the record of the running Edit
  bool editEnded_ = false;    // a Post/Cancel ended that Edit; its DataSetChanged is next
  bool insertEnded_ = false;  // likewise for an Insert
  bool filteredAtRead_ = false;
  std::string filterAtRead_;
  data::FilterOptions optionsAtRead_;
};

}  // namespace widgets
