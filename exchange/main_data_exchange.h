// The exchange services' data side on the main window's data (MainData).
#pragma once

#include "core/catalog/table_catalog.h"
#include "core/main_data.h"
#include "exchange/exchange_data.h"

namespace exchange {

class MainDataExchange : public ExchangeData {
 public:
  // lockWait: how long LockForImport waits for the allocation lock.
  // REQUIRES: main outlives this object and has opened its views.
  explicit MainDataExchange(core::MainData& main, std::chrono::milliseconds lockWait = kImportLockWait)
      : main_(main), lockWait_(lockWait) {}

  data::DataSet& Organizations() override { return main_.Dm().PS_OPTIONS; }
  data::DataSet& Employees() override { return main_.PS_DATABASE1; }
  void CurrentOrganizationChanged() override { main_.RefreshOrganizationViews(); }
  void RefreshEmployeeViews() override {
    main_.RefreshEmployeeView();
    main_.RefreshArchiveView();
  }
  std::unique_ptr<core::AllocationLock> LockForImport() override {
    auto lock = std::make_unique<core::AllocationLock>(main_.Dm().FilePath(tables::files::kHeaders),
                                                       lockWait_, kImportBusyMessage);
    main_.Dm().PS_OPTIONS.Close();
    main_.Dm().PS_OPTIONS.Open();
    return lock;
  }

 private:
  core::MainData& main_;
  std::chrono::milliseconds lockWait_;
};

}  // namespace exchange
