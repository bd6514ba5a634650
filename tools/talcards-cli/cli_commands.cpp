#include "tools/talcards-cli/cli_commands.h"
#include "core/catalog/table_catalog.h"

#include <iterator>

#include "build_constants.h"
#include "core/ini_profile.h"
#include "core/main_data.h"
#include "core/unit_dm.h"
#include "exchange/bank_import.h"
#include "exchange/card_register.h"
#include "exchange/credit_register.h"
#include "exchange/employee_list.h"
#include "exchange/export_file.h"
#include "exchange/main_data_exchange.h"
#include "framework/data/cp1251.h"
#include "framework/widgets/console_messages.h"
#include "tools/talcards-cli/cmd_make_demo.h"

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

// The code page of the settings file, read the way the main window reads it.
core::CodePage SettingsCodePage(const std::string& programDir) {
  try {
    return core::LoadSettings(programDir).codePage;
  } catch (const core::IniWriteError&) {
    return core::Settings{}.codePage;
  }
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    if (n == 9 || i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

// Standard input as the clipboard's text: UTF-8 as it is; other bytes are
// taken as code page 1251 text (as a clipboard holding a DOS text shows it).
std::string InputText(std::istream& in) {
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return IsUtf8(bytes) ? bytes : cp1251::ToUtf8(bytes);
}

void PrintOrganizations(data::DataSet& orgs, std::ostream& out) {
  if (orgs.IsEmpty()) return;
  const data::Field& number = orgs.FieldByName(tables::col::kCNumberOrg);
  const data::Field& name = orgs.FieldByName(tables::col::kCNameOrg);
  for (orgs.First(); !orgs.Eof(); orgs.Next()) out << number.AsString() << '\t' << name.AsString() << '\n';
}

}  // namespace

int RunCli(const CliOptions& o, CliEnvironment& env) {
  if (o.command == "constants") {
    PrintConstants(env.out);
    return kExitOk;
  }
  core::ProgramFolders folders = core::ProgramFoldersFor(o.dir);
  if (o.command == "make-demo") return MakeDemo(o.file, folders.programDir, env.out, env.err);
  core::MainData main(folders.programDir);
  exchange::MainDataExchange data(main);
  core::StreamInfoSink info(env.out);
  widgets::ConsoleMessages messages(env.err, o.again);
  exchange::ExchangeContext ctx{exchange::Utf8Path(folders.toBankDir),
                                o.codePage ? *o.codePage : SettingsCodePage(folders.programDir),
                                info, messages, core::SystemClock(), env.copyToClipboard};

  if (o.command == "orgs") {
    PrintOrganizations(data.Organizations(), env.out);
    return kExitOk;
  }
  if (o.command == "import") {
    exchange::ImportResult r =
        o.file == "-" ? exchange::ImportFromClipboardText(InputText(env.in), data, ctx)
                      : exchange::ImportFromFile(exchange::Utf8Path(o.file), data, ctx);
    return r.exchangeText ? kExitOk : kExitError;
  }

  if (!exchange::FindOrganization(data.Organizations(), o.org)) {
    env.err << "Организация с номером реестра «" << o.org << "» не найдена.\n";
    return kExitError;
  }
  data.CurrentOrganizationChanged();

  if (o.command == "export-cards") {
    data::MemTable staging;
    exchange::DefineCardStaging(staging);
    exchange::ExportCardRegister(data, staging, o.marked, ctx);
    return kExitOk;
  }
  if (o.command == "export-credit") {
    if (main.VD_HEAD.IsEmpty() || !main.VD_HEAD.Locate(tables::col::kId, data::Value(*o.registerId))) {
      env.err << "Реестр " << *o.registerId << " не найден в журнале организации «" << o.org
              << "».\n";
      return kExitError;
    }
    exchange::CreditExportResult r = exchange::ExportCreditRegister(
        main.VD_HEAD, main.Dm().VD_DATABASE, exchange::CurrentOrganization(data), ctx);
    return r.written ? kExitOk : kExitDeclined;
  }
  // list-marked
  auto lines = exchange::MarkedEmployeeList(data.Employees(), messages);
  if (!lines) return kExitDeclined;
  for (const std::string& line : *lines) env.out << line << '\n';
  return kExitOk;
}

}  // namespace cli
