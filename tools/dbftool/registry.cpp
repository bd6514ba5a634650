/*
 * Holds the subcommands in one map keyed by name, which registration fills and lookups read. A
 * name taken twice ends the program at once.
 */
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "tools/dbftool/dbftool.h"

namespace dbftool {

namespace {

// The map is built on the first call, so a registration that runs while other files' statics are
// still being set up finds it ready.
std::map<std::string, DbfToolCommand>& Commands() {
  static std::map<std::string, DbfToolCommand> commands;
  return commands;
}

}  // namespace

bool DbfToolRegister(DbfToolCommand command) {
  // Copied first, because command is moved from below and the message still needs the name.
  std::string name = command.name;
  if (!Commands().emplace(name, std::move(command)).second) {
    std::fprintf(stderr, "dbftool: subcommand %s registered twice\n", name.c_str());
    std::abort();
  }
  return true;
}

const DbfToolCommand* DbfToolFind(const std::string& name) {
  auto it = Commands().find(name);
  return it == Commands().end() ? nullptr : &it->second;
}

const std::map<std::string, DbfToolCommand>& DbfToolCommands() { return Commands(); }

std::string DbfToolArgs::Value(const std::string& option, const std::string& fallback) const {
  auto it = extra.find(option);
  return it == extra.end() ? fallback : it->second;
}

const std::string& DbfToolArgs::Positional(std::size_t i, const char* what) const {
  if (i >= positional.size()) throw std::runtime_error(std::string("Missing argument ") + what);
  return positional[i];
}

}  // namespace dbftool
