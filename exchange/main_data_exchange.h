// The exchange services' data side on the main window's data (MainData).
#pragma once

#include "core/main_data.h"
#include "exchange/exchange_data.h"

namespace exchange {

class MainDataExchange : public ExchangeData {
 public:
  // REQUIRES: main outlives this object and has opened its views.
  explicit MainDataExchange(core::MainData& main) : main_(main) {}

  data::DataSet& Organizations() override { return main_.Dm().PS_OPTIONS; }
  data::DataSet& Employees() override { return main_.PS_DATABASE1; }
  void CurrentOrganizationChanged() override { main_.RefreshOrganizationViews(); }
  void RefreshEmployeeViews() override {
    main_.RefreshEmployeeView();
    main_.RefreshArchiveView();
  }

 private:
  core::MainData& main_;
};

}  // namespace exchange
