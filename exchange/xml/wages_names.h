// Names of the payroll-project XML exchange, shared by its writers and its
// readers: the namespace, the root and its attributes, the body element of
// each document kind, the employee's elements and the trailer. All UTF-8.
//
// One file is one document:
//   <СчетаПК xmlns="…/109" ДатаФормирования=… ИдПервичногоДокумента=… …>
//     <ОткрытиеСчетов | ЗачислениеЗарплаты | СписокУволенныхСотрудников | …>
//       <Сотрудник Нпп="1"> … </Сотрудник> …
//     </…>
//     [crediting: <ВидЗачисления/> <КодВидаДохода/> <ПлатежноеПоручение/>]
//     <КонтрольныеСуммы> <КоличествоЗаписей/> [<СуммаИтого/>] </КонтрольныеСуммы>
//   </СчетаПК>
// Dates are written YYYY-MM-DD, amounts with a decimal point and two
// decimals. A reader also accepts the root without the namespace.
#pragma once

namespace exchange::xml {

inline constexpr const char* kNamespace = "http://v8.1c.ru/edi/edi_stnd/109";

// ---- The root and its attributes.
inline constexpr const char* kRoot = "СчетаПК";
inline constexpr const char* kAttrFormed = "ДатаФормирования";          // YYYY-MM-DD
inline constexpr const char* kAttrContractNumber = "НомерДоговора";
inline constexpr const char* kAttrContractDate = "ДатаДоговора";        // YYYY-MM-DD
inline constexpr const char* kAttrOrgName = "НаименованиеОрганизации";
inline constexpr const char* kAttrInn = "ИНН";
inline constexpr const char* kAttrKpp = "КПП";
inline constexpr const char* kAttrAccount = "РасчетныйСчетОрганизации";  // 20 digits
inline constexpr const char* kAttrBik = "БИК";                           // 9 digits
inline constexpr const char* kAttrDocumentId = "ИдПервичногоДокумента";  // a GUID, fresh per file
inline constexpr const char* kAttrRegisterNumber = "НомерРеестра";       // crediting
inline constexpr const char* kAttrRegisterDate = "ДатаРеестра";          // crediting, YYYY-MM-DD

// ---- Body elements: what the file is.
inline constexpr const char* kCardOpening = "ОткрытиеСчетов";                // employer → bank
inline constexpr const char* kCardOpeningResult = "РезультатОткрытияСчетов";  // bank → employer
inline constexpr const char* kCrediting = "ЗачислениеЗарплаты";              // employer → bank
inline constexpr const char* kCreditingConfirmation = "ПодтверждениеЗачисленияЗарплаты";  // bank → employer
inline constexpr const char* kCreditingResult = "РезультатЗачисленияЗарплаты";           // the same, other wording
inline constexpr const char* kDismissal = "СписокУволенныхСотрудников";                  // employer → bank

// ---- An employee of any body.
inline constexpr const char* kEmployee = "Сотрудник";
inline constexpr const char* kAttrRowNumber = "Нпп";  // 1, 2, 3 … in file order
inline constexpr const char* kLastName = "Фамилия";
inline constexpr const char* kFirstName = "Имя";
inline constexpr const char* kPatronymic = "Отчество";
inline constexpr const char* kBankBranch = "ОтделениеБанка";
inline constexpr const char* kAccount = "ЛицевойСчет";  // 20 digits
inline constexpr const char* kAmount = "Сумма";
inline constexpr const char* kCurrency = "КодВалюты";
inline constexpr const char* kWithheld = "ОбщаяСуммаУдержаний";
inline constexpr const char* kDismissalDate = "ДатаУвольнения";  // dismissal list, YYYY-MM-DD

// Card opening: the employee's person and documents.
inline constexpr const char* kBirthDate = "ДатаРождения";
inline constexpr const char* kBirthPlace = "МестоРождения";
inline constexpr const char* kSex = "Пол";
inline constexpr const char* kCitizenship = "Гражданство";
inline constexpr const char* kIdentityDocument = "УдостоверениеЛичности";
inline constexpr const char* kDocumentKind = "ВидДокумента";
inline constexpr const char* kAttrDocumentCode = "Код";
inline constexpr const char* kDocumentSeries = "Серия";
inline constexpr const char* kDocumentNumber = "Номер";
inline constexpr const char* kDocumentIssued = "ДатаВыдачи";
inline constexpr const char* kDocumentIssuer = "КемВыдан";
inline constexpr const char* kDocumentIssuerCode = "КодПодразделения";
inline constexpr const char* kRegistrationAddress = "АдресПрописки";
inline constexpr const char* kAddrIndex = "Индекс";
inline constexpr const char* kAddrRegion = "Регион";
inline constexpr const char* kAddrDistrict = "Район";
inline constexpr const char* kAddrCity = "Город";
inline constexpr const char* kAddrSettlement = "НаселенныйПункт";
inline constexpr const char* kAddrStreet = "Улица";
inline constexpr const char* kAddrHouse = "Дом";
inline constexpr const char* kAddrBuilding = "Корпус";
inline constexpr const char* kAddrFlat = "Квартира";
inline constexpr const char* kPhone = "Телефон";
inline constexpr const char* kMobilePhone = "МобильныйТелефон";
inline constexpr const char* kEmbossed = "ЭмбоссированныйТекст";
inline constexpr const char* kEmbossedLine1 = "Поле1";
inline constexpr const char* kEmbossedLine2 = "Поле2";
inline constexpr const char* kCardKind = "ВидВклада";
inline constexpr const char* kAttrCardKindCode = "КодВидаВклада";

// Confirmations: the bank's answer per employee.
inline constexpr const char* kResult = "РезультатЗачисления";  // crediting, per employee
inline constexpr const char* kOpeningResult = "РезультатОткрытия";  // card opening, per employee
inline constexpr const char* kComment = "Комментарий";

// ---- Crediting, at root level after the body.
inline constexpr const char* kCreditKind = "ВидЗачисления";  // "01"
inline constexpr const char* kIncomeCode = "КодВидаДохода";  // one per file
inline constexpr const char* kPaymentOrder = "ПлатежноеПоручение";
inline constexpr const char* kPaymentPurpose = "НазначениеПлатежа";

// ---- The trailer of every list.
inline constexpr const char* kControlSums = "КонтрольныеСуммы";
inline constexpr const char* kRecordCount = "КоличествоЗаписей";
inline constexpr const char* kTotal = "СуммаИтого";  // crediting: sum of Сумма of the rows written

}  // namespace exchange::xml
