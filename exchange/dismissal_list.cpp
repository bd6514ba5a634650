/*
 * Collects the marked employees of one organization from the archive and writes them as an XML
 * list with a single dismissal date. The export first demands the details the XML needs, then
 * stages the rows in memory, and writes only when at least one row was found. An empty selection
 * therefore ends with a message and no file.
 */
#include "exchange/dismissal_list.h"

#include "core/catalog/table_catalog.h"
#include "core/dm_tables.h"
#include "exchange/xml_export.h"

namespace exchange {

namespace col = tables::col;

DismissalList StageDismissalList(data::DataSet& archive, const Organization& org, data::Date dismissed) {
  DismissalList list{org, dismissed, {}};
  // Created before the first move, so that its destructor puts the archive back on its record on
  // each way out, exceptions included.
  ViewWalk walk(archive);
  if (archive.IsEmpty()) return list;
  const data::Field& selected = archive.FieldByName(col::kSelected);
  const data::Field& number = archive.FieldByName(col::kNumReestrLower);
  const data::Field& account = archive.FieldByName(col::kNCard);
  for (archive.First(); !archive.Eof(); archive.Next()) {
    if (selected.AsString() != "*") continue;
    // Both numbers pass through core::OrganizationKey, so they are compared as keys and not as raw
    // text; treating only one side would break the match.
    if (core::OrganizationKey(number.AsString()) != core::OrganizationKey(org.number)) continue;
    const std::string acc(Trim(account.AsString()));
    if (acc.empty()) continue;
    list.rows.push_back({archive.FieldByName(col::kLastName).AsString(),
                         archive.FieldByName(col::kFirstName).AsString(),
                         archive.FieldByName(col::kSecondNam).AsString(), acc});
  }
  return list;
}

std::optional<std::filesystem::path> ExportDismissalList(data::DataSet& archive, const Organization& org,
                                                         data::Date dismissed, const ExchangeContext& ctx) {
  RequireXmlDetails(org, ctx);
  const DismissalList list = StageDismissalList(archive, org, dismissed);
  if (list.rows.empty()) {
    ctx.messages.Info(kNoDismissed);
    return std::nullopt;
  }
  std::filesystem::path file = WriteXmlList(
      kXmlDismissal, org, 0,
      [&](const xml::DocumentHeader& head) { return xml::DismissalListXml(list, head, ctx.xmlEncoding); }, ctx);
  ctx.info.AddInfoLine("Выгружено: " + std::to_string(list.rows.size()));
  return file;
}

}  // namespace exchange
