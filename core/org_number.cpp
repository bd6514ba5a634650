/*
 * Judges a number in two stages: the character check converts it to code page 1251 and tests the
 * bytes, and OrgNumberProblem puts the test for an empty number before it and the test for length
 * after it. Both give the message to show, or nullopt. OrganizationKey stands apart: it cuts
 * trailing blanks and judges nothing.
 */
#include "core/org_number.h"

#include "core/catalog/table_catalog.h"
#include "framework/data/cp1251.h"
#include "framework/data/trim.h"

namespace core {
namespace {

// Characters that act in a filter pattern or a path, or that no file name
// may hold.
constexpr std::string_view kForbidden = "*?'\"`[](){}<>/\\:|";

bool Forbidden(unsigned char c) {
  return c < 0x20 || c == 0x7F || kForbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string_view OrganizationKey(std::string_view org) { return data::TrimRightBlanks(org); }

int OrgNumberWidth() {
  static const int width = tables::FindColumn(tables::files::kOrganizations, tables::col::kCNumberOrg)->width;
  return width;
}

std::optional<std::string> OrgNumberCharacterProblem(std::string_view number) {
  const std::string problem = "Номер реестра организации содержит недопустимый символ: «" + std::string(number) + "»";
  // Tested before the conversion, so that the byte checks below see the number as it was typed.
  if (!cp1251::Representable(number)) return problem;
  const std::string bytes = cp1251::FromUtf8(number);
  for (unsigned char c : bytes)
    if (Forbidden(c)) return problem;
  // Two dots are refused anywhere, one dot only as the whole number: "1.2" passes, "1..2" and "."
  // do not.
  if (bytes.find("..") != std::string::npos || bytes == ".") return problem;
  return std::nullopt;
}

std::optional<std::string> OrgNumberProblem(std::string_view number) {
  if (number.empty()) return "Номер реестра организации не указан.";
  if (std::optional<std::string> problem = OrgNumberCharacterProblem(number)) return problem;
  // Counted in 1251 bytes, one per character; UTF-8 would count a Cyrillic letter twice.
  if (cp1251::FromUtf8(number).size() > static_cast<size_t>(OrgNumberWidth()))
    return "Номер реестра организации длиннее " + std::to_string(OrgNumberWidth()) + " символов: «" +
           std::string(number) + "»";
  return std::nullopt;
}

}  // namespace core
