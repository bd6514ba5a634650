/*
 * Builds text keys from names and optional birth dates and looks employees up by them in two hash
 * maps. Add fills both maps and Find picks one by whether the key has a birth date.
 */
#include "exchange/employee_index.h"

#include "framework/data/cp1251.h"

namespace exchange {

namespace {

// The zero byte keeps field borders apart: "ab" + "c" and "a" + "bc" give different keys.
std::string NamesKey(const EmployeeKey& key) {
  std::string text = key.lastName;
  text += '\0';
  text += key.firstName;
  text += '\0';
  text += key.secondName;
  return text;
}

std::string BirthdayKey(const EmployeeKey& key) {
  return NamesKey(key) + '\0' + std::to_string(*key.birthday);
}

}  // namespace

// Cutting in 1251, one byte per character, cannot split a letter. Blanks go after the cut, which
// may expose one: "ab cd" at width 3 becomes "ab".
std::string AsStored(std::string_view utf8, int width) {
  std::string bytes = cp1251::FromUtf8(utf8);
  if (bytes.size() > static_cast<size_t>(width)) bytes.resize(width);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return cp1251::ToUtf8(bytes);
}

void EmployeeIndex::Add(const EmployeeKey& key, Position position) {
  // emplace leaves an existing entry alone, which is what keeps the first employee.
  byNames_.emplace(NamesKey(key), position);
  if (key.birthday) byNamesAndBirthday_.emplace(BirthdayKey(key), position);
}

std::optional<EmployeeIndex::Position> EmployeeIndex::Find(const EmployeeKey& key) const {
  const auto& map = key.birthday ? byNamesAndBirthday_ : byNames_;
  auto it = map.find(key.birthday ? BirthdayKey(key) : NamesKey(key));
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace exchange
