/*
 * Runs every check on an EditorState and gathers the messages in a Problems list, which is joined
 * into one text at the end. No check stops the others, so the order of the calls is the order of
 * the lines. The SNILS look and the residency letter are taken as they stand in the state, so
 * UpdateResidency must have run since the last change of citizenship or document type.
 */
#include "employees/employee_validation.h"

#include <string_view>
#include <utility>
#include <vector>

#include "core/identifiers.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace employees {

namespace {

// In UTF-8 each byte after the first of a character has the form 10xxxxxx. The letter "Р" is D0
// A0: D0 masks to C0 and starts a character, A0 masks to 80 and continues it, so CharCount gives 1
// for two bytes.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The number of characters of a UTF-8 text.
std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// The n-th character (from 1) of a UTF-8 text; empty when there is none.
std::string_view NthChar(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    // Only bytes that start a character raise seen, so i stops on the first byte of the n-th one.
    // For "123-456" and n = 4 it stops at i = 3 and the result is "-".
    if (!IsContinuation(s[i]) && ++seen == n) break;
  }
  if (i >= s.size()) return {};
  std::size_t end = i + 1;
  while (end < s.size() && IsContinuation(s[end])) ++end;
  return s.substr(i, end - i);
}

bool Empty(std::string_view text) { return data::Trim(text).empty(); }

class Problems {
 public:
  void Missing(const char* what) { lines_.push_back(std::string(kMissing) + what); }
  void Bad(const char* what, const char* format = "") { lines_.push_back(std::string(kBadFormat) + what + format); }
  void Unstorable(const char* label) { lines_.push_back(std::string(kUnstorable) + label); }
  std::string Joined() const {
    std::string text;
    for (const std::string& line : lines_) {
      // The separator goes before every line but the first, so no problems give an empty text.
      if (!text.empty()) text += "\r\n";
      text += line;
    }
    return text;
  }

 private:
  std::vector<std::string> lines_;
};

void CheckPhone(const std::string& phone, Problems& p) {
  const std::string_view trimmed = data::Trim(phone);
  if (trimmed.empty()) return p.Missing("Моб. телефон");
  if (CharCount(trimmed) != 10 || trimmed.front() != '9') p.Bad("Моб. телефон", kPhoneFormat);
}

void CheckSnils(const EditorState& state, Problems& p) {
  const std::string_view snils = data::Trim(state.values.snils);
  if (snils.empty()) {
    // The look decides only whether an empty number is a problem; a number that was entered is
    // checked even when it is optional.
    if (state.looks.snilsRequired) p.Missing("СНИЛС");
  } else if (!core::IsValidSnils(snils)) {
    p.Bad("СНИЛС");
  }
}

void CheckDepartmentCode(const EmployeeValues& v, Problems& p) {
  // Since the residency rule gives "Р" together with a passport only for citizenship 643, other
  // passport holders leave here.
  if (data::Trim(v.citizen) != kResident || v.docType != kDocPassport) return;
  if (Empty(v.docPodr)) return p.Missing("Код подразделения документа");
  // The untrimmed text is measured: "123-456" passes, but with a trailing blank it has 8
  // characters and is refused.
  if (CharCount(v.docPodr) != 7 || NthChar(v.docPodr, 4) != "-") p.Bad("Код подразделения документа", kPodrFormat);
}

void CheckAccount(const std::string& account, Problems& p) {
  const std::string_view trimmed = data::Trim(account);
  if (trimmed.empty()) return;
  // size() counts bytes, so 20 characters with a Cyrillic letter among them fail here, before the
  // control key is tested.
  if (trimmed.size() != 20 || !core::IsValidAccount(trimmed)) p.Bad("Номер счета");
}

// Every text box, in the window's order, with its label.
void CheckCodePage(const EmployeeValues& v, Problems& p) {
  // The pairs point into v and copy no text. A box can be reported here in addition to an earlier
  // line: a phone of "9é" has a bad format and also a character outside the code page.
  const std::pair<const std::string*, const char*> boxes[] = {
      {&v.lastName, "Фамилия"},
      {&v.firstName, "Имя"},
      {&v.secondName, "Отчество"},
      {&v.birthPlace, "Место рождения"},
      {&v.phone, "Моб. телефон"},
      {&v.snils, "СНИЛС"},
      {&v.docSeries, "Серия"},
      {&v.docNumber, "Номер"},
      {&v.docPodr, "Код подразд."},
      {&v.docWho, "Кем выдан"},
      {&v.district, "Район"},
      {&v.city, "Город"},
      {&v.place, "Нас. пункт"},
      {&v.street, "Улица"},
      {&v.house, "Дом"},
      {&v.body, "Корп."},
      {&v.flat, "Кв."},
      {&v.cardType, "Тип карты"},
      {&v.account, "Номер счета"},
      {&v.latinLastName, "Фамилия (лат)"},
      {&v.latinFirstName, "Имя (лат)"},
  };
  for (const auto& [text, label] : boxes) {
    if (!cp1251::Representable(*text)) p.Unstorable(label);
  }
}

}  // namespace

std::string ValidateEmployee(const EditorState& state) {
  const EmployeeValues& v = state.values;
  Problems p;
  if (Empty(v.lastName)) p.Missing("Фамилия");
  if (Empty(v.firstName)) p.Missing("Имя");
  if (!v.sex) p.Missing("Пол");
  if (v.birthday.IsNull()) p.Missing("Дата рождения");
  if (Empty(v.birthPlace)) p.Missing("Место рождения");
  CheckPhone(v.phone, p);
  CheckSnils(state, p);
  if (!v.docType) p.Missing("Тип документа");
  if (Empty(v.docSeries)) p.Missing("Серия документа");
  if (Empty(v.docNumber)) p.Missing("Номер документа");
  CheckDepartmentCode(v, p);
  if (v.docWhen.IsNull()) p.Missing("Дата выдачи документа");
  if (Empty(v.docWho)) p.Missing("Кем выдан документ");
  if (!v.country) p.Missing("Гражданство");
  if (!v.region) p.Missing("Регион");
  // The same condition under which WriteColumns stores the settlement type.
  if (!Empty(v.place) && !v.placeType) p.Missing("Тип населенного пункта");
  if (Empty(v.street)) p.Missing("Улица");
  if (!v.streetType) p.Missing("Тип улицы");
  if (Empty(v.house)) p.Missing("Дом");
  if (Empty(v.cardType)) p.Missing("Тип карты");
  CheckAccount(v.account, p);
  CheckCodePage(v, p);
  return p.Joined();
}

}  // namespace employees
