#include "engine/dbf_dataset_fields.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/dbf_dataset_oem.h"
#include "engine/dbf_dataset_scope.h"
#include "engine/dbf_date.h"
#include "engine/dbf_errors.h"
#include "framework/data/cp1251.h"
#include "framework/data/field_convert.h"
#include "framework/data/trim.h"

using data::FieldType;
using data::Value;

std::optional<FieldType> DbfDatasetFieldType(const DbfFieldDesc& field, TdbIntFields largeAs) {
  switch (field.type) {
    case 'C': return FieldType::String;
    case 'D': return FieldType::Date;
    case 'N':
    case 'F':
      if (field.decimals > 0) return FieldType::Float;
      if (field.width <= 4) return FieldType::SmallInt;
      if (field.width <= 9) return FieldType::Integer;
      switch (largeAs) {
        case TdbIntFields::asInteger: return FieldType::Integer;
        case TdbIntFields::asLargeInt: return FieldType::LargeInt;
        case TdbIntFields::asFloat: return FieldType::Float;
      }
      return FieldType::LargeInt;
    case 'I': return FieldType::Integer;
    case 'L': return FieldType::Boolean;
    case 'T': return FieldType::DateTime;
    case 'Y': return FieldType::Currency;
    default: return std::nullopt;
  }
}

std::string_view DbfStoredText(std::string_view raw) {
  // The blank padding goes first, so that the search for a NUL covers the
  // text alone.
  raw = data::TrimRightBlanks(raw);
  if (raw.empty()) return raw;
  const void* nul = std::memchr(raw.data(), '\0', raw.size());
  if (nul == nullptr) return raw;
  return data::TrimRightBlanks(raw.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - raw.data())));
}

namespace {

// Below the largest 64-bit integer, with room for rounding.
constexpr double kWholeNumberLimit = 9.2e18;

// A stored number no 64-bit integer holds is reported, never
// converted: a damaged or foreign table may hold "9e99" in N(4) or twenty
// digits in N(20).
[[noreturn]] void NumberTooBig(const DbfFieldDesc& f, std::string_view raw) {
  throw EDbfError(DbfMessage(dbf_msg::kNumberTooBig, {f.name + " - " + cp1251::ToUtf8(data::TrimBlanks(raw))}));
}

// The whole number v rounds to; NumberTooBig when no 64-bit integer holds
// it (the range of a narrower type is the data layer's check).
std::int64_t WholeNumberOf(const DbfFieldDesc& f, std::string_view raw, double v) {
  if (!(std::fabs(v) < kWholeNumberLimit)) NumberTooBig(f, raw);
  return data::RoundHalfEven(v);
}

}  // namespace

bool DbfReadField(DBF_dBaseFld& table, const std::vector<char>& record, int n, FieldType type, bool oem, Value& out) {
  // Texts and dates are read in place; numbers and logicals through the
  // table's decoding of its current buffer, pointed at the record meanwhile.
  const DbfFieldDesc& f = table.Field(n);
  const std::string_view raw(record.data() + f.offset, static_cast<std::size_t>(f.width));
  switch (type) {
    case FieldType::String: {
      const std::string_view text = DbfStoredText(raw);
      if (text.empty()) return false;
      out = Value(oem ? cp1251::ToUtf8(dbf_oem::OemToWin(text)) : cp1251::ToUtf8(text));
      return true;
    }
    case FieldType::Date: {
      const std::int32_t day = TdbDBFDate::Decode8(DbfStoredText(raw));
      if (day == 0) return false;
      out = Value(data::Date(day));
      return true;
    }
    default: break;
  }
  const DbfBufferScope scope(table, record);
  switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: out = Value(WholeNumberOf(f, raw, table.GetNumber(n))); return true;
    case FieldType::Float:
    case FieldType::Currency: out = Value(table.GetNumber(n)); return true;
    case FieldType::Boolean: out = Value(table.GetLogical(n)); return true;
    case FieldType::DateTime: {
      const double stamp = table.GetNumber(n);
      if (!(std::fabs(stamp) < kWholeNumberLimit)) NumberTooBig(f, raw);
      const auto ms = static_cast<std::int64_t>(stamp);
      if (ms == 0) return false;
      out = Value(data::DateTime::FromMilliseconds(ms));
      return true;
    }
    default: return false;
  }
}

void DbfWriteField(DBF_dBaseFld& table, int n, FieldType type, const Value& v, bool oem) {
  switch (type) {
    case FieldType::String: {
      const std::string text = v.IsNull() ? std::string() : cp1251::FromUtf8(v.Get<std::string>());
      table.PutRaw(n, oem ? dbf_oem::WinToOem(text) : text);
      return;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: table.PutNumber(n, v.IsNull() ? 0.0 : static_cast<double>(v.Get<std::int64_t>())); return;
    case FieldType::Float:
    case FieldType::Currency: table.PutNumber(n, v.IsNull() ? 0.0 : v.Get<double>()); return;
    case FieldType::Boolean: table.PutLogical(n, !v.IsNull() && v.Get<bool>()); return;
    case FieldType::Date: table.PutDate(n, v.IsNull() ? 0 : v.Get<data::Date>().JulianDay()); return;
    case FieldType::DateTime:
      table.PutNumber(n, v.IsNull() ? 0.0 : static_cast<double>(v.Get<data::DateTime>().Milliseconds()));
      return;
  }
}
