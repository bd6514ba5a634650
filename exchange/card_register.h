// The card-opening register: the employees of the current organization that
// have no account yet (all of them, or the marked ones only), written into
// TO_BANK in the chosen format: the exchange layout (text_writer.h) or the
// XML list ОткрытиеСчетов (xml_export.h).
//
// Order of work: for XML the organization's details (missing ones stop the
// export here), the staging table filled by one walk over the view (which
// ends on the record it started on), then the writer: for text the file name
// (a number that cannot be part of a file name in TO_BANK stops the export
// here), the log lines of the file and the code page, the file written, the
// count logged, then the clipboard and the conversion to 866
// (export_file.h).
#pragma once

#include <filesystem>

#include "exchange/bank_lists.h"
#include "exchange/exchange_context.h"
#include "exchange/exchange_data.h"
#include "framework/data/mem_table.h"

namespace exchange {

// Defines the 30 columns of the staging table memPS_DATABASE1: the fields
// of an employee line, all text except CNTR_COD and REG (small integers),
// the dates already as dd/mm/yyyy. REQUIRES: the table is closed and has no
// columns yet.
void DefineCardStaging(data::MemTable& staging);

// Fills the staging table from the view and gives the staged list.
// REQUIRES: as ExportCardRegister.
CardList StageCardList(ExchangeData& data, data::MemTable& staging, bool markedOnly);

struct CardExportResult {
  std::filesystem::path file;
  int count = 0;  // employee lines written
};

// Writes the card-opening register of the current organization.
// REQUIRES: data's tables are open; staging defined by DefineCardStaging.
// Throws ExchangeError when the number is refused, the details for XML are
// missing or the file cannot be written ("Выгружено: " is then not logged
// and the clipboard is untouched).
CardExportResult ExportCardRegister(ExchangeData& data, data::MemTable& staging, bool markedOnly,
                                    const ExchangeContext& ctx);

}  // namespace exchange
