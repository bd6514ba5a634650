// The import's index of the employee view.
//
// The import matches every line of a bank answer with "the first employee of
// the view, in table order" whose names (and birth date, when the line gives
// one) are equal to the line's. Searching the view once per line costs one
// pass over the table per line; this index gives the same answer from two
// hash maps built by one pass over the view and kept current as the import
// adds employees (an added employee is the last of the view, so it only
// becomes the answer for keys that had none).
//
// Keys compare as the table stores them: text cut to the column's width in
// code page 1251, trailing blanks dropped, letter case significant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace exchange {

inline constexpr int kNameWidth = 26;  // LAST_NAME, FIRST_NAME, SECOND_NAM
inline constexpr int32_t kNoDate = 0;  // the birth date of an employee who has none

// utf8 as a text column of `width` characters would hold it.
std::string AsStored(std::string_view utf8, int width);

struct EmployeeKey {
  std::string lastName, firstName, secondName;  // as stored
  std::optional<int32_t> birthday;              // a day number or kNoDate; none = by names alone
};

class EmployeeIndex {
 public:
  using Position = std::string;  // the view's bookmark of the record

  // Records an employee of the view. REQUIRES: called in the view's table
  // order, so that the first employee of every key is kept.
  void Add(const EmployeeKey& key, Position position);

  // The first employee with the key's names and birth date, or with the
  // key's names alone when the key has no birth date.
  std::optional<Position> Find(const EmployeeKey& key) const;

 private:
  std::unordered_map<std::string, Position> byNames_;
  std::unordered_map<std::string, Position> byNamesAndBirthday_;
};

}  // namespace exchange
