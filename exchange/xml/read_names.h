// Names only the readers look for, beside the shared ones of wages_names.h
// (UTF-8). Elements are matched by their local names: a document is read the
// same with the standard's namespace, another one or none.
#pragma once

#include <string_view>

namespace exchange::xml::names {

// The card type of an opened account, where the bank gives it outside
// ВидВклада/@КодВидаВклада.
inline constexpr std::string_view kCardType = "ТипКарты";

// A row's result in a confirmation, and its reason: their names are not
// settled, so a child whose name begins with one of these is taken.
inline constexpr std::string_view kResultPrefixes[] = {"Результат", "Статус", "Состояние"};
inline constexpr std::string_view kReasonPrefixes[] = {"Причина", "Комментари", "Описание", "Ошибка", "Сообщение"};

}  // namespace exchange::xml::names
