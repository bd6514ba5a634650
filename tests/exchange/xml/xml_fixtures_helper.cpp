/*
 * Builds payroll-card XML for the tests by joining strings and can turn it into the bytes of a
 * chosen encoding. Each document builder starts with the prolog and the root element, adds one
 * numbered employee per row and closes the root itself. Values go in unescaped, so a test can pass
 * an entity reference, and has to escape a quote or ampersand it wants as plain text. The result
 * is a UTF-8 string that can go through Encoded before it is written to a file.
 */
#include "xml_fixtures.h"

#include "core/identifiers.h"
#include "framework/data/cp1251.h"

namespace exchange::test {
namespace {

// Encoded looks for this exact declaration, without the line break, so the two texts must change
// together.
constexpr const char* kProlog = "<?xml version=\"1.0\"?>\n";

// attrs must bring its own leading space, and the caller writes the closing tag.
std::string Root(const std::string& attrs, bool withNamespace = true) {
  return std::string("<СчетаПК") + (withNamespace ? std::string(" xmlns=\"") + kNs + "\"" : "") + attrs + ">\n";
}

std::string Names(const std::string& last, const std::string& first, const std::string& second) {
  return "<Фамилия>" + last + "</Фамилия><Имя>" + first + "</Имя>" +
         (second.empty() ? "" : "<Отчество>" + second + "</Отчество>");
}

}  // namespace

std::string PayrollXml(const std::vector<PayRow>& rows, const PayrollOptions& o) {
  std::string x =
      kProlog + Root(
                    " ДатаФормирования=\"2026-01-23\" НаименованиеОрганизации=\"ООО &quot;Ромашка&quot; &amp; К\" "
                    "НомерРеестра=\"7\" ДатаРеестра=\"" +
                        o.date + "\"",
                    o.withNamespace);
  x += "  <ЗачислениеЗарплаты>\n";
  int n = 0;
  for (const PayRow& r : rows) {
    x += "    <Сотрудник Нпп=\"" + std::to_string(++n) + "\">" + Names(r.last, r.first, r.second) +
         "<ОтделениеБанка/><ЛицевойСчет>" + r.account + "</ЛицевойСчет><Сумма>" + r.amount + "</Сумма>" +
         (r.withheld.empty() ? "" : "<ОбщаяСуммаУдержаний>" + r.withheld + "</ОбщаяСуммаУдержаний>") + "</Сотрудник>\n";
  }
  x += "  </ЗачислениеЗарплаты>\n  <ВидЗачисления>01</ВидЗачисления>\n";
  if (!o.incomeCode.empty()) x += "  <КодВидаДохода>" + o.incomeCode + "</КодВидаДохода>\n";
  x += "  <ПлатежноеПоручение><НазначениеПлатежа>Заработная плата за январь</НазначениеПлатежа></ПлатежноеПоручение>\n";
  // The total is written as given and not summed from the rows, which lets a test make it disagree
  // with them.
  x += "  <КонтрольныеСуммы><КоличествоЗаписей>" + (o.count.empty() ? std::to_string(rows.size()) : o.count) +
       "</КоличествоЗаписей><СуммаИтого>" + o.total + "</СуммаИтого></КонтрольныеСуммы>\n</СчетаПК>\n";
  return x;
}

std::string CreditConfirmationXml(const std::string& orgName, int number, const std::string& date,
                                  const std::vector<ConfirmedRow>& rows, const std::string& guid) {
  std::string x = kProlog + Root(" НаименованиеОрганизации=\"" + orgName + "\" НомерРеестра=\"" +
                                 std::to_string(number) + "\" ДатаРеестра=\"" + date + "\"" +
                                 (guid.empty() ? "" : " ИдПервичногоДокумента=\"" + guid + "\""));
  x += "  <ПодтверждениеЗачисленияЗарплаты>\n";
  int n = 0;
  for (const ConfirmedRow& r : rows)
    x += "    <Сотрудник Нпп=\"" + std::to_string(++n) + "\">" + Names(r.last, r.first, r.second) + "<ЛицевойСчет>" +
         r.account + "</ЛицевойСчет><РезультатЗачисления>" + r.result + "</РезультатЗачисления>" +
         (r.reason.empty() ? "" : "<Комментарий>" + r.reason + "</Комментарий>") + "</Сотрудник>\n";
  return x + "  </ПодтверждениеЗачисленияЗарплаты>\n</СчетаПК>\n";
}

std::string AccountsConfirmationXml(const std::string& orgName, const std::vector<OpenedRow>& rows) {
  std::string x = kProlog + Root(" НаименованиеОрганизации=\"" + orgName + "\"");
  x += "  <РезультатОткрытияСчетов>\n";
  int n = 0;
  for (const OpenedRow& r : rows)
    x += "    <Сотрудник Нпп=\"" + std::to_string(++n) + "\">" + Names(r.last, r.first, r.second) +
         (r.birthday.empty() ? "" : "<ДатаРождения>" + r.birthday + "</ДатаРождения>") +
         (r.account.empty() ? "" : "<ЛицевойСчет>" + r.account + "</ЛицевойСчет>") +
         (r.cardType.empty() ? "" : "<ВидВклада КодВидаВклада=\"" + r.cardType + "\"/>") + "<РезультатОткрытия>" +
         r.result + "</РезультатОткрытия>" + (r.reason.empty() ? "" : "<Комментарий>" + r.reason + "</Комментарий>") +
         "</Сотрудник>\n";
  return x + "  </РезультатОткрытияСчетов>\n</СчетаПК>\n";
}

std::string Encoded(const std::string& xml, const std::string& encoding) {
  if (encoding == "utf-8") return xml;
  if (encoding == "utf-8-bom") return "\xEF\xBB\xBF" + xml;
  // Any other name ends up in the declaration as given, but the bytes are windows-1251: "koi8-r"
  // declares one encoding and carries another.
  std::string text = xml;
  const std::string plain = "<?xml version=\"1.0\"?>";
  if (text.starts_with(plain)) text.replace(0, plain.size(), "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>");
  return cp1251::FromUtf8(text);
}

std::string ValidAccount(const std::string& first19) {
  // Tries 0 to 9 as the last digit and returns the first account that passes; the result is empty
  // if none does.
  for (char d = '0'; d <= '9'; ++d)
    if (core::IsValidAccount(first19 + d)) return first19 + d;
  return "";
}

}  // namespace exchange::test
