// Line layout of the text files exchanged with the bank.
//
// Card-opening register (the exchange layout, also read back by the import):
//   line 1  "CUS0001TL"
//   line 2  "Номер реестра;" + organization number
//   line 3  "Название предприятия;" + organization name
//   line 4  47 hyphen-minus characters
//   then one line per employee: the 30 fields of kCardFields, each followed
//   by "^" (so a line holds exactly 30 carets and ends with one).
// Crediting register:
//   line 1  "IRBAL01"
//   line 2  "Номер реестра;" + number (+ "н" for a non-resident register)
//   line 3  "Название организации;" + name
//   line 4  "Назначение платежа;" (+ "{VO70060}" non-resident) + purpose + "/КВД" + code
//   line 5  "Итоговая сумма;" + total as "#.00"
//   line 6  47 hyphen-minus characters
//   then per row: account^last^first^patronymic^amount^ВЗС amount^
// Every line ends with CR LF. The functions here work on UTF-8 text; the
// writer turns it into code page 1251 bytes.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "framework/data/trim.h"

namespace exchange {

inline constexpr std::string_view kCardTag = "CUS0001TL";
inline constexpr std::string_view kCreditTag = "IRBAL01";
inline constexpr std::string_view kNumberPrefix = "Номер реестра;";
inline constexpr std::string_view kCardNamePrefix = "Название предприятия;";
inline constexpr std::string_view kCreditNamePrefix = "Название организации;";
inline constexpr std::string_view kSeparatorLine =
    "-----------------------------------------------";
inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr char kFieldEnd = '^';

// How a column of the employee table appears in an exchange line.
enum class FieldForm { Text, Number, Date };

struct CardField {
  const char* column;  // column of ps_database.dbf
  FieldForm form;
  int width;           // characters of a text (a date as dd/mm/yyyy); 0 for a number
};

inline constexpr int kCardFieldCount = 30;
// The 30 fields of an employee line, in the order of the line.
inline constexpr std::array<CardField, kCardFieldCount> kCardFields = {{
    {tables::col::kCknNum, FieldForm::Text, 4},
    {tables::col::kLastName, FieldForm::Text, 26},
    {tables::col::kFirstName, FieldForm::Text, 26},
    {tables::col::kSecondNam, FieldForm::Text, 26},
    {tables::col::kCusMail, FieldForm::Text, 1},
    {tables::col::kBirthday, FieldForm::Date, 10},
    {tables::col::kBirPlc, FieldForm::Text, 128},
    {tables::col::kCitizen, FieldForm::Text, 1},
    {tables::col::kCntrCod, FieldForm::Number, 0},
    {tables::col::kDocType, FieldForm::Text, 1},
    {tables::col::kDocSer, FieldForm::Text, 16},
    {tables::col::kDocNum, FieldForm::Text, 12},
    {tables::col::kDocWhen, FieldForm::Date, 10},
    {tables::col::kDocWho, FieldForm::Text, 128},
    {tables::col::kEName, FieldForm::Text, 26},
    {tables::col::kEFName, FieldForm::Text, 26},
    {tables::col::kReg, FieldForm::Number, 0},
    {tables::col::kRegion, FieldForm::Text, 32},
    {tables::col::kCity, FieldForm::Text, 32},
    {tables::col::kPlaceType, FieldForm::Text, 5},
    {tables::col::kPlace, FieldForm::Text, 32},
    {tables::col::kStreetTyp, FieldForm::Text, 16},
    {tables::col::kStreet, FieldForm::Text, 32},
    {tables::col::kHouse, FieldForm::Text, 16},
    {tables::col::kBody, FieldForm::Text, 16},
    {tables::col::kFlat, FieldForm::Text, 16},
    {tables::col::kPhone1, FieldForm::Text, 16},
    {tables::col::kSnils, FieldForm::Text, 11},
    {tables::col::kDocPodr, FieldForm::Text, 7},
    {tables::col::kNCard, FieldForm::Text, 20},
}};
// Zero-based positions of the fields the import looks at.
inline constexpr int kFieldCardType = 0;
inline constexpr int kFieldLastName = 1;
inline constexpr int kFieldFirstName = 2;
inline constexpr int kFieldSecondName = 3;
inline constexpr int kFieldBirthday = 5;
inline constexpr int kFieldCountry = 8;
inline constexpr int kFieldDocWhen = 12;
inline constexpr int kFieldRegion = 16;
inline constexpr int kFieldAccount = 29;

// Text with leading and trailing blanks and control characters removed.
using data::Trim;

// Each value followed by "^".
std::string JoinFields(std::span<const std::string> values);

// Splits an exchange line at every "^", each piece trimmed; a final "^"
// does not open one more (empty) field.
std::vector<std::string> SplitFields(std::string_view line);

// The four header lines of the card-opening register.
std::vector<std::string> CardHeader(std::string_view orgNumber,
                                    std::string_view orgName);

struct CreditHeaderData {
  bool nonResident = false;  // the register's CITIZEN is "Н"
  std::string orgNumber, orgName;
  std::string purpose;       // COMMENT
  std::string code;          // KVD
  double total = 0;          // SUMMA
};
// The six header lines of the crediting register.
std::vector<std::string> CreditHeader(const CreditHeaderData& h);

struct CreditRow {
  std::string account, lastName, firstName, secondName;
  double amount = 0, vzs = 0;
};
// One crediting row line without its line end.
std::string CreditLine(const CreditRow& row);

// "#.00" with "." as separator: 1234.5 → "1234.50", 0.5 → ".50".
std::string FormatTotal(double value);

// Shortest decimal form with up to 15 significant digits, "." as separator:
// 1500 → "1500", 1500.25 → "1500.25".
std::string FormatAmount(double value);

}  // namespace exchange
