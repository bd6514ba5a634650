#include "tools/talcards-cli/cli_options.h"

#include <charconv>
#include <map>
#include <set>

namespace cli {

namespace {

// The options each command accepts besides --dir and --codepage.
const std::map<std::string, std::set<std::string>>& Commands() {
  static const std::map<std::string, std::set<std::string>> commands = {
      {"orgs", {}},
      {"constants", {}},
      {"export-cards", {"--org", "--marked"}},
      {"export-credit", {"--org", "--register", "--again"}},
      {"import", {}},
      {"list-marked", {"--org"}},
      {"make-demo", {}},
  };
  return commands;
}

bool TakesValue(const std::string& option) {
  return option == "--dir" || option == "--codepage" || option == "--org" || option == "--register";
}

bool ReadInt(const std::string& text, std::int32_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Usage() {
  return "Использование: talcards-cli [--dir ПАПКА] [--codepage dos|win] КОМАНДА\n"
         "  orgs\n"
         "  constants\n"
         "  export-cards --org НОМЕР [--marked]\n"
         "  export-credit --org НОМЕР --register ID [--again]\n"
         "  import ФАЙЛ | import -\n"
         "  list-marked --org НОМЕР\n"
         "  make-demo ПАПКА";
}

std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error) {
  CliOptions o;
  std::set<std::string> given;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-" || !a.starts_with("-")) {
      positional.push_back(a);
      continue;
    }
    if (!given.insert(a).second) {
      error = "Параметр указан дважды: " + a;
      return std::nullopt;
    }
    std::string value;
    if (TakesValue(a)) {
      if (i + 1 >= args.size()) {
        error = "Не указано значение параметра " + a;
        return std::nullopt;
      }
      value = args[++i];
    }
    if (a == "--dir") {
      // As for the application: an empty folder is not the program's own.
      if (value.empty()) {
        error = "После --dir нужна папка программы.";
        return std::nullopt;
      }
      o.dir = value;
    } else if (a == "--codepage") {
      if (value != "dos" && value != "win") {
        error = "Кодировка должна быть dos или win: " + value;
        return std::nullopt;
      }
      o.codePage = value == "dos" ? core::CodePage::Dos : core::CodePage::Windows;
    } else if (a == "--org") {
      o.org = value;
    } else if (a == "--register") {
      std::int32_t id = 0;
      if (!ReadInt(value, id)) {
        error = "Идентификатор реестра должен быть числом: " + value;
        return std::nullopt;
      }
      o.registerId = id;
    } else if (a == "--marked") {
      o.marked = true;
    } else if (a == "--again") {
      o.again = true;
    } else {
      error = "Неизвестный параметр: " + a;
      return std::nullopt;
    }
  }
  if (positional.empty()) {
    error = "Не указана команда.";
    return std::nullopt;
  }
  o.command = positional[0];
  auto command = Commands().find(o.command);
  if (command == Commands().end()) {
    error = "Неизвестная команда: " + o.command;
    return std::nullopt;
  }
  for (const std::string& option : given) {
    if (option != "--dir" && option != "--codepage" && !command->second.contains(option)) {
      error = "Параметр " + option + " не относится к команде " + o.command;
      return std::nullopt;
    }
  }
  const bool demo = o.command == "make-demo";
  const size_t wanted = o.command == "import" || demo ? 2 : 1;
  if (positional.size() != wanted) {
    error = wanted == 2 && positional.size() < 2
                ? (demo ? "Не указана папка для демонстрационных данных." : "Не указан файл для импорта.")
                : "Лишний аргумент: " + positional.back();
    return std::nullopt;
  }
  if (wanted == 2) o.file = positional[1];
  if (command->second.contains("--org") && !given.contains("--org")) {
    error = "Не указан номер реестра организации (--org).";
    return std::nullopt;
  }
  if (command->second.contains("--register") && !o.registerId) {
    error = "Не указан идентификатор реестра (--register).";
    return std::nullopt;
  }
  return o;
}

}  // namespace cli
