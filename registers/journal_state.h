// The journal's "Состояние" of each register as a calculated field of the
// journal view: "" before export, "Отправлен" once exported, then what the
// bank's confirmation said (credit_status.h). The stored results are read
// again each time the view opens (every refresh of the journal reopens it).
#pragma once

#include <string>

#include "engine/dbf_dataset.h"

namespace registers {

inline constexpr const char* kStateField = "STATE_CALC";

// Declares the field on view and fills it for every record that becomes
// current. REQUIRES: view is closed; its BeforeOpen and OnCalcFields are
// free; programDir is the program folder.
void AddJournalState(TDbfDataSet& view, const std::string& programDir);

}  // namespace registers
