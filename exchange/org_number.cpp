#include "exchange/org_number.h"

#include "framework/data/cp1251.h"

namespace exchange {

namespace {

// Characters that act in a filter pattern or a path, or that no file name
// may hold.
constexpr std::string_view kForbidden = "*?'\"`[](){}<>/\\:|";

bool Forbidden(unsigned char c) {
  return c < 0x20 || c == 0x7F || kForbidden.find(static_cast<char>(c)) !=
                                      std::string_view::npos;
}

}  // namespace

std::optional<std::string> OrgNumberProblem(std::string_view number) {
  const std::string quoted = "«" + std::string(number) + "»";
  if (number.empty()) return "Номер реестра организации не указан.";
  if (!cp1251::Representable(number))
    return "Номер реестра организации содержит недопустимый символ: " + quoted;
  const std::string bytes = cp1251::FromUtf8(number);
  if (bytes.size() > static_cast<size_t>(kOrgNumberWidth))
    return "Номер реестра организации длиннее " +
           std::to_string(kOrgNumberWidth) + " символов: " + quoted;
  for (unsigned char c : bytes)
    if (Forbidden(c))
      return "Номер реестра организации содержит недопустимый символ: " + quoted;
  if (bytes.find("..") != std::string::npos || bytes == ".")
    return "Номер реестра организации содержит недопустимый символ: " + quoted;
  return std::nullopt;
}

}  // namespace exchange
