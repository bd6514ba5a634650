// A data-aware lookup list: a fixed drop-down list (no typing, no header)
// of one shown field of every visible record of a dataset, in table order,
// each entry carrying the record's key field and bookmark.
//
// Two modes:
// - FollowsDataSet: the box shows the dataset's current record; choosing an
//   entry makes that entry's record the current one (by bookmark, so two
//   records with the same shown text are told apart).
// - ValueOnly: the box holds a key value of its own and never moves the
//   dataset; an unknown or null key shows no entry.
//
// The value of the box is the entry it shows (its record and key);
// ValueChanged() is emitted once for every change of it, whether the user
// chose, the code set it, or the dataset moved, changed or closed. A change
// of the shown text alone (a record renamed) does not count. In
// FollowsDataSet mode the dataset already stands on the chosen record when
// ValueChanged() arrives.
//
// The list is rebuilt on the dataset's notifications: open, close, posts,
// deletes, filters and every other full change. Rebuilding walks the dataset
// from its first record with controls disabled, so its scroll events fire;
// afterwards the dataset stands on the record it stood on, with its end flags
// as they were. While the dataset is in edit or insert state nothing is
// walked (that would post or cancel the pending change): the list is
// rebuilt when the dataset is back in browse state. Nothing arrives while
// the dataset's controls are disabled; their enabling sends one change. The
// end of a rebuild's walk enables the controls again, so the dataset's other
// listeners see one full change for it.
// Meant for short lists (dictionaries, organizations): every rebuild reads
// all records.
//
// Keyboard (the combo box's own): Up/Down/Home/End/PageUp/PageDown move the
// value, F4 and Alt+Down open the list, letters jump to a matching entry.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "framework/data/dataset.h"
#include "framework/data/listener.h"
#include "framework/data/value.h"

namespace widgets {

class LookupBox : public QComboBox, private data::DataSetListener {
  Q_OBJECT

 public:
  enum class Mode { FollowsDataSet, ValueOnly };

  explicit LookupBox(QWidget* parent = nullptr);
  ~LookupBox() override;

  // Shows listField of dataset's records, keyed by keyField; a null dataset
  // unbinds the box (empty). The fields are looked up whenever the dataset
  // is open; a missing one raises "Field '%s' not found".
  // REQUIRES: a bound dataset outlives the box or is unbound first.
  void SetDataSet(data::DataSet* dataset, std::string listField, std::string keyField,
                  Mode mode = Mode::FollowsDataSet);
  data::DataSet* BoundDataSet() const { return dataset_; }
  Mode GetMode() const { return mode_; }

  // The key field's value of the shown entry; null when none is shown.
  data::Value KeyValue() const;
  // Shows the first entry whose key equals key (texts compared with trailing
  // blanks ignored, other types after conversion to the key field's type);
  // an unknown or null key shows no entry. In FollowsDataSet mode the
  // dataset moves to the entry's record (and stays where it is when none).
  void SetKeyValue(const data::Value& key);

  // Shows the first entry whose shown text is name (trailing blanks
  // ignored), moving the dataset to it in FollowsDataSet mode; an empty or
  // unknown name shows no entry and leaves the dataset where it is.
  // Returns whether an entry was found.
  bool SetText(const QString& name);
  // The shown entry's text; empty when none is shown.
  QString CurrentText() const { return currentText(); }

  // The bookmark of the shown entry's record; empty when none is shown.
  data::Bookmark CurrentBookmark() const;

 signals:
  void ValueChanged();

 private:
  struct Entry {
    QString text;
    data::Value key;
    data::Bookmark bookmark;
  };
  struct Identity {
    data::Bookmark bookmark;
    data::Value key;
    bool operator==(const Identity&) const = default;
  };

  // DataSetListener.
  // StateChanged is not followed: it arrives in the middle of Post and
  // Delete, before the dataset has settled; the full change follows it.
  void RecordChanged(data::DataSet&, const data::Field*) override { ListChanged(); }
  void DataSetScrolled(data::DataSet&) override;
  void DataSetChanged(data::DataSet&) override { ListChanged(); }
  void LayoutChanged(data::DataSet&) override { ListChanged(); }

  bool Editing() const;  // the dataset is in edit or insert state
  // Rebuilds, except while the box itself reads or moves the dataset or the
  // dataset is editing (Post or Cancel then sends a full change).
  void ListChanged();
  void Rebuild();
  std::vector<Entry> ReadEntries();
  // The entry of the dataset's current record; -1 when it has none listed.
  int IndexOfCurrentRecord();
  int IndexOfKey(const data::Value& key) const;
  // Shows entry index (-1: none) without treating it as a user's choice.
  void Show(int index);
  // Follows the dataset: shows its current record, rebuilding once when
  // that record is not listed.
  void FollowCurrentRecord();
  // Shows index and, in FollowsDataSet mode, moves the dataset there.
  void Choose(int index);
  void UserChose(int index);
  void EmitIfChanged();
  Identity CurrentIdentity() const;

  data::DataSet* dataset_ = nullptr;
  std::string listField_;
  std::string keyField_;
  Mode mode_ = Mode::FollowsDataSet;
  std::vector<Entry> entries_;  // one per combo item, same order
  Identity reported_;           // the value ValueChanged last reported
  bool walking_ = false;        // Rebuild is reading the dataset
  bool moving_ = false;         // Choose is moving the dataset
  bool showing_ = false;        // Show is setting the combo's index
};

}  // namespace widgets
