// The names the readers of the payroll-card documents look for (UTF-8).
// Elements are matched by their local names: a document is read the same
// with the standard's namespace, another one or none.
#pragma once

#include <string_view>

namespace exchange::xml::names {

inline constexpr std::string_view kRoot = "СчетаПК";
inline constexpr std::string_view kEmployee = "Сотрудник";
inline constexpr std::string_view kNpp = "Нпп";

// Body elements: the document kinds.
inline constexpr std::string_view kCardOpening = "ОткрытиеСчетов";
inline constexpr std::string_view kCredit = "ЗачислениеЗарплаты";
inline constexpr std::string_view kDismissal = "СписокУволенныхСотрудников";
inline constexpr std::string_view kAccountsResult = "РезультатОткрытияСчетов";
// The bank's confirmation of crediting: its name is not settled, both are read.
inline constexpr std::string_view kCreditResult = "ПодтверждениеЗачисленияЗарплаты";
inline constexpr std::string_view kCreditResultOther = "РезультатЗачисленияЗарплаты";

// Root attributes.
inline constexpr std::string_view kDocumentId = "ИдПервичногоДокумента";
inline constexpr std::string_view kOrgName = "НаименованиеОрганизации";
inline constexpr std::string_view kRegisterNumber = "НомерРеестра";
inline constexpr std::string_view kRegisterDate = "ДатаРеестра";

// Employee values.
inline constexpr std::string_view kLastName = "Фамилия";
inline constexpr std::string_view kFirstName = "Имя";
inline constexpr std::string_view kSecondName = "Отчество";
inline constexpr std::string_view kAccount = "ЛицевойСчет";
inline constexpr std::string_view kAmount = "Сумма";
inline constexpr std::string_view kWithheld = "ОбщаяСуммаУдержаний";
inline constexpr std::string_view kBirthday = "ДатаРождения";
inline constexpr std::string_view kDepositKind = "ВидВклада";  // its attribute below: the card type
inline constexpr std::string_view kDepositKindCode = "КодВидаВклада";
inline constexpr std::string_view kCardType = "ТипКарты";

// After the body.
inline constexpr std::string_view kIncomeCode = "КодВидаДохода";
inline constexpr std::string_view kCreditKind = "ВидЗачисления";
inline constexpr std::string_view kPaymentOrder = "ПлатежноеПоручение";
inline constexpr std::string_view kPurpose = "НазначениеПлатежа";
inline constexpr std::string_view kControlSums = "КонтрольныеСуммы";
inline constexpr std::string_view kRecordCount = "КоличествоЗаписей";
inline constexpr std::string_view kTotal = "СуммаИтого";

// A row's result in a confirmation, and its reason: their names are not
// settled, so a child whose name begins with one of these is taken.
inline constexpr std::string_view kResultPrefixes[] = {"Результат", "Статус", "Состояние"};
inline constexpr std::string_view kReasonPrefixes[] = {"Причина", "Комментари", "Описание", "Ошибка", "Сообщение"};

}  // namespace exchange::xml::names
