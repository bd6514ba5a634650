// The main window's data side: its views of the current organization and
// the data steps of its show sequence, without any window, so that the
// window, the command-line programs and the tests share them.
//
//   component      file                      view
//   PS_DATABASE1   ps_database.dbf           employees of the current organization, not archived
//   PS_DATABASE2   ps_database.dbf           archived employees of every organization
//   VD_HEAD        head_temp.dbf (1)         register headers of the current organization
//   VD_HEAD_TEMP   vd_head.dbf               earlier register headers, read once by the filling
//   (1) "vd_head.dbf" until the show sequence points it at the working file.
//
// The current organization is the current record of the data module's
// PS_OPTIONS. Its number enters the view filters only as a literal made by
// the engine's quoting, so no number can change what a filter selects; a
// number that no literal can hold exactly (one that no quote character can
// enclose, or that partial compare would read as a pattern because it begins
// or ends with "*") is compared by a record check instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/dm_tables.h"
#include "engine/dbf_dataset.h"

namespace core {

// The filter texts of the views for an organization number, or nullopt when
// the number needs the record check (see above).
std::optional<std::string> EmployeeViewFilter(std::string_view org);
std::optional<std::string> JournalViewFilter(std::string_view org);
inline constexpr const char* kArchiveViewFilter = "deleted = '*'";

class MainData {
 public:
  // The window's data side over the data module's tables.
  // REQUIRES: dm is bound to its program folder and outlives this object.
  explicit MainData(DmTables& dm);
  // A window-free data side: its own data module bound to programDir, and
  // the show sequence's data steps already run (OpenViews).
  explicit MainData(const std::string& programDir);
  MainData(const MainData&) = delete;
  MainData& operator=(const MainData&) = delete;
  ~MainData();

  DmTables& Dm() { return dm_; }

  TDbfDataSet PS_DATABASE1;
  TDbfDataSet PS_DATABASE2;
  TDbfDataSet VD_HEAD;
  TDbfDataSet VD_HEAD_TEMP;

  // The data steps of the show sequence, in order: binds the views and
  // PS_OPTIONS to the program folder, points the register components at the
  // working files, takes back a register write that a copy left unfinished
  // when it died (registers/register_store.h), fills them from the earlier
  // files when empty (both under the allocation lock, so that copies starting
  // together fill them once),
  // reopens PS_OPTIONS on its first record and refreshes the organization
  // views. A table error ends the sequence where it happened and propagates;
  // AllocationBusy when another copy holds the lock past kFillingLockWait.
  void OpenViews();

  // CNUMBERORG / CNAMEORG of the current organization; "" when there is none.
  std::string CurrentOrganizationNumber() const;
  std::string CurrentOrganizationName() const;

  // The organization views refresh: the three views below, in this order.
  // Each view's listeners hear of its rebuild once, when it is done.
  void RefreshOrganizationViews();
  // PS_DATABASE1 reopened with the current organization's filter.
  void RefreshEmployeeView();
  // PS_DATABASE2 reopened with the archive filter.
  void RefreshArchiveView();
  // VD_HEAD reopened with the current organization's filter, on the record
  // number it stood on before (or where opening put it when it had none).
  void ApplyJournalFilter();

 private:
  void SetUpComponents();
  void BindViewTables();

  std::unique_ptr<DmTables> owned_;  // set only by the window-free constructor
  DmTables& dm_;
};

}  // namespace core
