// The data side the exchange services work on: the organization table (its
// current record is the current organization), the employee view of the
// current organization, and the refreshes the main window runs when the
// current organization or its employees change. The main window's data side
// and the command line each supply one.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/allocation_lock.h"
#include "framework/data/dataset.h"

namespace exchange {

// An import waits this long for the allocation lock: another copy's import
// holds it for the whole of its run.
inline constexpr std::chrono::milliseconds kImportLockWait{60000};
inline constexpr const char* kImportBusyMessage =
    "Не удалось выполнить импорт: таблицы сейчас записывает другая копия программы. "
    "Повторите импорт через несколько секунд.";

struct Organization {
  std::string number;  // CNUMBERORG
  std::string name;    // CNAMEORG
};

class ExchangeData {
 public:
  virtual ~ExchangeData() = default;

  // PS_OPTIONS, open; its current record is the current organization.
  virtual data::DataSet& Organizations() = 0;

  // PS_DATABASE1: the current organization's employees that are not in the
  // archive, in table record order.
  virtual data::DataSet& Employees() = 0;

  // The current record of Organizations() has become the current
  // organization: refilter the views that depend on it.
  virtual void CurrentOrganizationChanged() = 0;

  // Employees were added or changed: rebuild the employee and archive views.
  virtual void RefreshEmployeeViews() = 0;

  // For a step that looks organizations and employees up and then appends
  // what it did not find: takes the program's allocation lock
  // (core/allocation_lock.h), waiting at most kImportLockWait, and once it
  // is held re-reads Organizations() from its file, so that what other
  // copies wrote before is seen (its current record is then undefined). The
  // lock is held for as long as the returned object lives; nullptr for a
  // data side no other process can reach. Throws core::AllocationBusy
  // (kImportBusyMessage) when the lock stays held, the engine's error when
  // its file cannot be opened; nothing is changed then.
  virtual std::unique_ptr<core::AllocationLock> LockForImport() = 0;
};

// The current record of Organizations(). REQUIRES: the table is open.
Organization CurrentOrganization(ExchangeData& data);

// Moves Organizations() onto the first organization whose number is exactly
// `number`; false (position unchanged) when there is none.
bool FindOrganization(data::DataSet& organizations, const std::string& number);

// Turns a dataset's controls off for as long as it lives.
class ControlsOff {
 public:
  explicit ControlsOff(data::DataSet& view) : view_(view) { view_.DisableControls(); }
  ~ControlsOff() { view_.EnableControls(); }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

 private:
  data::DataSet& view_;
};

// Turns controls of a dataset off for a walk over it and, when it ends,
// brings the dataset back to the record it stood on (unless told to stay).
class ViewWalk {
 public:
  explicit ViewWalk(data::DataSet& view);
  ~ViewWalk();
  ViewWalk(const ViewWalk&) = delete;
  ViewWalk& operator=(const ViewWalk&) = delete;

  // The walk ends on the record the dataset stands on now.
  void Stay() { mark_.clear(); }

 private:
  data::DataSet& view_;
  data::Bookmark mark_;
  ControlsOff off_;
};

}  // namespace exchange
