// Writing an XML list into TO_BANK: the organization's details checked, the
// file named, the document made with a fresh ИдПервичногоДокумента, the file
// put in place without replacing another, the file recorded in ps_sent.dbf,
// and its text put on the clipboard.
//
// File names: <org>_<yyyymmdd>_<n>_<kind>.xml, kind "open", "pay" or
// "fire", n the first number from 1 for which no such file exists.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "exchange/exchange_context.h"
#include "exchange/exchange_data.h"
#include "exchange/xml/wages_writer.h"

namespace exchange {

struct XmlListKind {
  const char* suffix;  // "open", "pay", "fire"
  const char* title;   // the log line before the file's path
};
inline constexpr XmlListKind kXmlCards{"open", "Выгрузка списка на открытие счетов (XML): "};
inline constexpr XmlListKind kXmlCredit{"pay", "Выгрузка реестра на зачисление денежных средств (XML): "};
inline constexpr XmlListKind kXmlDismissal{"fire", "Выгрузка списка уволенных сотрудников (XML): "};

// The organization's details for the root, read from the program folder.
// Throws ExchangeError naming the details it lacks (nothing is written).
core::OrgXmlDetails RequireXmlDetails(const Organization& org, const ExchangeContext& ctx);

// toBankDir / "<org>_<yyyymmdd>_<n>_<suffix>.xml" for n = `n`. Throws
// ExchangeError when the number cannot be part of a file name.
std::filesystem::path XmlExportPath(const std::filesystem::path& toBankDir, const std::string& orgNumber,
                                    std::chrono::year_month_day day, int n, const char* suffix);

// A fresh GUID, 36 characters in lower case without braces.
std::string NewDocumentId();

// Writes the document `make` gives for the header into the first free file
// name, logs the file and the encoding, records it in ps_sent.dbf (with
// registerId) and puts its text on the clipboard. Returns the file.
// Throws ExchangeError when the details are missing, the number is refused
// or the file cannot be written (nothing is then recorded).
std::filesystem::path WriteXmlList(const XmlListKind& kind, const Organization& org, std::int32_t registerId,
                                   const std::function<std::string(const xml::DocumentHeader&)>& make,
                                   const ExchangeContext& ctx);

}  // namespace exchange
