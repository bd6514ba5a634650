/*
 * Describes the layout of each DBF table as data: file name, then columns with kind, width and
 * decimals. Small helpers make the columns, Build assembles the list once, and the Find functions
 * search it by name. Column order matters, since EnsureAddedTable turns these columns into a
 * file's fields in the order given here.
 */
#include "core/catalog/table_catalog.h"

namespace tables {
namespace {

using namespace col;

Column Text(const char* name, int width) { return {name, Kind::Text, width, 0}; }
Column SmallInt(const char* name) { return {name, Kind::SmallInt, 4, 0}; }
// Nine digits reach 999,999,999, which still fits a 32-bit integer.
Column Integer(const char* name) { return {name, Kind::Integer, 9, 0}; }
// The width counts the point and both decimals, leaving 12 characters before the point, a minus
// sign included.
Column Float(const char* name) { return {name, Kind::Float, 15, 2}; }
Column Date(const char* name) { return {name, Kind::Date, 8, 0}; }

// Shared by the legacy and the current header table, so a change here alters both layouts.
std::vector<Column> HeaderColumns() {
  return {Integer(kId),        Text(kDdateExp, 19), Date(kDdate),        Integer(kINumber),
          Text(kSelected, 1),  Text(kNumReestr, 10), Text(kComment, 255), Text(kCitizen, 1),
          Integer(kPrsnCount), Float(kSumma)};
}

std::vector<Column> RowColumns() {
  return {Integer(kId),          Integer(kPid),         Text(kNCard, 20), Text(kLastName, 20),
          Text(kFirstName, 20),  Text(kSecondNam, 20),  Float(kSumma)};
}

// Takes the columns by value and appends the extra ones in argument order, so the current tables
// extend the legacy layout at its end: the header grows from 10 columns to 11, the rows from 7 to
// 8.
template <typename... More>
std::vector<Column> Plus(std::vector<Column> columns, More... more) {
  (columns.push_back(more), ...);
  return columns;
}

std::vector<TableSchema> Build() {
  return {
      {files::kOrganizations,
       {Text(kCNameOrg, 128), Text(kCNumberOrg, 4), Text(kCNumDog, 4), SmallInt(kCAddMonth)}},
      {files::kEmployees,
       {Text(kDeleted, 1),      Text(kSelected, 1),    Text(kCknNum, 4),     Text(kLastName, 26),
        Text(kFirstName, 26),   Text(kSecondNam, 26),  Text(kCusMail, 1),    Date(kBirthday),
        Text(kBirPlc, 128),     Text(kCitizen, 1),     SmallInt(kCntrCod),   Text(kDocType, 1),
        Text(kDocSer, 16),      Text(kDocNum, 12),     Text(kDocPodr, 7),    Date(kDocWhen),
        Text(kDocWho, 128),     Text(kEName, 26),      Text(kEFName, 26),    Text(kGnu, 1),
        SmallInt(kReg),         Text(kRegion, 32),     Text(kCity, 32),      Text(kPlaceType, 5),
        Text(kPlace, 32),       Text(kStreetTyp, 16),  Text(kStreet, 32),    Text(kHouse, 16),
        Text(kBody, 16),        Text(kFlat, 16),       Text(kPhone1, 16),    Text(kPhone2, 16),
        Text(kCusFcont, 1),     Date(kSdt),            Text(kNCard, 20),     Date(kFdt),
        Text(kInfo, 132),       Text(kNumReestrLower, 10), Text(kSnils, 11)}},
      {files::kLegacyHeaders, HeaderColumns()},
      {files::kHeaders, Plus(HeaderColumns(), Text(kKvd, 20))},
      {files::kLegacyRows, RowColumns()},
      {files::kRows, Plus(RowColumns(), Float(kVzs))},
      {files::kDictSex, {Integer(kId), Text(kCName, 16), Text(kCValue, 1)}},
      {files::kDictDocType, {Text(kCName, 64), Text(kCValue, 1)}},
      {files::kDictCountry,
       {SmallInt(kICode), Text(kCName, 64), Text(kCA2, 2), Text(kCA3, 3), SmallInt(kResidentLower)}},
      {files::kDictRegion, {SmallInt(kRgnId), Text(kRgnName, 255)}},
      {files::kDictPlaceType, {Text(kCName, 64), Text(kCValue, 5)}},
      {files::kDictStreetType, {Text(kCName, 32), Text(kCValue, 16)}},
      {files::kDictResident, {Integer(kId), Text(kCName, 32), Text(kCValue, 1)}},
      {files::kOrgXmlDetails,
       {Text(kCNumberOrg, 4), Text(kInn, 12), Text(kKpp, 9), Text(kOrgAccount, 20), Text(kContractNumber, 32),
        Date(kContractDate)}},
      {files::kSentFiles,
       {Text(kKind, 4), Integer(kRegId), Text(kCNumberOrg, 4), Text(kGuid, 36), Text(kFileName, 254),
        Text(kSent, 19)}},
      {files::kImports, {Text(kSha256, 64), Text(kFileName, 200), Text(kLoadedAt, 19), Text(kResult, 120)}},
      {files::kCreditStatus,
       {Integer(kRegId), Integer(kRowId), Text(kNCard, 20), SmallInt(kResult), Text(kBankText, 200),
        Text(kReadAt, 19)}},
  };
}

}  // namespace

// SmallInt, Integer and Float all become N; in the file only width and decimals tell them apart,
// as 4.0, 9.0 and 15.2.
char Column::DbfType() const {
  switch (kind) {
    case Kind::Text: return 'C';
    case Kind::Date: return 'D';
    default: return 'N';
  }
}

// Built on the first call and unchanged afterwards, so the pointers that FindTable and FindColumn
// return stay valid until the program's statics are destroyed.
const std::vector<TableSchema>& AllTables() {
  static const std::vector<TableSchema> all = Build();
  return all;
}

// The name must match exactly, letter case included; an unknown file gives nullptr.
const TableSchema* FindTable(std::string_view file) {
  for (const TableSchema& t : AllTables())
    if (t.file == file) return &t;
  return nullptr;
}

// Returns nullptr for an unknown table as well as for an unknown column, so a caller that must
// tell them apart has to ask FindTable first.
const Column* FindColumn(std::string_view file, std::string_view name) {
  const TableSchema* table = FindTable(file);
  if (!table) return nullptr;
  for (const Column& c : table->columns)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace tables
