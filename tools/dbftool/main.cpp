// dbftool: the engine's command-line tool. Parses the common options and
// runs the registered subcommand; see dbftool.h for the error rule and
// help.h for the texts of --help.
#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>

#include "engine/dbf_date.h"
#include "tools/common/printable_text.h"
#include "tools/common/program_arguments.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/help.h"
#include "tools/dbftool/numbers.h"

namespace dbftool {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

TdbLokProtocol ParseProtocol(const std::string& name) {
  if (name == "default") return TdbLokProtocol::Default;
  if (name == "db4") return TdbLokProtocol::DB4Lock;
  if (name == "clip") return TdbLokProtocol::ClipLock;
  if (name == "fox") return TdbLokProtocol::FoxLock;
  throw std::runtime_error("Unknown lock protocol " + name);
}

// Applies one common option; returns false when the option is not common.
bool ApplyCommon(DbfToolOptions& o, const std::string& opt, const std::vector<std::string>& argv, std::size_t& i) {
  auto value = [&]() -> const std::string& {
    if (i + 1 >= argv.size()) throw std::runtime_error("Missing value for " + opt);
    return argv[++i];
  };
  if (opt == "--filter") {
    o.filter = value();
    o.hasFilter = true;
  } else if (opt == "--ci") {
    o.ci = true;
  } else if (opt == "--no-partial") {
    o.noPartial = true;
  } else if (opt == "--use-deleted") {
    o.useDeleted = true;
  } else if (opt == "--exclusive") {
    o.exclusive = true;
  } else if (opt == "--read-only") {
    o.readOnly = true;
  } else if (opt == "--auto-flush") {
    o.autoFlush = true;
  } else if (opt == "--user-id") {
    o.userId = ParseOptionNumber(opt, value(), std::numeric_limits<std::int32_t>::min());
  } else if (opt == "--lock-protocol") {
    o.lockProtocol = ParseProtocol(value());
  } else if (opt == "--date-format") {
    o.dateFormat = value();
  } else {
    return false;
  }
  return true;
}

DbfToolArgs ParseArgs(const DbfToolCommand& cmd, const std::vector<std::string>& argv) {
  DbfToolArgs args;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
      args.positional.push_back(a);
    } else if (Contains(cmd.flags, a)) {
      args.extra[a] = "";
    } else if (Contains(cmd.valued, a)) {
      if (i + 1 >= argv.size()) throw std::runtime_error("Missing value for " + a);
      args.extra[a] = argv[++i];
    } else if (!ApplyCommon(args.common, a, argv, i)) {
      throw std::runtime_error("Unknown option " + a);
    }
  }
  if (args.positional.size() > cmd.mostArgs)
    throw std::runtime_error("Unexpected argument " + args.positional[cmd.mostArgs]);
  return args;
}

int Run(const std::vector<std::string>& argv) {
  if (argv.empty()) {
    std::cerr << GeneralHelp();
    return kToolError;
  }
  if (IsHelp(argv[0])) {
    std::cout << GeneralHelp();
    return kToolOk;
  }
  if (argv[0] == "--version") {
    std::cout << VersionText();
    return kToolOk;
  }
  const DbfToolCommand* cmd = DbfToolFind(argv[0]);
  if (!cmd) throw std::runtime_error("Unknown subcommand " + argv[0] + "");
  const std::vector<std::string> rest(argv.begin() + 1, argv.end());
  if (std::any_of(rest.begin(), rest.end(), IsHelp)) {
    std::cout << CommandHelp(*cmd);
    return kToolOk;
  }
  DbfToolArgs args = ParseArgs(*cmd, rest);
  TdbDBFDate::SetShortDateFormat(args.common.dateFormat);
  std::ostringstream buffered;
  const int rc = cmd->run(args, cmd->streaming ? std::cout : static_cast<std::ostream&>(buffered));
  std::cout << buffered.str() << std::flush;
  if (!std::cout) throw std::runtime_error("Cannot write the output");
  return rc;
}

}  // namespace
}  // namespace dbftool

int main(int argc, char** argv) {
  // The same bytes as on other systems (CSV lines already end in CR LF).
  tools::UseBinaryStandardStreams();
  try {
    return dbftool::Run(tools::Utf8Arguments(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << tools::PrintableText(e.what()) << "\n";
    return dbftool::kToolError;
  }
}
