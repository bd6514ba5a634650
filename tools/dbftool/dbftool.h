// dbftool's subcommand registry and the options every subcommand shares.
//
// main.cpp parses the command line into DbfToolArgs and runs the registered
// subcommand of that name. A subcommand lives in its own file and registers
// itself at static-initialisation time:
//
//   static const bool registered = DbfToolRegister({"info", {}, {}, RunInfo});
//
// Error rule: a subcommand throws (any std::exception) to fail; main then
// prints nothing on stdout, the message and a newline on stderr, and exits 1.
// Output written to `out` reaches stdout only when the subcommand returns
// (unless it registered as streaming, then `out` is stdout itself).
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/dbf_table.h"

// The options every subcommand accepts.
struct DbfToolOptions {
  std::string filter;  // --filter EXPR
  bool hasFilter = false;
  bool ci = false;          // --ci
  bool noPartial = false;   // --no-partial
  bool useDeleted = false;  // --use-deleted
  bool exclusive = false;   // --exclusive
  bool readOnly = false;    // --read-only
  bool autoFlush = false;   // --auto-flush
  int userId = 0;           // --user-id N
  TdbLokProtocol lockProtocol = TdbLokProtocol::Default;  // --lock-protocol default|db4|clip|fox
  std::string dateFormat = "dd.mm.yyyy";                  // --date-format FMT (already applied)
};

struct DbfToolArgs {
  DbfToolOptions common;
  std::vector<std::string> positional;       // after the subcommand name; [0] is TABLE
  std::map<std::string, std::string> extra;  // subcommand options: "--raw" -> "", "--hold-ms" -> "500"

  bool Has(const std::string& option) const { return extra.count(option) != 0; }
  // The value of a valued option, or fallback when absent.
  std::string Value(const std::string& option, const std::string& fallback = {}) const;
  // positional[i]; throws "Missing argument <what>" when absent.
  const std::string& Positional(std::size_t i, const char* what) const;
};

struct DbfToolCommand {
  std::string name;
  std::vector<std::string> flags;   // subcommand options without a value, e.g. "--raw"
  std::vector<std::string> valued;  // subcommand options with a value, e.g. "--hold-ms"
  std::function<int(const DbfToolArgs&, std::ostream& out)> run;  // returns the exit status
  bool streaming = false;           // out is stdout directly
};

// Adds a subcommand; returns true. Two subcommands of one name abort the program.
bool DbfToolRegister(DbfToolCommand command);
// The registered subcommand of that name, or nullptr.
const DbfToolCommand* DbfToolFind(const std::string& name);
