// The contents of a demo program folder: two organizations, a few dozen
// employees with plausible Russian data from Sverdlovsk oblast, and a few
// salary registers. Plain values, no tables: make-demo writes them.
//
// The same seed always gives the same contents (the generator is
// std::mt19937, whose sequence the standard fixes, and draws are taken from
// it without library distributions). Names are in capitals as the employee
// editor stores them and the bank expects them; every SNILS passes
// core::IsValidSnils and every account core::IsValidAccount for this build's
// bank code. Residents have accounts 40817810…, non-residents 40820810….
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/org_xml_details.h"
#include "framework/data/date.h"
#include "registers/register_store.h"

namespace cli::demo {

inline constexpr std::uint32_t kDemoSeed = 20250205;

// The eleven digits of a SNILS: nineDigits followed by their check number.
// REQUIRES: nineDigits is nine decimal digits.
std::string SnilsWithCheck(std::string_view nineDigits);

// A 20-digit account: prefix (balance account and currency, eight digits),
// the control key that makes the account valid for this build's bank code,
// then rest (branch and personal number, eleven digits).
// REQUIRES: both decimal digits of those lengths.
std::string AccountWithKey(std::string_view prefix, std::string_view rest);

// A name in Cyrillic capitals written in Latin capitals as in a passport
// (Ж ZH, Х KH, Ц TS, Щ SHCH, Ю IU, Я IA, Ь and Ъ dropped …), cut to maxLength
// characters. Characters that are not Cyrillic letters are kept.
std::string LatinName(std::string_view cyrillic, std::size_t maxLength = 19);

struct Organization {
  std::string number;            // CNUMBERORG
  std::string name;              // CNAMEORG
  core::OrgXmlDetails xml = {};  // ps_options_xml.dbf: complete, so the XML exports work
};

// One employee record, texts UTF-8, as the employee editor writes them.
struct Employee {
  std::string org;  // num_reestr
  std::string lastName, firstName, secondName;
  std::string sex;  // CUS_MAIL: "М" / "Ж"
  data::Date birthday;
  std::string birthPlace;
  std::string citizen;  // "Р" / "Н"
  int country = 643;    // CNTR_COD
  std::string docType, docSeries, docNumber, docDepartment;
  data::Date docDate;
  std::string docIssuer;
  std::string latinFirstName, latinLastName;  // ENAME, EFNAME
  int region = 66;                            // REG
  std::string district, city, street, streetType, house, building, flat;
  std::string phone, snils, cardType, account;  // account "" when the bank has opened none yet
  bool archived = false;                        // DELETED "*"
  bool marked = false;                          // SELECTED "*"
};

struct Register {
  std::string org;
  registers::HeaderInput header;
  std::vector<registers::RowInput> rows;
};

struct DemoContent {
  std::vector<Organization> organizations;
  std::vector<Employee> employees;  // in the order they are written
  std::vector<Register> registers;  // in the order they are saved
};

DemoContent MakeDemoContent(std::uint32_t seed = kDemoSeed);

}  // namespace cli::demo
