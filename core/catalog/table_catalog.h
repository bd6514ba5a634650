// The catalogue of the program folder's table files: each file with the
// columns the application relies on, their kinds and their DBF widths, and
// the file and column names as named constants. The table generator, the
// data module, the services and the windows all take their names from here,
// so that a mistyped name does not compile.
//
// Kinds and the DBF columns that yield them:
//   Text n        C, width n
//   SmallInt      N, width 4, no decimals      (16-bit)
//   Integer       N, width 9, no decimals      (32-bit)
//   Float         N, width 15, two decimals    (amounts)
//   Date          D, width 8
// The generator writes exactly these columns, in this order; tests check the
// written files against the same list. Plain C++, no dependencies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tables {

// ---- Table files.
namespace files {
inline constexpr const char* kOrganizations = "ps_options.dbf";
inline constexpr const char* kEmployees = "ps_database.dbf";
inline constexpr const char* kHeaders = "head_temp.dbf";       // working register headers
inline constexpr const char* kRows = "database_temp.dbf";      // working register rows
inline constexpr const char* kLegacyHeaders = "vd_head.dbf";   // earlier headers, read once
inline constexpr const char* kLegacyRows = "vd_database.dbf";  // earlier rows, read once
inline constexpr const char* kDictSex = "dict_sex.dbf";
inline constexpr const char* kDictDocType = "dict_typedoc.dbf";
inline constexpr const char* kDictCountry = "dict_country.dbf";
inline constexpr const char* kDictRegion = "dict_region.dbf";
inline constexpr const char* kDictPlaceType = "dict_typeplace.dbf";
inline constexpr const char* kDictStreetType = "dict_typestreet.dbf";
inline constexpr const char* kDictResident = "dict_resident.dbf";
// An organization's details for the XML exchange, one record per
// organization number (CNUMBERORG); ps_options.dbf keeps its layout.
inline constexpr const char* kOrgXmlDetails = "ps_options_xml.dbf";
// One record per XML file written into TO_BANK: its kind (KIND "open",
// "pay" or "fire"), the register it holds (REG_ID, the register header's ID;
// 0 for card-opening and dismissal lists), the organization, its
// ИдПервичногоДокумента (GUID, 36 characters without braces), the file's name
// in TO_BANK (FILE_NAME, UTF-8 stored in 1251) and when it was written (SENT,
// the export stamp's form "dd.mm.yyyy H:mm:ss"). Appended after the file is
// in place; never changed afterwards.
inline constexpr const char* kSentFiles = "ps_sent.dbf";
// Every file imported, by its SHA-256; the bank's result of each register
// row sent. Both made at start when missing, as the two above.
inline constexpr const char* kImports = "ps_imports.dbf";       // every file imported, by its SHA-256
inline constexpr const char* kCreditStatus = "vd_status.dbf";   // the bank's result of each register row
}  // namespace files

// ---- Column names, as stored in the descriptors. A name shared by several
// tables is one constant.
namespace col {
// Organizations.
inline constexpr const char* kCNameOrg = "CNAMEORG";
inline constexpr const char* kCNumberOrg = "CNUMBERORG";
inline constexpr const char* kCNumDog = "CNUMDOG";
inline constexpr const char* kCAddMonth = "CADDMONTH";
// Employees.
inline constexpr const char* kDeleted = "DELETED";    // "*": in the archive
inline constexpr const char* kSelected = "SELECTED";  // "*": marked (also a register header column)
inline constexpr const char* kCknNum = "CKN_NUM";     // card type
inline constexpr const char* kLastName = "LAST_NAME";
inline constexpr const char* kFirstName = "FIRST_NAME";
inline constexpr const char* kSecondNam = "SECOND_NAM";
inline constexpr const char* kCusMail = "CUS_MAIL";
inline constexpr const char* kBirthday = "BIRTHDAY";
inline constexpr const char* kBirPlc = "BIRPLC";
inline constexpr const char* kCitizen = "CITIZEN";    // "Р" / "Н" (also a register header column)
inline constexpr const char* kCntrCod = "CNTR_COD";
inline constexpr const char* kDocType = "DOC_TYPE";
inline constexpr const char* kDocSer = "DOC_SER";
inline constexpr const char* kDocNum = "DOC_NUM";
inline constexpr const char* kDocPodr = "DOC_PODR";
inline constexpr const char* kDocWhen = "DOC_WHEN";
inline constexpr const char* kDocWho = "DOC_WHO";
inline constexpr const char* kEName = "ENAME";
inline constexpr const char* kEFName = "EFNAME";
inline constexpr const char* kGnu = "GNU";
inline constexpr const char* kReg = "REG";
inline constexpr const char* kRegion = "REGION";
inline constexpr const char* kCity = "CITY";
inline constexpr const char* kPlaceType = "PLACE_TYPE";
inline constexpr const char* kPlace = "PLACE";
inline constexpr const char* kStreetTyp = "STREET_TYP";
inline constexpr const char* kStreet = "STREET";
inline constexpr const char* kHouse = "HOUSE";
inline constexpr const char* kBody = "BODY";
inline constexpr const char* kFlat = "FLAT";
inline constexpr const char* kPhone1 = "PHONE1";
inline constexpr const char* kPhone2 = "PHONE2";
inline constexpr const char* kCusFcont = "CUS_FCONT";
inline constexpr const char* kSdt = "SDT";
inline constexpr const char* kNCard = "NCARD";        // account number (also a register row column)
inline constexpr const char* kFdt = "FDT";
inline constexpr const char* kInfo = "INFO";
inline constexpr const char* kNumReestrLower = "num_reestr";  // the employee's organization number
inline constexpr const char* kSnils = "SNILS";
// Register headers.
inline constexpr const char* kId = "ID";              // also rows and some dictionaries
inline constexpr const char* kDdateExp = "DDATE_EXP";
inline constexpr const char* kDdate = "DDATE";
inline constexpr const char* kINumber = "INUMBER";
inline constexpr const char* kNumReestr = "NUM_REESTR";  // the header's organization number
inline constexpr const char* kComment = "COMMENT";
inline constexpr const char* kPrsnCount = "PRSN_COUNT";
inline constexpr const char* kSumma = "SUMMA";           // also a row column
inline constexpr const char* kKvd = "KVD";
// Register rows.
inline constexpr const char* kPid = "PID";
inline constexpr const char* kVzs = "VZS";
// Dictionaries.
inline constexpr const char* kCName = "CNAME";
inline constexpr const char* kCValue = "CVALUE";
inline constexpr const char* kICode = "ICODE";
inline constexpr const char* kCA2 = "CA2";
inline constexpr const char* kCA3 = "CA3";
inline constexpr const char* kResidentLower = "resident";
inline constexpr const char* kRgnId = "RGN_ID";
inline constexpr const char* kRgnName = "RGN_NAME";
// The organization's XML details (ps_options_xml.dbf).
inline constexpr const char* kInn = "INN";          // 10 or 12 digits
inline constexpr const char* kKpp = "KPP";          // 9 digits or empty
inline constexpr const char* kOrgAccount = "RS";    // settlement account, 20 digits
inline constexpr const char* kContractNumber = "DOG_NUM";
inline constexpr const char* kContractDate = "DOG_DATE";
// Files sent (ps_sent.dbf).
inline constexpr const char* kKind = "KIND";
inline constexpr const char* kRegId = "REG_ID";
inline constexpr const char* kGuid = "GUID";
inline constexpr const char* kFileName = "FILE_NAME";
inline constexpr const char* kSent = "SENT";
// Imported files (ps_imports.dbf): also FILE_NAME, the name without its folder.
inline constexpr const char* kSha256 = "SHA256";        // 64 lower-case hex digits
inline constexpr const char* kLoadedAt = "LOADED_AT";   // "dd.mm.yyyy hh:mm:ss"
inline constexpr const char* kResult = "RESULT";        // also vd_status.dbf: there a result code
// Crediting results (vd_status.dbf): also REG_ID, the register header's ID.
inline constexpr const char* kRowId = "ROW_ID";         // the register row's ID; 0 when no row matched
inline constexpr const char* kBankText = "BANK_TEXT";   // the bank's own words
inline constexpr const char* kReadAt = "READ_AT";       // "dd.mm.yyyy hh:mm:ss"
}  // namespace col

// The employee key, always in this order (Locate field list).
inline constexpr const char* kEmployeeKey = "FIRST_NAME;SECOND_NAM;LAST_NAME;BIRTHDAY";

enum class Kind { Text, SmallInt, Integer, Float, Date };

struct Column {
  std::string name;  // as stored in the descriptor (num_reestr and resident keep lower case)
  Kind kind;
  int width;         // DBF width; for Text the text's length
  int decimals;      // Float only

  char DbfType() const;  // 'C', 'N' or 'D'
};

struct TableSchema {
  std::string file;  // e.g. "ps_database.dbf"
  std::vector<Column> columns;
};

// Every table file of the program folder, registers and dictionaries.
const std::vector<TableSchema>& AllTables();

// The schema of a file name, or nullptr.
const TableSchema* FindTable(std::string_view file);

// The column `name` of the table `file`, or nullptr.
const Column* FindColumn(std::string_view file, std::string_view name);

}  // namespace tables
