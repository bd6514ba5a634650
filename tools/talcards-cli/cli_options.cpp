/*
 * Holds the table of commands and checks a command line against it. ParseCliOptions first looks
 * for help and version requests, then collects options and positional arguments in any order, and
 * only afterwards looks up the command and tests whether the options and arguments fit it. The
 * first problem found sets error and gives nullopt. RunCli counts on these checks and does not
 * repeat them.
 */
#include "tools/talcards-cli/cli_options.h"

#include <algorithm>
#include <charconv>

#include "tools/common/printable_text.h"

namespace cli {

namespace {

// An option that takes a value must be listed here; otherwise its value stays empty and the next
// argument is read as a positional one.
bool TakesValue(const std::string& option) {
  return option == "--dir" || option == "--codepage" || option == "--org" || option == "--register" ||
         option == "--account" || option == "--pdf";
}

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

// Text typed by the user passes through here before it is quoted in a message.
std::string Shown(const std::string& text) { return tools::PrintableText(text); }

// The register ID; error set when the text is no number or out of range.
std::optional<std::int32_t> ReadRegisterId(const std::string& text, std::string& error) {
  std::int32_t id = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, id);
  // from_chars moves past all the digits even when the number is too large, so ptr tells the cases
  // apart: "99999999999" is out of range, while "99999999999x" falls through to the "not a number"
  // message.
  if (ec == std::errc::result_out_of_range && ptr == end) {
    error = "Идентификатор реестра вне допустимого диапазона (до 2147483647): " + Shown(text);
    return std::nullopt;
  }
  // The whole text must be consumed: "12a" stops at the "a". Empty text, a leading space and a
  // leading plus are refused too, while a minus sign is accepted.
  if (ec != std::errc() || ptr != end) {
    error = "Идентификатор реестра должен быть числом: " + Shown(text);
    return std::nullopt;
  }
  return id;
}

}  // namespace

const std::vector<CliCommand>& CliCommands() {
  // Each entry gives name, synopsis, summary, details, permitted options and the name of its
  // argument. The option set drives the checks in ParseCliOptions: --org, --register and --pdf are
  // mandatory for a command that lists them, the rest are merely allowed. A non-empty argument
  // name means exactly one positional argument after the command. The list is static, so pointers
  // to its entries stay valid.
  static const std::vector<CliCommand> commands = {
      {"orgs", "", "организации папки программы: номер и название через табуляцию", "", {}, ""},
      {"constants", "", "константы этой сборки (сервер обновлений, реквизиты банка)", "", {}, ""},
      {"import", "ФАЙЛ | - [--dry-run] [--again]",
       "импорт организации и сотрудников из файла обмена (ответа банка)",
       "ФАЙЛ: текстовый файл обмена в кодировке Windows или DOS, или подтверждение банка\n"
       "в XML (открытие счетов, зачисление зарплаты) — формат узнаётся по содержимому;\n"
       "«-»: текст из стандартного ввода, как из буфера обмена. Каждое событие выводится\n"
       "строкой информационного окна.\n"
       "--dry-run: показать, что импорт добавил бы и обновил, ничего не записывая\n"
       "(таблицы папки программы не меняются).\n"
       "--again: загрузить файл, загруженный раньше (без него — код 3).\n"
       "Код 3: файл уже загружен, или банк не зачислил часть строк реестра.\n"
       "Код 4: импорт выполнен, но часть строк файла пропущена (они названы в выводе).",
       {"--dry-run", "--again"}, "ФАЙЛ"},
      {"import-register", "--org НОМЕР ФАЙЛ [--again]", "новый реестр из списка на зачисление зарплаты (XML)",
       "ФАЙЛ: список на зачисление (ЗачислениеЗарплаты) из программы расчёта зарплаты.\n"
       "Строки сопоставляются с работающими сотрудниками по лицевому счёту; строка без\n"
       "сотрудника, неверный счёт или несходящиеся контрольные суммы — ошибка, и ничего\n"
       "не записывается. Выводится ID нового реестра.\n"
       "--again: загрузить файл, загруженный раньше (без него — код 3).",
       {"--org", "--again"}, "ФАЙЛ"},
      {"registers", "--org НОМЕР", "реестры журнала организации",
       "Строка на реестр, через табуляцию: ID, номер, дата, резидентство, количество,\n"
       "сумма, отметка выгрузки, состояние (Отправлен, Зачислен, Зачислен частично,\n"
       "Не зачислен; пусто до выгрузки).",
       {"--org"}, ""},
      {"register-status", "--org НОМЕР --register ID", "результат зачисления каждой строки реестра",
       "Строка на строку реестра, через табуляцию: счет, фамилия, имя, отчество, сумма,\n"
       "результат банка и его текст (пусто, пока подтверждения не было); затем строки\n"
       "подтверждения, не найденные в реестре.",
       {"--org", "--register"}, ""},
      {"export-cards", "--org НОМЕР [--marked]", "реестр на открытие карт в папку TO_BANK",
       "Сотрудники организации без номера счета; --marked: только отмеченные.", {"--org", "--marked"}, ""},
      {"export-credit", "--org НОМЕР --register ID [--again]", "реестр зачисления в папку TO_BANK",
       "ID: идентификатор реестра журнала. Реестр, уже выгруженный раньше, выгружается\n"
       "снова только с --again; без него вопрос «Выгрузить повторно?» получает ответ «Нет» (код 3).",
       {"--org", "--register", "--again"}, ""},
      {"check-register", "--org НОМЕР --register ID", "проверка реестра зачисления перед отправкой в банк",
       "Каждое замечание — строкой в стандартный вывод, итог — информационной строкой:\n"
       "счета (нет счета, не 20 цифр, контрольный ключ, балансовый счет 40817 для\n"
       "резидентов и 40820 для нерезидентов, валюта 810, повтор в реестре, счет не тот,\n"
       "что у сотрудника в справочнике), суммы (не больше нуля; ВЗС больше суммы, ВЗС\n"
       "без КВД или с КВД 2 и 4), количество и сумма заголовка.\n"
       "Код 3: есть замечания.",
       {"--org", "--register"}, ""},
      {"print-register", "--org НОМЕР --register ID --pdf ФАЙЛ", "печатная форма реестра в файл PDF",
       "Та же печатная форма, что по кнопке «Печать» редактора реестра: A4, строки в\n"
       "порядке фамилий, как редактор показывает их при открытии. Файл заменяется.",
       {"--org", "--register", "--pdf"}, ""},
      {"list-marked", "--org НОМЕР", "список отмеченных сотрудников: счет, фамилия, имя, отчество",
       "Код 3: не отмечен ни один сотрудник.", {"--org"}, ""},
      {"mark", "--org НОМЕР (--all | --none | --account СЧЕТ ...)",
       "отметить сотрудников организации или снять отметку",
       "--all: отметить всех работающих сотрудников; --none: снять все отметки;\n"
       "--account СЧЕТ (можно повторять): отметить сотрудников с этим номером счета\n"
       "(вместе с --none: отмечены будут только они). Счет, которого нет у работающих\n"
       "сотрудников организации, — ошибка, и ничего не меняется. Отметки видят\n"
       "export-cards --marked и list-marked, как и окно программы.",
       {"--org", "--all", "--none", "--account"}, ""},
      {"make-demo", "ПАПКА", "папка программы с демонстрационными данными", "", {}, "ПАПКА"},
  };
  return commands;
}

const CliCommand* FindCliCommand(const std::string& name) {
  for (const CliCommand& c : CliCommands())
    if (c.name == name) return &c;
  // Null for an unknown name; the parser uses this both to report a wrong command and to pick
  // command names out of a help request.
  return nullptr;
}

std::string Usage() {
  return "Использование: talcards-cli [--dir ПАПКА] [--codepage dos|win] КОМАНДА ... "
         "(справка: talcards-cli --help)";
}

std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error) {
  CliOptions o;
  // Help wins over everything else, even where "--help" stands in the place of an option's value,
  // and nothing else on the line is checked.
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    o.help = true;
    for (const std::string& a : args)
      if (FindCliCommand(a)) o.command = a;
    return o;
  }
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    o.version = true;
    return o;
  }
  // The options seen, used three times: to refuse repeats, to check that each belongs to the
  // command, and to tell whether --org was given.
  std::set<std::string> given;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is an argument, since import takes it as standard input; anything else starting
    // with a dash is an option.
    if (a == "-" || !a.starts_with("-")) {
      positional.push_back(a);
      continue;
    }
    // The insertion comes first in the condition, so --account is recorded as well, although it
    // alone may be repeated.
    if (!given.insert(a).second && a != "--account") {
      error = "Параметр указан дважды: " + Shown(a);
      return std::nullopt;
    }
    std::string value;
    if (TakesValue(a)) {
      if (i + 1 >= args.size()) {
        error = "Не указано значение параметра " + a;
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like, so "--register -5" reads -5 as the
      // value. The reference a still names the option after i has moved on.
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
        error = "Кодировка должна быть dos или win: " + Shown(value);
        return std::nullopt;
      }
      o.codePage = value == "dos" ? core::CodePage::Dos : core::CodePage::Windows;
    } else if (a == "--org") {
      o.org = value;
    } else if (a == "--register") {
      o.registerId = ReadRegisterId(value, error);
      // ReadRegisterId has already set the error text.
      if (!o.registerId) return std::nullopt;
    } else if (a == "--account") {
      if (value.empty()) {
        error = "После --account нужен номер счета.";
        return std::nullopt;
      }
      // Repeated --account options add up, in the order given.
      o.accounts.push_back(value);
    } else if (a == "--pdf") {
      if (value.empty()) {
        error = "После --pdf нужно имя файла.";
        return std::nullopt;
      }
      o.pdf = value;
    } else if (a == "--marked") {
      o.marked = true;
    } else if (a == "--again") {
      o.again = true;
    } else if (a == "--dry-run") {
      o.dryRun = true;
    } else if (a == "--all") {
      o.markAll = true;
    } else if (a == "--none") {
      o.markNone = true;
    } else {
      error = "Неизвестный параметр: " + Shown(a);
      return std::nullopt;
    }
  }
  if (positional.empty()) {
    error = "Не указана команда.";
    return std::nullopt;
  }
  o.command = positional[0];
  // Looked up only after the whole line is read, because options may stand before the command.
  const CliCommand* command = FindCliCommand(o.command);
  if (!command) {
    error = "Неизвестная команда: " + Shown(o.command);
    return std::nullopt;
  }
  // --dir and --codepage pass for every command. The set is sorted, so with several misplaced
  // options the first by name is reported, not the first on the line.
  for (const std::string& option : given) {
    if (option != "--dir" && option != "--codepage" && !command->options.contains(option)) {
      error = "Параметр " + Shown(option) + " не относится к команде " + o.command;
      return std::nullopt;
    }
  }
  // The command itself counts as one: orgs wants 1 positional and import wants 2, so in "import a
  // b" the extra argument is positional[2], "b".
  const size_t wanted = command->argument.empty() ? 1 : 2;
  if (positional.size() < wanted) {
    error = o.command == "make-demo" ? "Не указана папка для демонстрационных данных." : "Не указан файл для импорта.";
    return std::nullopt;
  }
  if (positional.size() > wanted) {
    error = "Лишний аргумент: " + Shown(positional[wanted]);
    return std::nullopt;
  }
  if (wanted == 2) o.file = positional[1];
  // Whether --org was given is what counts here, whereas the checks for --register and --pdf below
  // look at the stored value.
  if (command->options.contains("--org") && !given.contains("--org")) {
    error = "Не указан номер реестра организации (--org).";
    return std::nullopt;
  }
  if (command->options.contains("--register") && !o.registerId) {
    error = "Не указан идентификатор реестра (--register).";
    return std::nullopt;
  }
  if (command->options.contains("--pdf") && o.pdf.empty()) {
    error = "Не указан файл PDF (--pdf).";
    return std::nullopt;
  }
  if (o.command == "mark") {
    const bool chosen = o.markAll || o.markNone || !o.accounts.empty();
    // --all excludes the other two, but --none may go with --account: "--none --account X" passes
    // and "--all --account X" is refused, as is a line with none of the three.
    if (!chosen || (o.markAll && (o.markNone || !o.accounts.empty()))) {
      error = "Команде mark нужен один выбор: --all, --none или --account СЧЕТ (--account можно вместе с --none).";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace cli
