// Amounts of the exchange counted in kopecks, never in floating point, so a
// control sum compares to the kopeck.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace exchange::xml {

// "7000.00", "7000,00", "7000.5", "7000" → kopecks; blanks around ignored.
// nullopt for a sign, a thousand separator, more than two decimals, more
// than 13 integer digits or anything else.
std::optional<std::int64_t> ParseKopecks(std::string_view text);

// 700000 → "7000.00".
std::string KopecksText(std::int64_t kopecks);

// The amount of a kopeck count as the register tables hold it.
inline double KopecksToAmount(std::int64_t kopecks) { return static_cast<double>(kopecks) / 100.0; }

}  // namespace exchange::xml
