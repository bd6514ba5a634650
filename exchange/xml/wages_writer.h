// The XML writer: a staged list as one document of the payroll-project
// exchange (names in wages_names.h, structure in wages.xsd), as bytes in the
// chosen encoding. Writes no file; xml_export.h does.
//
// Written as a bank's reader most likely takes it: the namespace as the
// root's default namespace, dates YYYY-MM-DD, amounts with a point and two
// decimals, an element left out rather than written empty when the
// employee has no value for it, two-space indentation, LF line ends.
#pragma once

#include <chrono>
#include <string>

#include "core/org_xml_details.h"
#include "exchange/bank_lists.h"
#include "exchange/xml/xml_bytes.h"

namespace exchange::xml {

// What the root carries besides the list.
struct DocumentHeader {
  core::OrgXmlDetails details;         // REQUIRES: complete (core::MissingXmlDetails empty)
  std::string documentId;              // ИдПервичногоДокумента
  std::chrono::year_month_day formed;  // ДатаФормирования
  std::string bik;                     // БИК of the bank
};

// ОткрытиеСчетов: every employee of the list, Нпп from 1.
std::string CardListXml(const CardList& list, const DocumentHeader& head, XmlEncoding encoding);

// ЗачислениеЗарплаты: the rows written, with the register's number and date,
// КодВидаДохода when the register has one, the purpose of payment (with the
// non-resident prefix) and control sums of exactly these rows.
std::string CreditListXml(const CreditList& list, const DocumentHeader& head, XmlEncoding encoding);

// СписокУволенныхСотрудников: names, account and the date of dismissal.
std::string DismissalListXml(const DismissalList& list, const DocumentHeader& head, XmlEncoding encoding);

// НазначениеПлатежа: the register's purpose, after "{VO70060}" for a
// non-resident register (the code of income has its own element).
std::string PaymentPurpose(const CreditHeaderData& header);

}  // namespace exchange::xml
