// dbftool: the engine's command-line tool. Parses the common options and
// runs the registered subcommand; see dbftool.h for the error rule.
#include <algorithm>
#include <iostream>
#include <sstream>

#include "engine/dbf_date.h"
#include "tools/dbftool/dbftool.h"

namespace {

const char* const kUsage = "Usage: dbftool SUBCOMMAND TABLE [ARGUMENTS] [OPTIONS]";

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

TdbLokProtocol ParseProtocol(const std::string& name) {
  if (name == "default") return TdbLokProtocol::Default;
  if (name == "db4") return TdbLokProtocol::DB4Lock;
  if (name == "clip") return TdbLokProtocol::ClipLock;
  if (name == "fox") return TdbLokProtocol::FoxLock;
  throw std::runtime_error("Unknown lock protocol " + name);
}

int ParseInt(const std::string& option, const std::string& text) {
  try {
    std::size_t used = 0;
    int v = std::stoi(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::runtime_error("Invalid value for " + option + ": " + text);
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
    o.userId = ParseInt(opt, value());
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
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage << "\n";
    return 1;
  }
  std::ostringstream buffered;
  try {
    const DbfToolCommand* cmd = DbfToolFind(argv[1]);
    if (!cmd) throw std::runtime_error(std::string("Unknown subcommand ") + argv[1]);
    DbfToolArgs args = ParseArgs(*cmd, std::vector<std::string>(argv + 2, argv + argc));
    TdbDBFDate::SetShortDateFormat(args.common.dateFormat);
    int rc = cmd->run(args, cmd->streaming ? std::cout : static_cast<std::ostream&>(buffered));
    std::cout << buffered.str() << std::flush;
    return rc;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
