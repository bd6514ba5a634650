/*
 * Turns the program's arguments into a CommandLine or an error text, and supplies the texts for
 * runs that end before a window opens. The caller parses first and asks MissingDisplay only when
 * neither help nor version was requested, so those two work without a display. Nothing is printed
 * here; each text goes back to the caller.
 */
#include "app/command_line.h"

#include "build_constants.h"

namespace app {

std::optional<CommandLine> ParseCommandLine(const QStringList& args, std::string& error) {
  CommandLine line;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
      line.help = true;
    } else if (args[i] == QLatin1String("--version")) {
      line.version = true;
    } else if (args[i] == QLatin1String("--dir") && i + 1 < args.size() && !args[i + 1].isEmpty()) {
      // The increment consumes the folder, so the loop does not read it as an option of its own. A
      // repeated --dir replaces the earlier folder.
      line.programDir = args[++i].toStdString();
    } else if (args[i] == QLatin1String("--dir")) {
      // Reached when --dir comes last or an empty string follows it. An empty folder cannot be
      // accepted, because an empty programDir already means the program's own folder.
      error = "После --dir нужна папка программы.";
      return std::nullopt;
    } else {
      error = "Неизвестный параметр: " + args[i].toStdString() + ". Допустимо: --dir ПАПКА (справка: talcards --help)";
      return std::nullopt;
    }
  }
  return line;
}

std::string HelpText() {
  return "Использование: talcards [--dir ПАПКА]\n"
         "\n"
         "Зарплатный проект ТАЛ: организации и сотрудники, реестры зачисления и файлы\n"
         "обмена с банком. Таблицы программы лежат в её папке (таблицы DBF, кодировка 1251).\n"
         "\n"
         "Параметры:\n"
         "  --dir ПАПКА   работать с папкой программы ПАПКА, а не с папкой, где лежит программа\n"
         "  -h, --help    эта справка\n"
         "  --version     версия программы\n"
         "\n"
         "Программе нужен графический сеанс. Без него выгрузки и импорт выполняет\n"
         "talcards-cli (talcards-cli --help), таблицы читает dbftool (dbftool --help).\n"
         "\n"
         "Коды завершения: 0 — работа завершена; 1 — ошибка в командной строке,\n"
         "нет графического сеанса или запуск не удался (сообщение в потоке ошибок).\n";
}

std::string VersionText() { return std::string("talcards ") + build::kVersion + "\n"; }

namespace {

constexpr const char* kNeedsSession =
    "talcards: для окон программы нужен графический сеанс; без него работайте командой talcards-cli "
    "(talcards-cli --help).";

}  // namespace

std::optional<std::string> MissingDisplay(const std::function<const char*(const char*)>& env) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = env(name);
    // An empty value counts as unset; one non-empty variable of the three is enough.
    if (value && *value) return std::nullopt;
  }
  return std::string(kNeedsSession) + " Не задан ни DISPLAY, ни WAYLAND_DISPLAY.";
}

std::string UnreachableDisplay() {
  return std::string(kNeedsSession) + " Дисплей недоступен.";
}

}  // namespace app
