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
};

inline constexpr int kCardFieldCount = 30;
// The 30 fields of an employee line, in the order of the line.
inline constexpr std::array<CardField, kCardFieldCount> kCardFields = {{
    {"CKN_NUM", FieldForm::Text},    {"LAST_NAME", FieldForm::Text},
    {"FIRST_NAME", FieldForm::Text}, {"SECOND_NAM", FieldForm::Text},
    {"CUS_MAIL", FieldForm::Text},   {"BIRTHDAY", FieldForm::Date},
    {"BIRPLC", FieldForm::Text},     {"CITIZEN", FieldForm::Text},
    {"CNTR_COD", FieldForm::Number}, {"DOC_TYPE", FieldForm::Text},
    {"DOC_SER", FieldForm::Text},    {"DOC_NUM", FieldForm::Text},
    {"DOC_WHEN", FieldForm::Date},   {"DOC_WHO", FieldForm::Text},
    {"ENAME", FieldForm::Text},      {"EFNAME", FieldForm::Text},
    {"REG", FieldForm::Number},      {"REGION", FieldForm::Text},
    {"CITY", FieldForm::Text},       {"PLACE_TYPE", FieldForm::Text},
    {"PLACE", FieldForm::Text},      {"STREET_TYP", FieldForm::Text},
    {"STREET", FieldForm::Text},     {"HOUSE", FieldForm::Text},
    {"BODY", FieldForm::Text},       {"FLAT", FieldForm::Text},
    {"PHONE1", FieldForm::Text},     {"SNILS", FieldForm::Text},
    {"DOC_PODR", FieldForm::Text},   {"NCARD", FieldForm::Text},
}};
// Zero-based positions of the fields the import looks at.
inline constexpr int kFieldCardType = 0;
inline constexpr int kFieldLastName = 1;
inline constexpr int kFieldFirstName = 2;
inline constexpr int kFieldSecondName = 3;
inline constexpr int kFieldBirthday = 5;
inline constexpr int kFieldAccount = 29;

// Text with leading and trailing blanks and control characters removed.
std::string_view Trim(std::string_view s);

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
