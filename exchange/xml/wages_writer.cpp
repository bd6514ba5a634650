/*
 * Turns a staged card-opening, crediting or dismissal list into one XML document held in memory.
 * Each list function hands DocumentBytes a callback; DocumentBytes writes the root with its common
 * attributes, runs the callback for the rest and passes the text to XmlDocumentBytes, which adds
 * the prolog and encodes it. EmployeeList writes the numbered rows and takes the inside of a row
 * from a second callback. All output goes through the one QXmlStreamWriter in Document, so the
 * order of calls is the order in the document.
 */
#include "exchange/xml/wages_writer.h"

#include <QXmlStreamWriter>

#include "exchange/xml/kopecks.h"
#include "exchange/xml/wages_names.h"

namespace exchange::xml {
namespace {

// Positions of kCardFields used here beyond those exchange_layout.h names.
enum CardPos {
  PosSex = 4,
  PosBirthPlace = 6,
  PosCountry = 8,
  PosDocType = 9,
  PosDocSeries = 10,
  PosDocNumber = 11,
  PosDocWho = 13,
  PosLatinFirst = 14,
  PosLatinLast = 15,
  PosRegionName = 17,
  PosCity = 18,
  PosPlaceType = 19,
  PosPlace = 20,
  PosStreetType = 21,
  PosStreet = 22,
  PosHouse = 23,
  PosBuilding = 24,
  PosFlat = 25,
  PosPhone = 26,
  PosDocIssuerCode = 28
};
constexpr qsizetype kEmbossedWidth = 19;  // characters of one embossed line
constexpr const char* kCreditKindSalary = "01";
constexpr const char* kCurrencyRouble = "810";

QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string IsoDate(const data::Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
  return buf;
}

// REQUIRES: a date that FromYmd accepts, since its result is dereferenced without a check.
std::string IsoDate(std::chrono::year_month_day d) {
  return IsoDate(*data::Date::FromYmd(int(d.year()), unsigned(d.month()), unsigned(d.day())));
}

// "dd/mm/yyyy" as YYYY-MM-DD; "" for the zero date 30/12/1899 or a text of
// another form.
std::string IsoFromSlash(const std::string& s) {
  // Only the length and the two slashes are tested; the other characters are copied as they stand.
  // The "" makes Document::Text leave the element out.
  if (s.size() != 10 || s[2] != '/' || s[5] != '/' || s == "30/12/1899") return "";
  // "05/03/2024" gives "2024" + "03" + "05", so 2024-03-05.
  return s.substr(6, 4) + "-" + s.substr(3, 2) + "-" + s.substr(0, 2);
}

// Puts the blank in only when both parts are there, so a missing type or name leaves no stray
// blank; two empty parts give "", which Text skips.
std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  return b.empty() ? a : a + " " + b;
}

// Keeps a pointer to the caller's QString, which must outlive it. Start leaves the root's start
// tag open, so more root attributes may follow, but only until the first child element is opened.
class Document {
 public:
  explicit Document(QString* out) : w_(out) {
    w_.setAutoFormatting(true);
    w_.setAutoFormattingIndent(2);
  }
  QXmlStreamWriter& W() { return w_; }

  void Start(const Organization& org, const DocumentHeader& head) {
    w_.writeStartElement(Q(kRoot));
    // The child elements are written without a prefix, so this default namespace covers them too.
    w_.writeDefaultNamespace(Q(kNamespace));
    Attr(kAttrFormed, IsoDate(head.formed));
    Attr(kAttrContractNumber, head.details.contractNumber);
    Attr(kAttrContractDate, IsoDate(head.details.contractDate));
    Attr(kAttrOrgName, org.name);
    Attr(kAttrInn, head.details.inn);
    if (!head.details.kpp.empty()) Attr(kAttrKpp, head.details.kpp);
    Attr(kAttrAccount, head.details.account);
    Attr(kAttrBik, head.bik);
    Attr(kAttrDocumentId, head.documentId);
  }
  // Valid only straight after Open, Employee, Start or another Attr. Unlike Text it writes an
  // empty value as well, so callers test optional values themselves.
  void Attr(const char* name, const std::string& value) { w_.writeAttribute(Q(name), Q(value)); }
  // <name>value</name>; nothing when value is empty.
  void Text(const char* name, const std::string& value) {
    if (!value.empty()) w_.writeTextElement(Q(name), Q(value));
  }
  void Open(const char* name) { w_.writeStartElement(Q(name)); }
  // Ends the innermost open element, whichever that is; a missing or extra call shifts the nesting
  // of all that follows.
  void Close() { w_.writeEndElement(); }
  void Employee(int number) {
    Open(kEmployee);
    Attr(kAttrRowNumber, std::to_string(number));
  }
  void Names(const std::string& last, const std::string& first, const std::string& second) {
    Text(kLastName, last);
    Text(kFirstName, first);
    Text(kPatronymic, second);
  }
  // A count of 0 is still written, as "0" is not an empty text. Lists without amounts pass no
  // total and get no sum element.
  void Count(size_t count, const std::string* total = nullptr) {
    Open(kControlSums);
    Text(kRecordCount, std::to_string(count));
    if (total) Text(kTotal, *total);
    Close();
  }
  // Closes the root too, which nothing else closes.
  void End() { w_.writeEndDocument(); }

 private:
  QXmlStreamWriter w_;
};

// Cuts by QString characters, not by UTF-8 bytes, and then raises the case: a name of 22 Latin
// letters keeps its first 19.
std::string Embossed(const std::string& latin) { return Q(latin).left(kEmbossedWidth).toUpper().toStdString(); }

// The inside of a card-opening list's Сотрудник.
void CardEmployee(Document& doc, const std::array<std::string, kCardFieldCount>& e) {
  doc.Names(e[kFieldLastName], e[kFieldFirstName], e[kFieldSecondName]);
  // The code sits in an attribute, where Text's skipping of empty values does not help, so the
  // whole element is guarded here; the same goes for the document kind below.
  if (!e[kFieldCardType].empty()) {
    doc.Open(kCardKind);
    doc.Attr(kAttrCardKindCode, e[kFieldCardType]);
    doc.Close();
  }
  // Opened without a test, so the element is there even when each value inside is empty; the
  // registration address below behaves alike.
  doc.Open(kIdentityDocument);
  if (!e[PosDocType].empty()) {
    doc.Open(kDocumentKind);
    doc.Attr(kAttrDocumentCode, e[PosDocType]);
    doc.Close();
  }
  doc.Text(kDocumentSeries, e[PosDocSeries]);
  doc.Text(kDocumentNumber, e[PosDocNumber]);
  doc.Text(kDocumentIssued, IsoFromSlash(e[kFieldDocWhen]));
  doc.Text(kDocumentIssuer, e[PosDocWho]);
  doc.Text(kDocumentIssuerCode, e[PosDocIssuerCode]);
  doc.Close();
  doc.Text(kBirthDate, IsoFromSlash(e[kFieldBirthday]));
  doc.Text(kSex, e[PosSex]);
  doc.Text(kBirthPlace, e[PosBirthPlace]);
  // "0" is left out just as an empty country is.
  if (e[kFieldCountry] != "0") doc.Text(kCitizenship, e[kFieldCountry]);
  doc.Open(kRegistrationAddress);
  doc.Text(kAddrRegion, e[PosRegionName]);
  doc.Text(kAddrCity, e[PosCity]);
  doc.Text(kAddrSettlement, Joined(e[PosPlaceType], e[PosPlace]));
  doc.Text(kAddrStreet, Joined(e[PosStreetType], e[PosStreet]));
  doc.Text(kAddrHouse, e[PosHouse]);
  doc.Text(kAddrBuilding, e[PosBuilding]);
  doc.Text(kAddrFlat, e[PosFlat]);
  doc.Close();
  doc.Text(kPhone, e[PosPhone]);
  // One of the two names is enough for the wrapper; the line of the missing one is skipped by
  // Text.
  if (!e[PosLatinFirst].empty() || !e[PosLatinLast].empty()) {
    doc.Open(kEmbossed);
    doc.Text(kEmbossedLine1, Embossed(e[PosLatinFirst]));
    doc.Text(kEmbossedLine2, Embossed(e[PosLatinLast]));
    doc.Close();
  }
}

// The body element `body` with a Сотрудник per row, numbered from 1, whose
// inside `inside` writes.
template <class Row, class Inside>
void EmployeeList(Document& doc, const char* body, const std::vector<Row>& rows, Inside inside) {
  // An empty list still gives the body element, with no rows in it.
  doc.Open(body);
  int number = 0;
  for (const Row& row : rows) {
    doc.Employee(++number);
    // `inside` must close whatever it opens, or the Close after it ends the wrong element.
    inside(row);
    doc.Close();
  }
  doc.Close();
}

// The document whose root `fill` fills after its attributes, as bytes.
template <class Fill>
std::string DocumentBytes(const Organization& org, const DocumentHeader& head, XmlEncoding encoding, Fill fill) {
  // Declared before the Document, which writes into it until End.
  QString body;
  Document doc(&body);
  doc.Start(org, head);
  fill(doc);
  doc.End();
  return XmlDocumentBytes(body, encoding);
}

}  // namespace

std::string PaymentPurpose(const CreditHeaderData& header) {
  // The prefix is joined with no blank: purpose "X" becomes "{VO70060}X".
  return (header.nonResident ? "{VO70060}" : "") + header.purpose;
}

std::string CardListXml(const CardList& list, const DocumentHeader& head, XmlEncoding encoding) {
  return DocumentBytes(list.org, head, encoding, [&](Document& doc) {
    EmployeeList(doc, kCardOpening, list.employees, [&](const auto& e) { CardEmployee(doc, e); });
    doc.Count(list.employees.size());
  });
}

std::string CreditListXml(const CreditList& list, const DocumentHeader& head, XmlEncoding encoding) {
  return DocumentBytes(list.org, head, encoding, [&](Document& doc) {
    // These two belong to the root, so they must come before EmployeeList opens the body.
    doc.Attr(kAttrRegisterNumber, std::to_string(list.registerNumber));
    if (!list.registerDate.IsNull()) doc.Attr(kAttrRegisterDate, IsoDate(list.registerDate));
    EmployeeList(doc, kCrediting, list.rows, [&](const CreditRow& row) {
      doc.Names(row.lastName, row.firstName, row.secondName);
      doc.Text(kAccount, row.account);
      doc.Text(kAmount, KopecksText(Kopecks(row.amount)));
      doc.Text(kCurrency, kCurrencyRouble);
      // Tested in kopecks, the unit that is printed; a zero amount above is written, a zero here
      // is not.
      if (Kopecks(row.vzs) != 0) doc.Text(kWithheld, KopecksText(Kopecks(row.vzs)));
    });
    doc.Text(kCreditKind, kCreditKindSalary);
    // Trimmed first, so a code of blanks only becomes "" and its element is left out.
    doc.Text(kIncomeCode, std::string(Trim(list.header.code)));
    doc.Open(kPaymentOrder);
    doc.Text(kPaymentPurpose, PaymentPurpose(list.header));
    doc.Close();
    // Kept in a variable because Count takes a pointer to it.
    const std::string total = KopecksText(list.TotalKopecks());
    doc.Count(list.rows.size(), &total);
  });
}

std::string DismissalListXml(const DismissalList& list, const DocumentHeader& head, XmlEncoding encoding) {
  return DocumentBytes(list.org, head, encoding, [&](Document& doc) {
    EmployeeList(doc, kDismissal, list.rows, [&](const DismissalRow& row) {
      doc.Names(row.lastName, row.firstName, row.secondName);
      doc.Text(kAccount, row.account);
      // One date for the whole list, repeated in each row.
      doc.Text(kDismissalDate, IsoDate(list.dismissed));
    });
    doc.Count(list.rows.size());
  });
}

}  // namespace exchange::xml
