// The data layer's one exception class and the texts of its messages.
//
// Every failure the dataset framework reports is a DatabaseError whose
// what() is one of the English texts below with its %s filled in.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace data {

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

namespace msg {
inline constexpr std::string_view kNotEditing = "Dataset not in edit or insert mode";
inline constexpr std::string_view kFieldNotFound = "Field '%s' not found";
inline constexpr std::string_view kDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr std::string_view kDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr std::string_view kDataSetEmpty = "Cannot perform this operation on an empty dataset";
inline constexpr std::string_view kDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr std::string_view kFieldRequired = "Field '%s' must have a value";
inline constexpr std::string_view kFieldReadOnly = "Field '%s' cannot be modified";
inline constexpr std::string_view kTypeMismatch = "Type mismatch for field '%s', expecting: %s actual: %s";
inline constexpr std::string_view kDuplicateField = "Duplicate field name '%s'";
inline constexpr std::string_view kFieldAccess = "Cannot access field '%s' as type %s";
inline constexpr std::string_view kInvalidInteger = "'%s' is not a valid integer value for field '%s'";
inline constexpr std::string_view kInvalidFloat = "'%s' is not a valid floating point value for field '%s'";
inline constexpr std::string_view kInvalidBoolean = "'%s' is not a valid boolean value for field '%s'";
inline constexpr std::string_view kInvalidDate = "'%s' is not a valid date for field '%s'";
inline constexpr std::string_view kOutOfRange = "%s is not a valid value for field '%s'. The allowed range is %s to %s";
inline constexpr std::string_view kKeyCount = "Number of key values does not match number of key fields";
inline constexpr std::string_view kRecordNotFound = "Record not found";
inline constexpr std::string_view kTextNotHeld =
    "Field '%s' cannot hold the text: it is not UTF-8 or has characters outside code page 1251";
}  // namespace msg

// The pattern with each "%s" (or "%d") replaced by the next argument, in
// order; a placeholder left without an argument stays as it is.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// Throws DatabaseError(Format(pattern, args)).
[[noreturn]] void Raise(std::string_view pattern, std::initializer_list<std::string_view> args = {});

}  // namespace data
