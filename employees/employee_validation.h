// The checks of the employee editor's Save.
//
// ValidateEmployee collects every problem of the entries, one line each, in
// this order (texts are judged without leading and trailing blanks unless
// said otherwise; "missing X" is kMissing + X, "bad X" is kBadFormat + X):
//    1 family name empty                              missing "Фамилия"
//    2 first name empty                               missing "Имя"
//    3 no sex chosen                                  missing "Пол"
//    4 no birth date                                  missing "Дата рождения"
//    5 place of birth empty                           missing "Место рождения"
//    6 phone empty                                    missing "Моб. телефон"
//      phone not 10 characters or not starting "9"    bad "Моб. телефон" + kPhoneFormat
//    7 SNILS required (its look) and empty            missing "СНИЛС"
//      SNILS not empty and failing its checksum       bad "СНИЛС"
//    8 no document type chosen                        missing "Тип документа"
//    9 series empty                                   missing "Серия документа"
//   10 number empty                                   missing "Номер документа"
//   11 only for residency "Р" with document type "Р":
//      department code empty                          missing "Код подразделения документа"
//      code as typed (untrimmed) not 7 characters
//      or its 4th character not "-"                   bad "Код подразделения документа" + kPodrFormat
//   12 no date of issue                               missing "Дата выдачи документа"
//   13 issuer empty                                   missing "Кем выдан документ"
//   14 no citizenship chosen                          missing "Гражданство"
//   15 no region chosen                               missing "Регион"
//   16 settlement name but no settlement type         missing "Тип населенного пункта"
//   17 street empty                                   missing "Улица"
//   18 no street type chosen                          missing "Тип улицы"
//   19 house empty                                    missing "Дом"
//   20 card type empty                                missing "Тип карты"
//   21 account not empty and not 20 characters
//      or failing its control key                     bad "Номер счета"
// and then, for every text box in the window's order whose text holds a
// character that code page 1251 cannot store (it would be stored as "?"),
// kUnstorable + the box's label. Lengths count characters, not bytes.
#pragma once

#include <string>

#include "employees/editor_rules.h"

namespace employees {

inline constexpr const char* kMissing = "Не заполнено обязательное поле: ";
inline constexpr const char* kBadFormat = "Некорректный формат: ";
inline constexpr const char* kPhoneFormat = " необходимо указать в формате 9XXXXXXXXX";
inline constexpr const char* kPodrFormat = " необходимо указать в формате XXX-XXX";
inline constexpr const char* kUnstorable = "Недопустимые символы в поле: ";

// The lines above joined by CR LF, with none after the last; empty when the
// entries may be saved. Reads state.values and the SNILS look of state.looks.
std::string ValidateEmployee(const EditorState& state);

}  // namespace employees
