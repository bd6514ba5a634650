/*
 * Builds the help and version texts from the command table and two fixed blocks. Help walks
 * CliCommands(), so a command added to the table shows up without a change here, while CommandHelp
 * describes a single entry; both finish with the common options and the exit statuses.
 */
#include "tools/talcards-cli/cli_help.h"

#include "build_constants.h"

namespace cli {
namespace {

constexpr const char* kCommonOptions =
    "Общие параметры:\n"
    "  --dir ПАПКА         папка программы (по умолчанию — папка, где лежит talcards-cli)\n"
    "  --codepage dos|win  кодировка выгружаемых файлов на этот запуск (по умолчанию —\n"
    "                      из talcards.ini, как в окне программы)\n"
    "  -h, --help          справка; КОМАНДА --help — справка по команде\n"
    "  --version           версия программы\n";

// Written by hand, so a change to what a command returns in RunCli has to be repeated here.
constexpr const char* kExitStatuses =
    "Коды завершения:\n"
    "  0  выполнено\n"
    "  1  ошибка (сообщение в потоке ошибок): командная строка, папка или таблица,\n"
    "     файл, организация, реестр или счет не найдены\n"
    "  3  на вопрос ответ «Нет» (export-credit без --again, import и import-register\n"
    "     уже загруженного файла без --again), нет отмеченных (list-marked), в реестре\n"
    "     есть замечания (check-register) или банк зачислил не все строки (import)\n"
    "  4  import выполнен, но часть строк файла пропущена\n";

std::string Line(const CliCommand& c) {
  // Avoids a trailing space for commands without a synopsis, such as orgs.
  return c.synopsis.empty() ? c.name : c.name + " " + c.synopsis;
}

}  // namespace

std::string Help() {
  std::string text =
      "Использование: talcards-cli [--dir ПАПКА] [--codepage dos|win] КОМАНДА ...\n"
      "\n"
      "Файлы обмена с банком из командной строки, теми же действиями, что и в окне\n"
      "программы: импорт ответа банка, реестры на открытие карт и зачисления,\n"
      "проверка и печать реестра, отметки сотрудников. Информационные строки —\n"
      "в стандартный вывод, сообщения и вопросы — в поток ошибок.\n"
      "\n"
      "Команды:\n";
  for (const CliCommand& c : CliCommands()) text += "  " + Line(c) + "\n      " + c.summary + "\n";
  return text + "\n" + kCommonOptions + "\n" + kExitStatuses;
}

std::string CommandHelp(const CliCommand& command) {
  // Summaries are stored without a final full stop because Help lists them bare; it is added here.
  std::string text = "Использование: talcards-cli [--dir ПАПКА] " + Line(command) + "\n\n" + command.summary + ".\n";
  // Details carry their own punctuation but no final newline, and may be empty, as for constants.
  if (!command.details.empty()) text += command.details + "\n";
  return text + "\n" + kCommonOptions + "\n" + kExitStatuses;
}

// Starting from a std::string makes + join texts; two character pointers cannot be added.
std::string VersionText() { return std::string("talcards-cli ") + build::kVersion + "\n"; }

}  // namespace cli
