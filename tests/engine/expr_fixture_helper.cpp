/*
 * Compiles an expression against a record's field list, evaluates it on the record's bytes and
 * prints the outcome as text that a test can compare. The field list and the bytes are built from
 * the same specs, so their offsets must agree. Exceptions become text as well, which makes an
 * expected error an ordinary table row.
 */
#include <cstdio>
#include <exception>

#include <gtest/gtest.h>

#include "tests/engine/dbf_table_fixture.h"
#include "tests/engine/expr_fixture.h"

namespace {

std::vector<TdbExpField> Fields(const std::vector<dbf_layout::FieldSpec>& specs) {
  std::vector<TdbExpField> fields;
  // Byte 0 of a record is the deletion flag, so fields start at 1: in the sample record NAME is at
  // 1, SECOND_NAM at 11 and PID at 21.
  int offset = 1;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const auto& s = specs[i];
    fields.push_back({s.name, s.type, static_cast<int>(i) + 1, offset, s.width, s.decimals});
    offset += s.width;
  }
  return fields;
}

std::string Shortest(double v) {
  char buf[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

ExprRecord::ExprRecord(std::vector<dbf_layout::FieldSpec> fields, std::vector<std::string> values, char flag)
    : bytes_(DbfRecord(fields, values, flag)), link_("/tmp/EMP.DBF", "EMP", Fields(fields)) {}

const ExprRecord& SampleRecord() {
  static const ExprRecord record(
      {{"NAME", 'C', 10}, {"SECOND_NAM", 'C', 10}, {"PID", 'N', 5}, {"SUM", 'N', 10, 2},
       {"BIRTHDAY", 'D', 8}, {"ACTIVE", 'L', 1}, {"DELETED", 'C', 1}},
      {"IVANOV", "PETROVICH", "   17", "    123.45", "19800101", "y", " "});
  return record;
}

std::string Eval(std::string_view text, const ExprRecord& record, bool caseInsensitive, bool partial) {
  try {
    TdbExpHandler h;
    h.Compile(text, TdbExpOptions{caseInsensitive, partial}, &record.Link());
    if (!h.HasTree()) return "no tree";
    const TdbExpValue& v = h.Evaluate(record.Data());
    const std::string type = TypeName(v.type);
    if (IsTextType(v.type)) return type + ":'" + std::string(v.text) + "'";
    if (v.type == TdbExpType::Boolean) return type + (v.boolean ? ":T" : ":F");
    return type + ":" + Shortest(v.number);
  } catch (const std::exception& e) {
    return std::string("error:") + e.what();
  }
}

void ExpectAll(const std::vector<ExprCase>& cases, const ExprRecord& record, bool ci, bool partial) {
  for (const ExprCase& c : cases) EXPECT_EQ(Eval(c.expr, record, ci, partial), c.expected) << c.expr;
}
