// dbftool's subcommand registry and the options every subcommand shares.
//
// main.cpp parses the command line into DbfToolArgs and runs the registered
// subcommand of that name. A subcommand lives in its own file and registers
// itself at static-initialisation time, with the texts of its --help:
//
//   static const bool registered = DbfToolRegister({
//       .name = "info", .arguments = "TABLE", .summary = "the table's layout as JSON",
//       .run = RunInfo});
//
// Before a subcommand runs, main has checked its options (each one it or the
// common set knows, each value present) and that no positional argument is
// beyond mostArgs; the subcommand checks the values it reads before it opens
// anything, so that a bad argument changes nothing.
//
// Error rule: a subcommand throws (any std::exception) to fail; main then
// prints nothing more on stdout, the message on one line of stderr (control
// characters and bytes that are not UTF-8 shown escaped) and exits 1; output
// that cannot be written fails so too ("Cannot write the output").
// Output written to `out` reaches stdout only when the subcommand returns, so
// a failing one has printed nothing there, unless it registered as streaming:
// then `out` is stdout itself and what it wrote before failing stays (list
// writes whole lines only).
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/dbf_table.h"

namespace dbftool {

// Exit statuses.
inline constexpr int kToolOk = 0;
inline constexpr int kToolError = 1;
inline constexpr int kToolNotFound = 2;  // locate found no record

// The options every subcommand accepts.
struct DbfToolOptions {
  std::string filter;  // --filter EXPR
  bool hasFilter = false;
  bool ci = false;                                        // --ci
  bool noPartial = false;                                 // --no-partial
  bool useDeleted = false;                                // --use-deleted
  bool exclusive = false;                                 // --exclusive
  bool readOnly = false;                                  // --read-only
  bool autoFlush = false;                                 // --auto-flush
  int userId = 0;                                         // --user-id N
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

inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

struct DbfToolCommand {
  std::string name{};
  std::string arguments{};            // its synopsis after the name, e.g. "TABLE RECNO [--raw]"
  std::string summary{};              // one line for the list of subcommands
  std::string details{};              // further lines of its --help; may be empty
  std::vector<std::string> flags{};   // subcommand options without a value, e.g. "--raw"
  std::vector<std::string> valued{};  // subcommand options with a value, e.g. "--hold-ms"
  std::size_t mostArgs = 1;           // positional arguments at most, TABLE included; kAnyNumber: no limit
  std::function<int(const DbfToolArgs&, std::ostream& out)> run{};  // returns the exit status
  bool streaming = false;                                           // out is stdout directly
};

// Adds a subcommand; returns true. Two subcommands of one name abort the program.
bool DbfToolRegister(DbfToolCommand command);
// The registered subcommand of that name, or nullptr.
const DbfToolCommand* DbfToolFind(const std::string& name);
// Every registered subcommand, by name.
const std::map<std::string, DbfToolCommand>& DbfToolCommands();

}  // namespace dbftool
