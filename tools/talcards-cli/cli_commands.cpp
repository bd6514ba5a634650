/*
 * Carries out one parsed command and turns its result into an exit status. RunCli dispatches in
 * stages, each needing more than the last: no folder, a valid program folder, a chosen
 * organization, the export settings, and finally a register found in the journal. Import branches
 * off early because it may work on a scratch folder instead of the real one. The option parser is
 * relied on to have supplied the values a command requires, such as the register ID.
 */
#include "tools/talcards-cli/cli_commands.h"

#include <iterator>

#include "build_constants.h"
#include "core/catalog/table_catalog.h"
#include "core/file_error.h"
#include "core/ini_profile.h"
#include "core/main_data.h"
#include "core/unit_dm.h"
#include "exchange/bank_import.h"
#include "exchange/card_register.h"
#include "exchange/credit_register.h"
#include "exchange/dismissal_list.h"
#include "exchange/employee_list.h"
#include "exchange/exchange_layout.h"
#include "exchange/export_file.h"
#include "exchange/file_import.h"
#include "exchange/main_data_exchange.h"
#include "framework/data/cp1251.h"
#include "framework/seams/console_messages.h"
#include "tools/common/printable_text.h"
#include "tools/talcards-cli/cmd_make_demo.h"
#include "tools/talcards-cli/cmd_mark.h"
#include "tools/talcards-cli/cmd_register_check.h"
#include "tools/talcards-cli/cmd_register_print.h"
#include "tools/talcards-cli/cmd_registers.h"
#include "tools/talcards-cli/dry_run.h"
#include "tools/talcards-cli/printable_info.h"
#include "tools/talcards-cli/program_folder_check.h"

namespace cli {

namespace {

void PrintConstants(std::ostream& out) {
  out << "UPDATE_HOST=" << build::kUpdateHost << '\n'
      << "BANK_WEB=" << build::kBankWeb << '\n'
      << "BIK=" << build::kBik << '\n'
      << "INN=" << build::kInn << '\n'
      << "CORR_ACCOUNT=" << build::kCorrAccount << '\n'
      << "BRANCH=" << build::kBranch << '\n';
}

// The settings file, read the way the main window reads it; a settings file
// that cannot be read is reported and the defaults used.
core::Settings FileSettings(const std::string& programDir, std::ostream& err) {
  try {
    return core::LoadSettings(exchange::Utf8Path(programDir));
  } catch (const core::IniWriteError&) {
    // Unlike a FileError below, this failure leads to the defaults without a message.
    return core::Settings{};
  } catch (const core::FileError& e) {
    err << tools::PrintableText(e.what()) << '\n';
    return core::Settings{};
  }
}

// Standard input as the clipboard's text: UTF-8 as it is; other bytes are
// taken as code page 1251 text (as a clipboard holding a DOS text shows it).
std::string InputText(std::istream& in) {
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The choice is made for the input as a whole: one byte sequence that is not UTF-8 makes all of
  // it count as code page 1251.
  return tools::IsUtf8(bytes) ? bytes : cp1251::ToUtf8(bytes);
}

// Where the UTF-8 exchange text has a character code page 1251 cannot hold,
// as a Russian message naming the line and its field; nothing when it has none.
std::optional<std::string> UnholdableCharacter(const std::string& text) {
  std::size_t start = 0;
  // Line numbers count from 1. The last line has no newline, so end becomes text.size() and start
  // one more, which ends the loop: for "a\nb" (size 3) start goes 0, 2, 4. An empty text is
  // checked as one empty line.
  for (int number = 1; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (cp1251::Representable(line)) continue;
    std::string where = "в строке " + std::to_string(number);
    if (number == 2) where += " (номер реестра)";
    if (number == 3) where += " (название организации)";
    if (number > 4) {
      const std::vector<std::string> fields = exchange::SplitFields(line);
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (cp1251::Representable(fields[i])) continue;
        where += ", поле " + std::to_string(i + 1);
        // Fields past the known card columns are reported by number alone, since kCardFields has
        // no name for them.
        if (i < exchange::kCardFields.size()) where += std::string(" (") + exchange::kCardFields[i].column + ")";
        where += " «" + tools::PrintableText(fields[i]) + "»";
        // One field is enough for the message, and the return below likewise stops at the first
        // line with such a character.
        break;
      }
    }
    return "Текст для импорта содержит символ, которого нет в кодировке Windows-1251, " + where +
           ". Импорт не выполнен.";
  }
  return std::nullopt;
}

void PrintOrganizations(data::DataSet& orgs, std::ostream& out) {
  if (orgs.IsEmpty()) return;
  // The two field references are taken once; their AsString() is read again for each record as the
  // loop moves the data set.
  const data::Field& number = orgs.FieldByName(tables::col::kCNumberOrg);
  const data::Field& name = orgs.FieldByName(tables::col::kCNameOrg);
  for (orgs.First(); !orgs.Eof(); orgs.Next())
    out << tools::PrintableText(number.AsString()) << '\t' << tools::PrintableText(name.AsString()) << '\n';
}

// The import of o.file into the tables of tablesDir; the exit status.
int Import(const CliOptions& o, const std::string& input, const std::string& tablesDir, CliEnvironment& env) {
  // The tables and the bank folder both follow from tablesDir, so a trial run that passes the
  // scratch folder gets both from there.
  core::MainData main(tablesDir);
  exchange::MainDataExchange data(main);
  PrintableInfoSink info(env.out);
  // o.again decides how questions are answered: without it, a question about repeating an import
  // gets "no".
  widgets::ConsoleMessages messages(env.err, o.again);
  const core::ProgramFolders folders = core::ProgramFoldersFor(tablesDir);
  exchange::ExchangeContext ctx{exchange::Utf8Path(folders.toBankDir),
                                core::CodePage::Dos,
                                info,
                                messages,
                                core::SystemClock(),
                                env.putOnClipboard};
  if (o.file == "-") {
    const exchange::ImportResult r = exchange::ImportFromClipboardText(input, data, ctx);
    // Returning before the trial-run line keeps that line from appearing when nothing was
    // recognized as exchange text.
    if (!r.exchangeText) return kExitError;
    if (o.dryRun) info.AddInfoLine("Пробный импорт: таблицы папки программы не изменены.");
    return r.skipped > 0 ? kExitLinesLeft : kExitOk;
  }
  const exchange::FileImportResult r = exchange::ImportExchangeFile(exchange::Utf8Path(o.file), data, main.Dm(), ctx);
  // The outcome is settled first; the credit and line results below are consulted only for a file
  // that was actually imported.
  if (r.outcome == exchange::FileImportOutcome::NotExchange) return kExitError;
  if (r.outcome == exchange::FileImportOutcome::Declined) return kExitDeclined;
  if (o.dryRun) info.AddInfoLine("Пробный импорт: таблицы папки программы не изменены.");
  // A credit confirmation has its own measure: any line the bank did not credit gives
  // kExitDeclined, while skipped lines of other files give kExitLinesLeft.
  if (r.credit) return r.credit->notCredited > 0 ? kExitDeclined : kExitOk;
  return r.lines.skipped > 0 ? kExitLinesLeft : kExitOk;
}

int RunImport(const CliOptions& o, const std::string& programDir, CliEnvironment& env) {
  std::string input;
  if (o.file == "-") {
    input = InputText(env.in);
    // Checked before any table is opened, so text that code page 1251 cannot hold is refused as a
    // whole and no part of it is imported.
    if (auto problem = UnholdableCharacter(input)) {
      env.err << *problem << '\n';
      return kExitError;
    }
  }
  if (!o.dryRun) return Import(o, input, programDir, env);
  // A named object, so that the scratch folder lasts until Import has returned its status.
  const ScratchProgramFolder scratch(programDir);
  return Import(o, input, scratch.Dir(), env);
}

}  // namespace

int RunCli(const CliOptions& o, CliEnvironment& env) {
  if (o.command == "constants") {
    PrintConstants(env.out);
    return kExitOk;
  }
  core::ProgramFolders folders = core::ProgramFoldersFor(o.dir);
  // Handled before the folder check below, because the demo goes into o.file and a problem with
  // the program folder need not stop it from being dispatched.
  if (o.command == "make-demo") return MakeDemo(exchange::Utf8Path(o.file), folders.programDir, env.out, env.err);
  if (auto problem = ProgramFolderProblem(folders.programDir)) {
    env.err << *problem << '\n';
    return kExitError;
  }
  // Import opens its own MainData on the folder it chooses, so it leaves before the shared one is
  // opened here.
  if (o.command == "import") return RunImport(o, folders.programDir, env);

  core::MainData main(folders.programDir);
  exchange::MainDataExchange data(main);
  if (o.command == "orgs") {
    PrintOrganizations(data.Organizations(), env.out);
    return kExitOk;
  }
  if (!exchange::FindOrganization(data.Organizations(), o.org)) {
    env.err << "Организация с номером реестра «" << tools::PrintableText(o.org) << "» не найдена.\n";
    return kExitError;
  }
  // Called once the organization is found and before any command below uses its employees or its
  // journal.
  data.CurrentOrganizationChanged();
  widgets::ConsoleMessages messages(env.err, o.again);
  if (o.command == "mark") return RunMark(data.Employees(), o, env.out, env.err);
  if (o.command == "registers") return RunRegisters(main, env.out);
  if (o.command == "list-marked") {
    auto lines = exchange::MarkedEmployeeList(data.Employees(), messages);
    // No list means nobody is marked, which is reported as kExitDeclined and not as an error.
    if (!lines) return kExitDeclined;
    for (const std::string& line : *lines) env.out << line << '\n';
    return kExitOk;
  }

  // The exports: the code page and the format of the settings file unless given.
  PrintableInfoSink info(env.out);
  // Read only now, so the commands above neither depend on the settings file nor report trouble
  // with it.
  const core::Settings settings = FileSettings(folders.programDir, env.err);
  exchange::ExchangeContext ctx{exchange::Utf8Path(folders.toBankDir),
                                o.codePage.value_or(settings.codePage),
                                info,
                                messages,
                                core::SystemClock(),
                                env.putOnClipboard,
                                o.format.value_or(settings.format),
                                settings.xmlEncoding,
                                exchange::Utf8Path(folders.programDir)};
  if (o.command == "export-dismissal") {
    return exchange::ExportDismissalList(main.PS_DATABASE2, exchange::CurrentOrganization(data), o.date, ctx)
               ? kExitOk
               : kExitDeclined;
  }
  if (o.command == "import-register") {
    std::optional<exchange::PayrollImportResult> r =
        exchange::ImportPayrollFile(exchange::Utf8Path(o.file), data, main.Dm(), ctx);
    if (!r) return kExitDeclined;
    env.out << r->id << '\n';
    return kExitOk;
  }
  if (o.command == "export-cards") {
    data::MemTable staging;
    // The staging table lives in memory for this one export and needs its columns defined before
    // ExportCardRegister receives it.
    exchange::DefineCardStaging(staging);
    exchange::ExportCardRegister(data, staging, o.marked, ctx);
    return kExitOk;
  }
  // The commands on one register of the organization's journal.
  if (main.VD_HEAD.IsEmpty() || !main.VD_HEAD.Locate(tables::col::kId, data::Value(*o.registerId))) {
    env.err << "Реестр " << *o.registerId << " не найден в журнале организации «" << tools::PrintableText(o.org)
            << "».\n";
    return kExitError;
  }
  if (o.command == "check-register") return RunCheckRegister(main, env.out, info);
  if (o.command == "register-status") return RunRegisterStatus(main, env.out);
  if (o.command == "print-register")
    return RunPrintRegister(main, exchange::CurrentOrganization(data), o, env.prepareDrawing, info, env.err);
  // export-credit
  exchange::CreditExportResult r =
      exchange::ExportCreditRegister(main.VD_HEAD, main.Dm().VD_DATABASE, exchange::CurrentOrganization(data), ctx);
  return r.written ? kExitOk : kExitDeclined;
}

}  // namespace cli
