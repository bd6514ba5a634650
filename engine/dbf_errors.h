// Errors of the table engine.
//
// Every failure of the file layer is an exception whose what() is the exact
// English message a user sees. EDbfEncryption (key problems) is an EDbfError,
// so one catch of EDbfError covers the whole layer. Message patterns hold
// "%s" and "%d" placeholders that DbfMessage fills in order.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

class EDbfError : public std::runtime_error {
 public:
  explicit EDbfError(const std::string& message) : std::runtime_error(message) {}
};

class EDbfEncryption : public EDbfError {
 public:
  explicit EDbfEncryption(const std::string& message) : EDbfError(message) {}
};

// A text that is no date in the user's short date format.
class EDbfConvertError : public std::runtime_error {
 public:
  explicit EDbfConvertError(const std::string& message) : std::runtime_error(message) {}
};

// Replaces each "%s" / "%d" of the pattern by the next argument, in order.
std::string DbfMessage(std::string_view pattern, std::initializer_list<std::string_view> args);

// The message patterns of the file layer.
namespace dbf_msg {
inline constexpr const char* kFileNotFound = "File %s could not be found";
inline constexpr const char* kAccessDenied = "Access denied to file %s";
inline constexpr const char* kReadError = "Error on Read of file %s";
inline constexpr const char* kWriteError = "Error writing to %s";
inline constexpr const char* kSizeError = "Error getting FileSize for file %s";
inline constexpr const char* kFlushError = "Error on Flush for file %s";
inline constexpr const char* kUnlockError = "Error in Unlock of file %s";
inline constexpr const char* kCloseError = "Error in Close of file %s";
inline constexpr const char* kRenameError = "Error on Rename of file %s";
inline constexpr const char* kCreateError = "Could not create file %s";
inline constexpr const char* kFullAccess = "%s requires full access to file %s";
inline constexpr const char* kTruncateError = "Error in Truncate of file %s";
inline constexpr const char* kNotRegularFile = "%s is not a regular file";
inline constexpr const char* kLinkRefused = "%s is a symbolic link";
inline constexpr const char* kBadHeader = "Table Header for %s is invalid";
inline constexpr const char* kNoPassword = "No Password for encrypted file %s";
inline constexpr const char* kPasswordUnencrypted = "A Password is included for unencrypted file %s";
inline constexpr const char* kWrongPassword = "Invalid Password for encrypted file %s";
inline constexpr const char* kRecordRange = "Record number %d is not in table %s";
inline constexpr const char* kNumberTooBig = "numeric value too big in field %s";
inline constexpr const char* kInvalidNumeric = "Invalid numeric value in field %s";
inline constexpr const char* kInvalidValue = "Invalid %s value for field %s";
inline constexpr const char* kIncorrectType = "Field %s is the incorrect type";
inline constexpr const char* kNoField = "There is no field name %s";
inline constexpr const char* kAppendLock = "Could not lock file %s for appending";
inline constexpr const char* kInvalidDate = "'%s' is not a valid date";
}  // namespace dbf_msg
