// Change notifications of a dataset, for data-aware controls.
//
// A listener is registered with DataSet::AddListener and must be removed
// (RemoveListener) before it is destroyed; the dataset does not own it.
// While controls are disabled (DisableControls) nothing is sent; the
// outermost EnableControls then sends one LayoutChanged (when the layout
// changed meanwhile) or one DataSetChanged (when anything else happened),
// preceded by StateChanged when the state differs from the one at disabling.
#pragma once

namespace data {

class DataSet;
class Field;

class DataSetListener {
 public:
  virtual ~DataSetListener() = default;
  // A field of the current record was written (field), or the whole record
  // buffer changed in place (nullptr, e.g. Edit re-read it).
  virtual void RecordChanged(DataSet&, const Field* /*field*/) {}
  // The current record moved by Next/Prior/MoveBy.
  virtual void DataSetScrolled(DataSet&) {}
  // Records or position changed in a way that needs a full re-read: First,
  // Last, Locate, SetRecNo, GotoBookmark, Post, Cancel, Delete, Refresh, filter.
  virtual void DataSetChanged(DataSet&) {}
  // Browse/edit/insert/inactive state changed.
  virtual void StateChanged(DataSet&) {}
  // Open, Close or the field list changed.
  virtual void LayoutChanged(DataSet&) {}
};

}  // namespace data
