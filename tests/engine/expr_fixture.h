// Fixtures for the expression tests: one record of a small table held in
// memory, and an evaluation helper that prints the result (or the error) as
// text so that a failed expectation shows the value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_expr.h"
#include "engine/dbf_layout.h"

// A record of the table "EMP" with these fields; values are the fields'
// bytes (given with their padding, as the file holds them).
class ExprRecord {
 public:
  explicit ExprRecord(std::vector<dbf_layout::FieldSpec> fields, std::vector<std::string> values = {},
                      char flag = ' ');
  const TdbExpUserLink& Link() const { return link_; }
  const char* Data() const { return bytes_.data(); }

 private:
  std::string bytes_;
  TdbExpUserLink link_;
};

// The record the expression tests share: NAME C(10), SECOND_NAM C(10),
// PID N(5), SUM N(10,2), BIRTHDAY D, ACTIVE L, DELETED C(1).
const ExprRecord& SampleRecord();

// "Type:value" for the result of text on record (Text values in quotes,
// Boolean as T / F, numbers in shortest form), or "error:<message>".
std::string Eval(std::string_view text, const ExprRecord& record = SampleRecord(), bool caseInsensitive = false,
                 bool partial = true);

// One row of a table of cases: an expression and what Eval prints for it.
struct ExprCase {
  const char* expr;
  const char* expected;
};

// Expects Eval of every row (a failure names the expression).
void ExpectAll(const std::vector<ExprCase>& cases, const ExprRecord& record = SampleRecord(), bool ci = false,
               bool partial = true);
