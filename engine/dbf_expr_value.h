// Values of the expression language.
//
// Every node yields a TdbExpValue: a type code and, by type, a number, a truth
// value or a text. A text is a view: it points into the record buffer (field
// variables), into a literal, or into the storage of the node that produced
// it, and stays valid until that node is evaluated again or the record
// buffer changes. Number, Integer, Date and DateTime form the numeric family;
// they are all held in `number`.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class TdbExpType : int {
  Unknown = 0,
  Empty = 1,  // an argument that is not there
  Any = 2,    // only as the required type of a function argument
  Text = 3,
  Number = 4,
  Integer = 5,
  Date = 6,  // Julian day number; 0 = no date, kEmptyDate = CTOD of empty text
  DateTime = 7,
  Boolean = 8,
  Memo = 9,  // raw text of fields of other types
  Pointer = 10,
};

// The date CTOD makes of empty text.
inline constexpr double kEmptyDate = 1e100;

struct TdbExpValue {
  TdbExpType type = TdbExpType::Unknown;
  double number = 0;
  bool boolean = false;
  std::string_view text;
};

inline TdbExpValue MakeValue(TdbExpType type, double number = 0, bool boolean = false) {
  TdbExpValue v;
  v.type = type;
  v.number = number;
  v.boolean = boolean;
  return v;
}

// The type's name as messages show it ("Text", "Number", ...; "Invalid Value"
// above Pointer).
const char* TypeName(TdbExpType type);

inline bool IsNumericType(TdbExpType type) {
  return type == TdbExpType::Number || type == TdbExpType::Integer || type == TdbExpType::Date ||
         type == TdbExpType::DateTime;
}

inline bool IsTextType(TdbExpType type) {
  return type == TdbExpType::Text || type == TdbExpType::Memo;
}

// Whether two types may meet in one operation: equal, or both numeric.
inline bool TypesMatch(TdbExpType a, TdbExpType b) {
  return a == b || (IsNumericType(a) && IsNumericType(b));
}

// Whether a date value stands for no date (0 or the empty date).
inline bool IsNoDate(double day) { return day == 0 || day == kEmptyDate; }

// The day number of a date value (its whole part); none for no date and for
// a value no day number can be (not a number, beyond 32 bits).
inline std::optional<std::int32_t> DayNumber(double day) {
  if (IsNoDate(day) || !(day > -2147483649.0 && day < 2147483648.0)) return std::nullopt;
  return static_cast<std::int32_t>(day);
}
