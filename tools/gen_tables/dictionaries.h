// Contents of the dictionary tables: one row per entry, values as UTF-8 text
// in the column order of the table's schema (numbers in decimal).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalog/table_catalog.h"

namespace tables {

using Row = std::vector<std::string>;

struct Dictionary {
  std::string file;
  std::vector<Row> rows;
};

// The numeric code of the home country; its row is marked resident.
inline constexpr int kHomeCountry = 643;

// Every dictionary whose contents are written here in the source: sex,
// document types, regions, settlement and street types, residence.
std::vector<Dictionary> FixedDictionaries();

// The country dictionary from the system's list of countries (a JSON file of
// entries with "numeric", "alpha_2", "alpha_3" and "name") and the Russian
// names of its message catalogue (an English name stays when it has none).
// Throws std::runtime_error naming the file that cannot be read or parsed.
Dictionary CountryDictionary(const std::filesystem::path& countriesJson,
                             const std::filesystem::path& russianNamesMo);

}  // namespace tables
