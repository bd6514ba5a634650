// The list of dismissed employees for the bank (XML only,
// СписокУволенныхСотрудников): the marked employees of the archive who
// belong to the organization and have an account, with one date of
// dismissal for the whole list.
#pragma once

#include <filesystem>
#include <optional>

#include "exchange/bank_lists.h"
#include "exchange/exchange_context.h"

namespace exchange {

// Said when the archive holds no such employee (nothing is written).
inline constexpr const char* kNoDismissed =
    "В архиве нет отмеченных сотрудников этой организации с номером счёта: список уволенных не выгружен.";

// The marked (SELECTED "*") employees of `archive` whose num_reestr is the
// organization's number and whose account is not empty, in the view's
// order. The view ends on the record it stood on.
DismissalList StageDismissalList(data::DataSet& archive, const Organization& org, data::Date dismissed);

// Writes the list into TO_BANK (xml_export.h) and logs the count; the file,
// or nullopt after saying kNoDismissed. Throws ExchangeError when the
// details are missing, the number is refused or the file cannot be written.
std::optional<std::filesystem::path> ExportDismissalList(data::DataSet& archive, const Organization& org,
                                                         data::Date dismissed, const ExchangeContext& ctx);

}  // namespace exchange
