// What the employee editor holds: the value of every control as the window
// hands it over, and the employee key that tells a record of the employee
// table apart from its neighbours.
//
// Texts are UTF-8 exactly as typed (no trimming, no case change: the boxes
// themselves force capitals and limit lengths); dates are data::Date, a null
// date being an empty date box; a dictionary choice is the key value of the
// chosen entry, nullopt while the lookup shows no entry. Plain data.
#pragma once

#include <optional>
#include <string>

#include "framework/data/dataset.h"
#include "framework/data/date.h"

namespace employees {

struct EmployeeValues {
  // Group "Сотрудник".
  std::string lastName;            // edtLAST_NAME     -> LAST_NAME
  std::string firstName;           // edtFIRST_NAME    -> FIRST_NAME
  std::string secondName;          // edtSECOND_NAM    -> SECOND_NAM
  std::optional<std::string> sex;  // lcbDICT_SEX: CVALUE of the entry -> CUS_MAIL
  data::Date birthday;             // dedBIRTHDAY      -> BIRTHDAY
  std::string birthPlace;          // memBIRPLC        -> BIRPLC
  std::string phone;               // edtPHONE1, without the "+7" of its label -> PHONE1
  std::string snils;               // edtSNILS         -> SNILS
  // Group "Документ удостоверяющий личность".
  std::optional<std::string> docType;  // lcbDICT_TYPEDOC: CVALUE -> DOC_TYPE
  std::string docSeries;               // edtDOC_SER       -> DOC_SER
  std::string docNumber;               // edtDOC_NUM       -> DOC_NUM
  std::string docPodr;                 // edtDOC_PODR (department code) -> DOC_PODR
  data::Date docWhen;                  // dedDOC_WHEN      -> DOC_WHEN
  std::string docWho;                  // memDOC_WHO       -> DOC_WHO
  std::optional<int> country;          // lcbDICT_COUNTRY: ICODE -> CNTR_COD
  std::string citizen;                 // edtCITIZEN, set only by the residency rule -> CITIZEN
  // Group "Адрес регистрации".
  std::optional<int> region;              // lcbDICT_REGION: RGN_ID -> REG
  std::string district;                   // edtREGION        -> REGION
  std::string city;                       // edtCITY          -> CITY
  std::string place;                      // edtPLACE (settlement name) -> PLACE
  std::optional<std::string> placeType;   // lcbDICT_TYPEPLACE: CVALUE -> PLACE_TYPE
  std::string street;                     // edtSTREET        -> STREET
  std::optional<std::string> streetType;  // lcbDICT_TYPESTREET: CVALUE -> STREET_TYP
  std::string house;                      // edtHOUSE         -> HOUSE
  std::string body;                       // edtBODY          -> BODY
  std::string flat;                       // edtFLAT          -> FLAT
  // Group "Карта".
  std::string cardType;        // cmbCARD_TYPE's text -> CKN_NUM
  std::string account;         // edtACCNUM        -> NCARD
  std::string latinLastName;   // edtEFNAME        -> EFNAME
  std::string latinFirstName;  // edtENAME         -> ENAME

  bool operator==(const EmployeeValues&) const = default;
};

// The employee key: FIRST_NAME, SECOND_NAM, LAST_NAME, BIRTHDAY (UTF-8,
// trailing blanks no part of a name). Nothing makes it unique.
struct EmployeeKey {
  std::string firstName, secondName, lastName;
  data::Date birthday;

  bool operator==(const EmployeeKey&) const = default;
};

// The values of the current record of an employee dataset, for Edit. A
// dictionary key that the record leaves empty (a blank text, a null number)
// is nullopt. `citizen` stays empty: the stored CITIZEN is not loaded, the
// residency rule derives the letter from the document type and citizenship.
// REQUIRES: employees is open on a record of "ps_database.dbf".
EmployeeValues ReadEmployeeValues(const data::DataSet& employees);

// The key of the current record. REQUIRES: as above.
EmployeeKey ReadEmployeeKey(const data::DataSet& employees);

// Whether the current record carries key: every name equal as the table
// compares exact keys (same characters and case, trailing blanks ignored)
// and the same birth date (both may be empty).
bool CarriesKey(const data::DataSet& employees, const EmployeeKey& key);

}  // namespace employees
