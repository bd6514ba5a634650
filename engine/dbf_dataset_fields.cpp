#include "engine/dbf_dataset_fields.h"

#include <cstdint>
#include <string_view>

#include "engine/dbf_dataset_oem.h"
#include "engine/dbf_date.h"
#include "framework/data/cp1251.h"
#include "framework/data/field_convert.h"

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

namespace {

// The stored text up to a NUL, without trailing blanks.
std::string_view StoredText(std::string_view raw) {
  raw = raw.substr(0, raw.find('\0'));
  const auto end = raw.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : raw.substr(0, end + 1);
}

}  // namespace

Value DbfReadField(const DBF_dBaseFld& table, int n, FieldType type, bool oem) {
  switch (type) {
    case FieldType::String: {
      const std::string_view text = StoredText(table.RawView(n));
      if (text.empty()) return {};
      return Value(cp1251::ToUtf8(oem ? dbf_oem::OemToWin(text) : std::string(text)));
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
      return Value(data::RoundHalfEven(table.GetNumber(n)));
    case FieldType::Float:
    case FieldType::Currency:
      return Value(table.GetNumber(n));
    case FieldType::Boolean:
      return Value(table.GetLogical(n));
    case FieldType::Date: {
      const std::int32_t day = TdbDBFDate::Decode8(StoredText(table.RawView(n)));
      if (day == 0) return {};
      return Value(data::Date(day));
    }
    case FieldType::DateTime: {
      const auto ms = static_cast<std::int64_t>(table.GetNumber(n));
      if (ms == 0) return {};
      return Value(data::DateTime::FromMilliseconds(ms));
    }
  }
  return {};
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
    case FieldType::LargeInt:
      table.PutNumber(n, v.IsNull() ? 0.0 : static_cast<double>(v.Get<std::int64_t>()));
      return;
    case FieldType::Float:
    case FieldType::Currency:
      table.PutNumber(n, v.IsNull() ? 0.0 : v.Get<double>());
      return;
    case FieldType::Boolean:
      table.PutLogical(n, !v.IsNull() && v.Get<bool>());
      return;
    case FieldType::Date:
      table.PutDate(n, v.IsNull() ? 0 : v.Get<data::Date>().JulianDay());
      return;
    case FieldType::DateTime:
      table.PutNumber(n, v.IsNull() ? 0.0 : static_cast<double>(v.Get<data::DateTime>().Milliseconds()));
      return;
  }
}
