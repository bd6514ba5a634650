/*
 * Turns the free wording of a bank's answer into a status. ResultOf picks the result and reason
 * texts out of an employee's values by the beginnings of element names; ClassifyCredit and
 * AccountOpened then search the lowered text for word stems. In both, the order of the tests
 * decides, because a refusal often contains the stem of a success.
 */
#include "exchange/xml/bank_result.h"

#include <QString>
#include <initializer_list>

#include "exchange/xml/read_names.h"

namespace exchange::xml {
namespace {

bool StartsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view p : prefixes)
    if (name.starts_with(p)) return true;
  return false;
}

bool HasAny(const QString& lower, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lower.contains(QString::fromUtf8(w))) return true;
  return false;
}

// Besides the case, ё becomes е, so the stems below are written with е only: «Счёт» is matched by
// «счет».
QString Lower(const std::string& s) {
  return QString::fromStdString(s).toLower().replace(QChar(0x0451), QChar(0x0435));
}

}  // namespace

RowResult ResultOf(const Values& values) {
  std::string result, reason;
  for (const auto& [path, text] : values) {
    // Paths with @ are attributes; an empty text must not take the place of a later filled one.
    if (text.empty() || path.find('@') != std::string::npos) continue;
    // The last path segment is the element's own name; with no slash, rfind gives npos, npos + 1
    // wraps to 0 and the whole path is used.
    const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    if (result.empty() &&
        StartsWithAny(name, {names::kResultPrefixes[0], names::kResultPrefixes[1], names::kResultPrefixes[2]}))
      result = text;
    else if (reason.empty() &&
             StartsWithAny(name, {names::kReasonPrefixes[0], names::kReasonPrefixes[1], names::kReasonPrefixes[2],
                                  names::kReasonPrefixes[3], names::kReasonPrefixes[4]}))
      reason = text;
  }
  RowResult r;
  r.text = result.empty() ? reason : reason.empty() ? result : result + "; " + reason;
  r.reason = reason.empty() ? result : reason;
  return r;
}

CreditResult ClassifyCredit(const RowResult& r) {
  const QString words = Lower(r.text);
  // Checked before the success stems since «не зачислено» contains «зачисл». For example, «Отказ;
  // Счёт закрыт» is refused here, skips the success test and ends as AccountClosed.
  const bool refused = words.isEmpty() || HasAny(words, {"не зачисл", "незачисл", "отказ", "ошибк", "отклон",
                                                         "не принят", "не выполн", "не провед"});
  if (!refused && HasAny(words, {"зачисл", "успешн", "выполнен", "проведен", "принят"})) return CreditResult::Credited;
  if (HasAny(words, {"закрыт"})) return CreditResult::AccountClosed;
  if (HasAny(words, {"не найден", "не существ", "отсутств", "нет счет", "не открыт"}))
    return CreditResult::AccountMissing;
  if (HasAny(words, {"фио", "фамили", "имя", "имени", "отчеств", "наименован"})) return CreditResult::WrongName;
  return CreditResult::NotCredited;
}

bool AccountOpened(const RowResult& r, bool hasAccount) {
  const QString words = Lower(r.text);
  if (words.isEmpty()) return hasAccount;
  if (HasAny(words, {"не открыт", "неоткрыт", "отказ", "ошибк", "отклон", "не выполн"})) return false;
  // Success words count only together with an account number; «ok» and «ок» must be the whole
  // text, as a search would also find «ок» inside «срок».
  return hasAccount && (HasAny(words, {"открыт", "успешн", "выполнен", "принят"}) || words == "ok" || words == "ок");
}

}  // namespace exchange::xml
