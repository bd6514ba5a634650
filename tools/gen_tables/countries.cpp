/*
 * Joins two files on the English country name: the JSON list gives the codes and that name, the
 * message catalogue its Russian form. Each entry becomes a row of texts kept beside its numeric
 * code, which serves for sorting and is then dropped.
 */
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <stdexcept>

#include "tools/gen_tables/dictionaries.h"
#include "tools/gen_tables/mo_catalog.h"

namespace tables {
namespace {

QJsonArray ReadCountryList(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.string());
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError)
    throw std::runtime_error(path.string() + ": " + error.errorString().toStdString());
  // A missing key, or a document that is no object, yields an undefined value, which the array
  // test turns into the error.
  const QJsonValue list = doc.object().value(QStringLiteral("3166-1"));
  if (!list.isArray()) throw std::runtime_error(path.string() + ": no list of countries");
  return list.toArray();
}

// Russian names that the system's catalogue lacks (the list renamed the
// country after the catalogue was made).
const std::pair<int, const char*> kMissingNames[] = {{792, "Турция"}};

// A missing key and a value that is no string both come back empty.
std::string Text(const QJsonObject& entry, const char* key) {
  return entry.value(QLatin1String(key)).toString().toStdString();
}

}  // namespace

Dictionary CountryDictionary(const std::filesystem::path& countriesJson,
                             const std::filesystem::path& russianNamesMo) {
  const MoCatalog russian = MoCatalog::FromFile(russianNamesMo);
  std::vector<std::pair<int, Row>> countries;
  for (const QJsonValue& value : ReadCountryList(countriesJson)) {
    const QJsonObject entry = value.toObject();
    const std::string numeric = Text(entry, "numeric"), name = Text(entry, "name");
    if (numeric.empty() || name.empty())
      throw std::runtime_error(countriesJson.string() + ": an entry without code or name");
    // Going through a number drops leading zeros: "008" is stored as "8".
    const int code = std::stoi(numeric);
    std::string local = name;
    if (const std::string* found = russian.Find(name)) {
      local = *found;
    } else {
      // Asked only when the catalogue has no entry, so a catalogue text wins over this list.
      for (const auto& [missing, russianName] : kMissingNames)
        if (missing == code) local = russianName;
    }
    // The order must be that of the columns of dict_country.dbf: ICODE, CNAME, CA2, CA3, resident.
    countries.push_back({code, Row{std::to_string(code), local, Text(entry, "alpha_2"),
                                   Text(entry, "alpha_3"), code == kHomeCountry ? "1" : "0"}});
  }
  // Sorted by number, since as texts "100" would come before "36".
  std::sort(countries.begin(), countries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  Dictionary d{files::kDictCountry, {}};
  for (auto& c : countries) d.rows.push_back(std::move(c.second));
  return d;
}

}  // namespace tables
