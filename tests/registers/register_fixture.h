// Writers of the records the register tests start from: employees with
// every field the picker reads, and stored register headers and rows with
// the values a case needs (amounts may be left empty). Each record goes
// through a dataset of its own into a testsupport::ProgramFolder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/data/date.h"
#include "tests/support/program_folder.h"

namespace test {

struct Person {
  std::string org;
  std::string lastName;
  std::string firstName = {};
  std::string secondName = {};
  std::string ncard = {};
  std::string citizen = "Р";
  bool archived = false;
  data::Date birthday = {};
  std::string cknNum = {};
};

struct StoredHeader {
  std::int32_t id = 0;
  std::string org;
  data::Date date;
  std::int32_t number = 0;
  std::string citizen = "Р";
  std::string comment = {};
  std::string kvd = {};
  std::string exported = {};  // DDATE_EXP
  std::int32_t count = 0;
  double sum = 0;
};

struct StoredRow {
  std::int32_t id = 0;
  std::int32_t pid = 0;
  std::string lastName;
  std::string firstName = {};
  std::string secondName = {};
  std::string ncard = {};
  std::optional<double> summa = {};
  std::optional<double> vzs = {};
};

void AddPerson(const testsupport::ProgramFolder& folder, const Person& person);
// Into the working files "head_temp.dbf" / "database_temp.dbf".
void AddStoredHeader(const testsupport::ProgramFolder& folder, const StoredHeader& header);
void AddStoredRow(const testsupport::ProgramFolder& folder, const StoredRow& row);

}  // namespace test
