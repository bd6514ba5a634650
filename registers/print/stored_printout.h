// The printout of a register as it is stored: what the editor would print
// right after opening it — its rows in the grid's opening order, its date,
// and the residence as the editor's choice would show it (the residence
// dictionary's name of the header's CITIZEN code).
#pragma once

#include <string>
#include <string_view>

#include "core/dm_tables.h"
#include "framework/data/dataset.h"
#include "registers/print/register_printout.h"

namespace registers {

// CNAME of the entry of the residence dictionary of programDir whose CVALUE
// is code exactly; "" when there is none.
std::string ResidenceName(const std::string& programDir, std::string_view code);

// The printout of header's current register under the organization
// orgNumber / orgName.
// REQUIRES: dm points at the working register files.
RegisterPrintout StoredPrintout(core::DmTables& dm, data::DataSet& header, std::string_view orgNumber,
                                std::string_view orgName);

}  // namespace registers
