/*
 * Builds a printout from the stored tables instead of an open editor. StoredPrintout takes the id,
 * date and citizen code from header's current record, has ResidenceName translate the code, and
 * loads and sorts the rows before MakePrintout joins it all. A code the dictionary lacks gives an
 * empty name, and so a printed number with "н".
 */
#include "registers/print/stored_printout.h"

#include "core/catalog/table_catalog.h"
#include "engine/dbf_dataset.h"
#include "registers/register_rows.h"

namespace registers {

namespace col = tables::col;

std::string ResidenceName(const std::string& programDir, std::string_view code) {
  TDbfDataSet dictionary;
  core::ApplyTableSettings(dictionary);
  dictionary.SetReadOnly(true);
  dictionary.SetDatabaseName(programDir);
  dictionary.SetTableName(tables::files::kDictResident);
  dictionary.Open();
  std::string name;
  if (!dictionary.IsEmpty())
    for (dictionary.First(); !dictionary.Eof(); dictionary.Next())
      if (dictionary.FieldByName(col::kCValue).AsString() == code) {
        name = dictionary.FieldByName(col::kCName).AsString();
        break;
      }
  dictionary.Close();
  return name;
}

RegisterPrintout StoredPrintout(core::DmTables& dm, data::DataSet& header, std::string_view orgNumber,
                                std::string_view orgName) {
  const std::int32_t id = header.FieldByName(col::kId).AsInteger();
  const std::string residence = ResidenceName(dm.ProgramDir(), header.FieldByName(col::kCitizen).AsString());
  return MakePrintout(orgNumber, orgName, residence, header.FieldByName(col::kDdate).AsDate(),
                      InOpeningGridOrder(LoadRegisterRows(dm, id)));
}

}  // namespace registers
