/*
 * Computes each register's state text through two handlers that share one map of results.
 * BeforeOpen fills the map before any record is calculated, and OnCalcFields then only looks up
 * the current record's ID in it, without reading the status table again.
 */
#include "registers/journal_state.h"

#include <map>
#include <memory>

#include "core/catalog/table_catalog.h"
#include "framework/data/trim.h"
#include "registers/credit_status.h"

namespace registers {

namespace col = tables::col;

void AddJournalState(TDbfDataSet& view, const std::string& programDir) {
  using Results = std::map<std::int32_t, std::vector<RowStatus>>;
  // Both handlers outlive this function, so they own the map jointly.
  auto results = std::make_shared<Results>();
  view.AddCalcField(kStateField, data::FieldType::String, 20);
  view.BeforeOpen = [results, programDir](data::DataSet&) { *results = CreditStatusTable(programDir).All(); };
  view.OnCalcFields = [results](data::DataSet& t) {
    // An export stamp of blanks alone counts as not exported.
    const bool exported = !data::Trim(t.FieldByName(col::kDdateExp).AsString()).empty();
    auto found = results->find(t.FieldByName(col::kId).AsInteger());
    const RegisterState state = StateOf(exported, found == results->end() ? std::vector<RowStatus>{} : found->second);
    t.FieldByName(kStateField).SetAsString(RegisterStateText(state));
  };
}

}  // namespace registers
