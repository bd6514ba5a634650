/*
 * Turns the words of a command line into calls on a TDbfDataSet, and the dataset's values back
 * into text or JSON. Field names typed in UTF-8 pass through ToolField, which finds the field or
 * throws with the reason it cannot be used. A search first resolves its fields with KeyFields,
 * then converts the texts with KeyValues, pairing them by position, and hands both to the dataset.
 * Values leave through AppendValueText and AppendValueJson, which share one form for numbers and
 * dates.
 */
#include "tools/dbftool/dataset_access.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/dbf_handler.h"
#include "framework/data/cp1251.h"
#include "framework/data/errors.h"
#include "framework/data/field_convert.h"
#include "framework/data/trim.h"
#include "tools/dbftool/json.h"

namespace dbftool {

// The dataset is returned still closed with its settings made, so the caller decides when to open
// it and where an open error is caught.
std::unique_ptr<TDbfDataSet> MakeToolDataSet(const std::string& table, const DbfToolOptions& o) {
  // A name that no path can be made of is a file that is not there: the
  // dataset's open reports it as such.
  std::error_code ec;
  // An absolute path gives even a bare name a folder: "t.dbf" run in /data is split into database
  // "/data" and table "t.dbf".
  std::filesystem::path path = std::filesystem::absolute(table, ec);
  if (ec) path = table;
  auto ds = std::make_unique<TDbfDataSet>();
  ds->SetDatabaseName(path.parent_path().string());
  ds->SetTableName(path.filename().string());
  ds->SetExclusive(o.exclusive);
  ds->SetReadOnly(o.readOnly);
  ds->SetAutoFlush(o.autoFlush);
  ds->SetUserID(o.userId);
  ds->SetLockProtocol(o.lockProtocol);
  ds->SetUseDeleted(o.useDeleted);
  ds->SetExactCount(true);
  ds->SetTranslateASCII(false);
  // The ci and noPartial options are passed on only together with a filter; without one they
  // change nothing here.
  if (o.hasFilter) {
    ds->SetFilter(o.filter);
    ds->SetFilterOptions({o.ci, o.noPartial});
    ds->SetFiltered(true);
  }
  return ds;
}

std::unique_ptr<TDbfDataSet> OpenToolDataSet(const DbfToolArgs& args) {
  auto ds = MakeToolDataSet(args.Positional(0, "TABLE"), args.common);
  ds->Open();
  return ds;
}

// The name is looked up in code page 1251, while messages quote it as typed. The parameter use is
// a participle such as "read" or "written", set into the message after "cannot be".
data::Field& ToolField(TDbfDataSet& ds, const std::string& name, const char* use) {
  const std::string stored = cp1251::FromUtf8(name);
  if (data::Field* f = ds.FindField(stored)) return *f;
  // The dataset has no such field, but the table itself may have a column the dataset made no
  // field for; the error then names its type instead of saying the field is missing. Engine fields
  // count from 1.
  if (const DBFObject* table = ds.Engine()) {
    for (int n = 1; n <= table->FieldCount(); ++n) {
      const DbfFieldDesc& f = table->Field(n);
      if (!data::SameFieldName(f.name, stored)) continue;
      if (f.type == 'M')
        throw std::runtime_error("Field '" + name + "' is a memo field; memo fields cannot be " + use + " here");
      throw std::runtime_error("Field '" + name + "' has type " + std::string(1, f.type) + ", which cannot be " + use +
                               " here");
    }
  }
  data::Raise(data::msg::kFieldNotFound, {name});
}

std::string ToolFieldName(const data::Field& field) { return cp1251::ToUtf8(field.FieldName()); }

namespace {

// n with at least width digits, zeros in front, as "%0*d" writes it.
// REQUIRES: 0 <= n.
void AppendPadded(std::string& out, int n, int width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const auto length = static_cast<int>(end - digits);
  // The width is a minimum: 7 at width 2 becomes "07", while 12345 at width 4 stays whole.
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(digits, end);
}

void AppendDate(std::string& out, data::Date d) {
  const int year = d.Year();
  // AppendPadded takes no negative number. Here the minus sign counts towards the width, so year
  // -44 is written as "-044".
  if (year < 0) {  // before the common era: as printf writes it
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, d.Month(), d.Day());
    out.append(text, static_cast<std::size_t>(n));
    return;
  }
  AppendPadded(out, year, 4);
  out.push_back('-');
  AppendPadded(out, d.Month(), 2);
  out.push_back('-');
  AppendPadded(out, d.Day(), 2);
}

}  // namespace

void AppendValueText(std::string& out, data::FieldType type, const data::Value& v) {
  // Null adds nothing, so in plain text it looks the same as an empty string; AppendValueJson
  // writes null and keeps the two apart.
  if (v.IsNull()) return;
  switch (type) {
    case data::FieldType::String: out += v.Get<std::string>(); return;
    case data::FieldType::SmallInt:
    case data::FieldType::Integer:
    case data::FieldType::LargeInt: {
      char digits[24];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, v.Get<std::int64_t>()).ptr);
      return;
    }
    case data::FieldType::Float:
    case data::FieldType::Currency: AppendJsonNumber(out, v.Get<double>()); return;
    case data::FieldType::Boolean: out += v.Get<bool>() ? "true" : "false"; return;
    case data::FieldType::Date: AppendDate(out, v.Get<data::Date>()); return;
    // A date with time is written as its count of milliseconds, a number and not a calendar text,
    // so it also stands unquoted in JSON.
    case data::FieldType::DateTime:
      AppendJsonNumber(out, static_cast<double>(v.Get<data::DateTime>().Milliseconds()));
      return;
  }
}

std::string ValueText(data::FieldType type, const data::Value& v) {
  std::string out;
  AppendValueText(out, type, v);
  return out;
}

// Strings need escaping and dates need quotes; numbers and true or false are written alike in text
// and JSON, so they are left to AppendValueText.
void AppendValueJson(std::string& out, data::FieldType type, const data::Value& v) {
  if (v.IsNull()) {
    out += "null";
  } else if (type == data::FieldType::String) {
    AppendJsonString(out, v.Get<std::string>());
  } else if (type == data::FieldType::Date) {
    out.push_back('"');
    AppendDate(out, v.Get<data::Date>());
    out.push_back('"');
  } else {
    AppendValueText(out, type, v);
  }
}

std::string ValueJson(data::FieldType type, const data::Value& v) {
  std::string out;
  AppendValueJson(out, type, v);
  return out;
}

namespace {

std::vector<data::Field*> NamedFields(TDbfDataSet& ds, const std::vector<std::string>& names) {
  // No names means all the dataset's fields, in the dataset's order.
  if (names.empty()) return ds.Fields();
  std::vector<data::Field*> fields;
  for (const std::string& name : names) fields.push_back(&ToolField(ds, name, "read"));
  return fields;
}

}  // namespace

std::string ValuesJson(TDbfDataSet& ds, const std::vector<std::string>& names) {
  std::string out = "{";
  for (const data::Field* f : NamedFields(ds, names)) {
    // The opening brace is one character, so a longer text means that a field was already written
    // and a comma is due.
    if (out.size() > 1) out += ", ";
    AppendJsonString(out, ToolFieldName(*f));
    out += ": ";
    AppendValueJson(out, f->DataType(), f->GetValue());
  }
  return out + "}";
}

void AssignField(TDbfDataSet& ds, const std::string& assignment) {
  // Only the first "=" separates: "A=B=C" writes "B=C" to A, and "A=" writes an empty text. "=B"
  // is refused because it names no field.
  const auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) throw std::runtime_error("Expected FIELD=VALUE, got " + assignment);
  ToolField(ds, assignment.substr(0, eq), "written").SetAsString(assignment.substr(eq + 1));
}

namespace {

data::Value KeyValue(const data::Field& f, const std::string& text) {
  switch (f.DataType()) {
    case data::FieldType::String: return data::Value(text);
    case data::FieldType::Date:
      // Only a text shaped like 2024-01-31 is tried as a date here; any other, or one that Parse
      // refuses, is passed on as text.
      if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        if (const auto d = data::Date::Parse(text)) return data::Value(*d);
      }
      return data::Value(text);  // the search reads the short date format or eight digits
    case data::FieldType::SmallInt:
    case data::FieldType::Integer:
    case data::FieldType::LargeInt:
      // Read as a number of any form; the search stores it into the field,
      // which rounds it as it would round a value written there.
      return data::ToFieldValue(data::FieldType::Float, data::Value(text), ToolFieldName(f));
    default: return data::ToFieldValue(f.DataType(), data::Value(text), ToolFieldName(f));
  }
}

}  // namespace

// Splits at semicolons and trims each name, so "A; B" gives A and B. The list is never returned
// empty: an empty text, or a semicolon at the end, still yields an empty name for ToolField to
// look up.
std::vector<data::Field*> KeyFields(TDbfDataSet& ds, const std::string& fields) {
  std::vector<data::Field*> keys;
  std::string_view rest = fields;
  while (true) {
    const std::size_t semi = rest.find(';');
    keys.push_back(&ToolField(ds, std::string(data::TrimBlanks(rest.substr(0, semi))), "searched"));
    if (semi == std::string_view::npos) return keys;
    rest.remove_prefix(semi + 1);
  }
}

// Joins the names as the dataset stores them, not as they were typed, since Locate and Lookup
// receive this list directly.
std::string StoredFieldList(const std::vector<data::Field*>& fields) {
  std::string list;
  for (const data::Field* f : fields) {
    if (!list.empty()) list += ';';
    list += f->FieldName();
  }
  return list;
}

std::vector<data::Value> KeyValues(const std::vector<data::Field*>& keys, const std::vector<std::string>& texts) {
  // Values are matched to fields by index below, so the counts must be equal before the loop
  // starts.
  if (keys.size() != texts.size()) data::Raise(data::msg::kKeyCount);
  std::vector<data::Value> values;
  for (std::size_t i = 0; i < keys.size(); ++i) values.push_back(KeyValue(*keys[i], texts[i]));
  return values;
}

// The first word is the field list and the others are its values: "A;B", "x", "y" looks for A
// equal to x and B equal to y.
bool LocateWords(TDbfDataSet& ds, const std::vector<std::string>& words, data::LocateOptions options) {
  if (words.empty()) throw std::runtime_error("Missing argument FIELDS");
  const std::vector<data::Field*> keys = KeyFields(ds, words[0]);
  const std::vector<data::Value> values = KeyValues(keys, std::vector<std::string>(words.begin() + 1, words.end()));
  return ds.Locate(StoredFieldList(keys), values, options);
}

void GoToRecord(TDbfDataSet& ds, std::int64_t n) {
  if (n >= 1) ds.SetRecNo(n);
  // SetRecNo alone is not taken as success; the cursor must stand on n. In a table of 10 records,
  // 11 is reported as not in the table, while an unreachable 4 is reported as deleted or filtered
  // out.
  if (n < 1 || ds.RecNo() != n) {
    const bool exists = n >= 1 && n <= ds.Engine()->RecordCount();
    throw std::runtime_error("Record " + std::to_string(n) +
                             (exists ? " is deleted or filtered out" : " is not in the table"));
  }
}

}  // namespace dbftool
