// What goes to the bank, apart from how it is written: the lists the
// card-opening, crediting and dismissal services select and stage, each with
// the organization it belongs to. A format writer (the text layout of
// text_writer.h, the XML of xml/wages_writer.h) takes a staged list and
// writes nothing of its own choosing but the layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/exchange_data.h"
#include "exchange/exchange_layout.h"
#include "framework/data/date.h"

namespace exchange {

// The card-opening list: per employee the values of kCardFields in their
// text form (dates dd/mm/yyyy, the empty date 30/12/1899; numbers as
// integers; the account empty).
struct CardList {
  Organization org;
  std::vector<std::array<std::string, kCardFieldCount>> employees;
};

// The crediting list of one register: the rows whose account passes the
// check, in the register's order, and the log lines of the rows left out.
struct CreditList {
  Organization org;
  CreditHeaderData header;      // residence, purpose, КВД, the stored total
  std::int32_t registerId = 0;  // ID
  std::int32_t registerNumber = 0;  // INUMBER
  data::Date registerDate;      // DDATE; null when the header has none
  std::vector<CreditRow> rows;
  std::vector<std::string> leftOut;  // "<names> <account> - …", one per row left out

  // The sum of the rows' amounts in kopecks, each amount rounded to the
  // kopeck first (halves away from zero).
  std::int64_t TotalKopecks() const;
};

// The dismissal list: the marked employees of the archive with an account.
struct DismissalRow {
  std::string lastName, firstName, secondName, account;
};
struct DismissalList {
  Organization org;
  data::Date dismissed;  // the date of dismissal, one for the whole list
  std::vector<DismissalRow> rows;
};

// An amount in kopecks, rounded halves away from zero.
std::int64_t Kopecks(double amount);

// Kopecks as "1234.50" (point, two decimals, "-" before a negative amount).
std::string KopecksText(std::int64_t kopecks);

}  // namespace exchange
