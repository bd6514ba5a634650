// An organization's details for the XML exchange with the bank, kept in
// ps_options_xml.dbf (one record per organization number, CNUMBERORG):
//   INN       ИНН, 10 digits (or 12 for a sole trader), control digits checked
//   KPP       КПП, 9 digits, may be empty
//   RS        settlement account, 20 digits, control key against this build's BIK
//   DOG_NUM   number of the payroll-project contract
//   DOG_DATE  date of the contract
// ps_options.dbf keeps its layout: copies of earlier versions share the folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/data/date.h"

namespace core {

struct OrgXmlDetails {
  std::string inn, kpp, account, contractNumber;
  data::Date contractDate;
  bool operator==(const OrgXmlDetails&) const = default;
};

// The message for each field that is wrong, in the order of the fields;
// empty when every field is fine. An empty ИНН, account, contract number or
// date is not judged here (see MissingXmlDetails); an empty КПП is allowed.
std::vector<std::string> XmlDetailProblems(const OrgXmlDetails& details);

// The names of the details an XML file needs and `details` lacks or holds
// wrongly ("ИНН", "расчётный счёт", "номер договора", "дата договора");
// empty when the file can be written.
std::vector<std::string> MissingXmlDetails(const OrgXmlDetails& details);

// The details of organization `org` in the program folder's
// ps_options_xml.dbf; all empty when it has none. Throws EDbfError.
OrgXmlDetails LoadOrgXmlDetails(const std::string& programDir, const std::string& org);

// Writes the details of `org`: its record is changed, or appended when it has
// none. Throws EDbfError (the table is then as before).
void SaveOrgXmlDetails(const std::string& programDir, const std::string& org, const OrgXmlDetails& details);

}  // namespace core
