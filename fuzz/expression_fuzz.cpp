// The expression compiler and evaluator on any text, over a small table.
//
// Input: one byte of options (bit 0 case-insensitive, bit 1 no partial
// compare), the expression text up to the first line feed, and after it the
// bytes of one more record (cut or padded to the record length), so that
// field reads meet damaged records too. A text may fail to compile, and an
// evaluation may fail, only with the engine's error or the date parser's
// conversion error (CTOD and date literals of a text that is no date);
// evaluating the records
// again in the opposite order gives every record the same result, so no
// value a node keeps from its last evaluation leaks into the next one.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dbf_expr.h"
#include "engine/dbf_expr_errors.h"
#include "framework/data/cp1251.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Column {
  const char* name;
  char type;
  int width;
  int decimals;
};

constexpr Column kColumns[] = {{"NAME", 'C', 12, 0},    {"SECOND_NAM", 'C', 10, 0}, {"PID", 'N', 5, 0},
                               {"SUMMA", 'N', 10, 2},   {"BIRTHDAY", 'D', 8, 0},     {"ACTIVE", 'L', 1, 0},
                               {"RATE", 'F', 8, 3},     {"DELETED", 'C', 1, 0}};

// Field texts (UTF-8 here, code page 1251 in the records).
const std::vector<std::vector<std::string>> kRows = {
    {"ИВАНОВ", "ПЕТРОВИЧ", "17", "123.45", "19800101", "T", "0.5", " "},
    {"Petrov", "", "-3", "-0.01", "20240229", "f", "", "*"},
    {"", "", "", "", "", "?", "1e3", ""},
};

std::vector<TdbExpField> Fields() {
  std::vector<TdbExpField> fields;
  int offset = 1;
  int number = 1;
  for (const Column& c : kColumns) {
    fields.push_back({c.name, c.type, number++, offset, c.width, c.decimals});
    offset += c.width;
  }
  return fields;
}

int RecordLength() {
  int length = 1;
  for (const Column& c : kColumns) length += c.width;
  return length;
}

// A record as the file holds it: deletion byte, then each field padded.
std::string Record(const std::vector<std::string>& values) {
  std::string bytes(values.back() == "*" ? "*" : " ");
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    std::string v = cp1251::FromUtf8(values[i]);
    v.resize(static_cast<std::size_t>(kColumns[i].width), ' ');
    bytes += v;
  }
  return bytes;
}

struct State : TdbExpTableState {
  int recNo = 0;
  int count = 0;
  int CurrentRecNo() const override { return recNo; }
  bool AtBOF() const override { return recNo == 1; }
  bool AtEOF() const override { return recNo > count; }
};

// The result as text: type and value, or the error's message.
std::string Outcome(TdbExpHandler& handler, const std::string& record) {
  try {
    const TdbExpValue& v = handler.Evaluate(record.data());
    std::string text = std::to_string(static_cast<int>(v.type)) + ":";
    if (IsTextType(v.type)) return text + std::string(v.text);
    if (v.type == TdbExpType::Boolean) return text + (v.boolean ? "T" : "F");
    if (std::isnan(v.number)) return text + "nan";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v.number);
    return text + buf;
  } catch (const EDbfError& e) {
    return std::string("error:") + e.what();
  } catch (const EDbfConvertError& e) {
    return std::string("error:") + e.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input = fuzz::Bytes(data + 1, size - 1);
  const std::size_t end = input.find('\n');
  const std::string_view text = input.substr(0, end);

  std::vector<std::string> records;
  for (const auto& row : kRows) records.push_back(Record(row));
  if (end != std::string_view::npos) {
    std::string extra(input.substr(end + 1));
    extra.resize(static_cast<std::size_t>(RecordLength()), ' ');
    records.push_back(extra);
  }

  static State state;
  static const TdbExpUserLink link("/tmp/EMP.DBF", "EMP", Fields(), &state);
  state.count = static_cast<int>(records.size());
  TdbExpHandler handler;
  try {
    handler.Compile(text, TdbExpOptions{(data[0] & 1) != 0, (data[0] & 2) == 0}, &link);
  } catch (const EDbfError&) {
    return 0;
  } catch (const EDbfConvertError&) {
    return 0;
  }
  if (!handler.HasTree()) return 0;

  std::vector<std::string> first;
  for (std::size_t r = 0; r < records.size(); ++r) {
    state.recNo = static_cast<int>(r) + 1;
    first.push_back(Outcome(handler, records[r]));
  }
  for (std::size_t r = records.size(); r-- > 0;) {
    state.recNo = static_cast<int>(r) + 1;
    fuzz::Require(Outcome(handler, records[r]) == first[r], "a record evaluates alike every time");
  }
  return 0;
}
