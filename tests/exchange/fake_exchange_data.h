// An in-memory data side for the exchange services: an organization table
// and an employee table whose view holds the current organization's
// employees that are not archived, as the main window's view does.
#pragma once

#include <map>
#include <string>

#include "exchange/exchange_data.h"
#include "framework/data/mem_table.h"

namespace exchange::test {

class FakeExchangeData : public ExchangeData {
 public:
  FakeExchangeData();
  ~FakeExchangeData() override;

  data::DataSet& Organizations() override { return orgs_; }
  data::DataSet& Employees() override { return employees_; }
  void CurrentOrganizationChanged() override;
  void RefreshEmployeeViews() override { ++refreshes_; }
  // In memory, no other process can reach the tables.
  std::unique_ptr<core::AllocationLock> LockForImport() override { return nullptr; }

  void AddOrganization(const std::string& number, const std::string& name);
  // Appends an employee: column → value text (dates dd.mm.yyyy, numbers in
  // decimal); num_reestr defaults to the current organization.
  void AddEmployee(std::map<std::string, std::string> values);
  // Every employee of the table (archived and other organizations too).
  int EmployeeCount();
  int refreshes() const { return refreshes_; }

 private:
  data::MemTable orgs_;
  data::MemTable employees_;
  std::string current_;
  bool all_ = false;  // the view shows every employee (for counting)
  int refreshes_ = 0;
};

}  // namespace exchange::test
