// A fresh program folder for tests: a first installation (every table file,
// written by the table generator, and the empty exchange folders TO_BANK and
// FROM_BANK) in a new temporary folder that is removed again with the
// object; and small writers of the records the tests start from, each
// through a dataset of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/data/date.h"
#include "tests/support/temp_folder.h"

class TDbfDataSet;

namespace testsupport {

struct Header {
  std::int32_t id = 0;
  std::string org;
  data::Date date;
  std::int32_t number = 0;
  std::string comment = {};
};

struct Row {
  std::int32_t id = 0;
  std::int32_t pid = 0;
  std::string lastName = "ИВАНОВ";
  double summa = 100;
};

struct Employee {
  std::string org;
  std::string lastName;
  bool archived = false;
  bool marked = false;
  std::string firstName = {};
  std::string account = {};
};

class ProgramFolder : public TempFolder {
 public:
  ProgramFolder();

  // Opens file of the folder (the program's table settings), appends one
  // record that fill writes, posts it and closes the table.
  void Append(const std::string& file, const std::function<void(TDbfDataSet&)>& fill) const;

  void AddOrganization(const std::string& number, const std::string& name) const;
  void AddEmployee(const Employee& employee) const;
  // Into "head_temp.dbf" (working, with KVD "1") or "vd_head.dbf".
  void AddHeader(const std::string& file, const Header& header) const;
  // Into "database_temp.dbf" (working, with VZS 5) or "vd_database.dbf".
  void AddRow(const std::string& file, const Row& row) const;
  // Marks every record of a table deleted.
  void DeleteAll(const std::string& file) const;
};

// The date of year, month, day. REQUIRES: a real day.
data::Date Day(int year, int month, int day);

}  // namespace testsupport
