// Errors of the filter expression language.
//
// Every failure of compiling or evaluating an expression raises
// EDbfExpression; what() is the exact English message. It is an EDbfError so
// that one catch covers the whole engine.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/dbf_errors.h"

class EDbfExpression : public EDbfError {
 public:
  explicit EDbfExpression(const std::string& message) : EDbfError(message) {}
};

// Throws EDbfExpression with the pattern filled in.
[[noreturn]] inline void ThrowExpression(const char* pattern, std::initializer_list<std::string_view> args = {}) {
  throw EDbfExpression(DbfMessage(pattern, args));
}

// The message patterns of the expression language ("%s" / "%d" filled by
// DbfMessage in order).
namespace dbf_expr_msg {
inline constexpr const char* kSyntax = "Syntax Error in expression \"%s\"";
inline constexpr const char* kNoCloseParen = "Missing closing parentheses";
inline constexpr const char* kNoClosePeriod = "Missing closing period";
inline constexpr const char* kExpectLogical = "Expecting \".T.\" or \".F.\"";
inline constexpr const char* kNoCloseLiteral = "Missing closing \"%s\" on literal";
inline constexpr const char* kNoFunction = "There is no function for %s";
inline constexpr const char* kCannotEvaluate = "Expression cannot be evaluated";
inline constexpr const char* kTargetMissing = "Target value missing for %s operation";
inline constexpr const char* kSidesDiffer = "The two sides of an operation do not match";
inline constexpr const char* kValueRequired = "A %s value is required but invalid";
inline constexpr const char* kArgumentType = "%s needed for Argument %d of %s";
inline constexpr const char* kArgumentRange = "Argument for %s must be %s";
inline constexpr const char* kSameType = "All arguments for %s must be of the same type";
inline constexpr const char* kNoValue = "A value is required for %s";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kTooDeep = "Expression is nested too deeply";
}  // namespace dbf_expr_msg
