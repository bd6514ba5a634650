// A register's header, one record of the header table ("head_temp.dbf"), as
// values: what the check, the crediting file and its confirmation read of it.
// (The editor hands its header over as HeaderInput, register_store.h.)
#pragma once

#include <cstdint>
#include <string>

#include "framework/data/dataset.h"
#include "framework/data/date.h"

namespace registers {

struct RegisterHeader {
  std::int32_t id = 0;      // ID
  std::int32_t number = 0;  // INUMBER
  data::Date date{};        // DDATE
  std::string org{};        // NUM_REESTR
  std::string citizen{};    // CITIZEN: "Р" resident, "Н" non-resident
  std::string kvd{};        // KVD
  std::int32_t count = 0;   // PRSN_COUNT
  double sum = 0;           // SUMMA
  std::string comment{};    // COMMENT, the purpose of payment
  std::string exported{};   // DDATE_EXP, the stamp of the last export ("" before the first)
};

// The header values of header's current record.
RegisterHeader ReadRegisterHeader(const data::DataSet& header);

}  // namespace registers
