// The import of an exchange file, whatever its format: the reader is chosen
// by the file's content, never by its name. A file that begins as XML does
// (exchange/xml/xml_input.h) is read by the reader of its document kind —
// the bank's confirmation of opened accounts or of crediting
// (confirmation_import.h); any other file is the text of the card-opening
// layout, read by the text import (bank_import.h) as before.
//
// Every file imported is recorded by the SHA-256 of its bytes in
// ps_imports.dbf (import_journal.h) once its import has run; a file whose
// bytes were imported before is imported again only when the question
// "Этот файл уже загружен … Загрузить ещё раз?" is answered Yes. A file
// refused writes nothing, not even its record.
#pragma once

#include <filesystem>
#include <optional>

#include "core/dm_tables.h"
#include "exchange/bank_import.h"
#include "exchange/confirmation_import.h"
#include "exchange/payroll_register.h"

namespace exchange {

enum class FileImportOutcome {
  Done,
  Declined,     // imported before, and not again
  NotExchange,  // the text import found no exchange text (nothing changed)
};

struct FileImportResult {
  FileImportOutcome outcome = FileImportOutcome::Done;
  ImportResult lines;                              // the text import and the accounts confirmation
  std::optional<CreditConfirmationResult> credit;  // a crediting confirmation
};

// Throws ExchangeError when the file is refused. REQUIRES: dm is the data
// side's data module, pointing at the working register files.
FileImportResult ImportExchangeFile(const std::filesystem::path& file, ExchangeData& data, core::DmTables& dm,
                                    const ExchangeContext& ctx, const ImportOptions& options = {});

// ImportPayrollRegister with the record of the file as above; nullopt when
// the repeated import was declined.
std::optional<PayrollImportResult> ImportPayrollFile(const std::filesystem::path& file, ExchangeData& data,
                                                     core::DmTables& dm, const ExchangeContext& ctx);

}  // namespace exchange
