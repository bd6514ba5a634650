// The crediting register of one salary register: its rows whose account
// passes the check, written into TO_BANK in the chosen format (the text
// layout under a resident or non-resident header, exchange_layout.h, or the
// XML list ЗачислениеЗарплаты, xml_export.h), and the register stamped with
// the export time.
//
// Order of work: the question before a repeated export (No stops with
// nothing written or changed), for XML the organization's details (missing
// ones stop here), one walk over the register's rows staging them (rows
// without a valid account are left out), the file written with its log lines
// (text: the file and the code page, then the rows left out; XML: the file
// and the encoding, the record in ps_sent.dbf, the clipboard, then the rows
// left out; the text file's clipboard and conversion to 866 before it is put
// in place), then the stamp DDATE_EXP posted: a failed export leaves no stamp.
#pragma once

#include <filesystem>
#include <string>

#include "exchange/bank_lists.h"
#include "exchange/exchange_context.h"
#include "exchange/exchange_data.h"

namespace exchange {

struct CreditExportResult {
  bool written = false;  // false: a repeated export was declined
  std::filesystem::path file;
  int rows = 0;  // row lines written
};

// The stamp of an export at `now`: the date and time in the system's
// standard form, the time left out at exactly midnight.
std::string ExportStamp(const core::LocalDateTime& now);

// The staged list of the header's current record. REQUIRES: as below.
CreditList StageCreditList(data::DataSet& header, data::DataSet& rows, const Organization& org);

// Writes the crediting register of the header's current record.
// REQUIRES: header is open on the register (ID, INUMBER, CITIZEN, COMMENT,
// KVD, SUMMA, DDATE_EXP); rows is the register row table (its filter is
// replaced by "pid = ID"); org is the register's organization.
// Throws ExchangeError when the number is refused, the details for XML are
// missing or the file cannot be written (the register is then not stamped).
CreditExportResult ExportCreditRegister(data::DataSet& header, data::DataSet& rows, const Organization& org,
                                        const ExchangeContext& ctx);

}  // namespace exchange
