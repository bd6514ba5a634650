/*
 * Tests a number for emptiness, then for forbidden characters, then for width, and returns the
 * first problem as a ready message.
 */
#include "exchange/org_number.h"

#include "core/org_number.h"
#include "framework/data/cp1251.h"

namespace exchange {

std::optional<std::string> OrgNumberProblem(std::string_view number) {
  if (number.empty()) return "Номер реестра организации не указан.";
  if (std::optional<std::string> problem = core::OrgNumberCharacterProblem(number)) return problem;
  // Width is counted in 1251 bytes, one per character: four Cyrillic letters take 8 bytes in UTF-8
  // and still fit.
  if (cp1251::FromUtf8(number).size() > static_cast<size_t>(kOrgNumberWidth))
    return "Номер реестра организации длиннее " + std::to_string(kOrgNumberWidth) + " символов: «" +
           std::string(number) + "»";
  return std::nullopt;
}

}  // namespace exchange
