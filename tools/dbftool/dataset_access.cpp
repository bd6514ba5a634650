#include "tools/dbftool/dataset_access.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/dbf_handler.h"
#include "framework/data/cp1251.h"
#include "framework/data/field_convert.h"
#include "tools/dbftool/json.h"

std::unique_ptr<TDbfDataSet> MakeToolDataSet(const std::string& table, const DbfToolOptions& o) {
  const std::filesystem::path path = std::filesystem::absolute(table);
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

std::string ValueJson(data::FieldType type, const data::Value& v) {
  if (v.IsNull()) return "null";
  switch (type) {
    case data::FieldType::String: return JsonString(v.Get<std::string>());
    case data::FieldType::SmallInt:
    case data::FieldType::Integer:
    case data::FieldType::LargeInt: return std::to_string(v.Get<std::int64_t>());
    case data::FieldType::Float:
    case data::FieldType::Currency: return JsonNumber(v.Get<double>());
    case data::FieldType::Boolean: return v.Get<bool>() ? "true" : "false";
    case data::FieldType::Date: {
      const data::Date d = v.Get<data::Date>();
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
      return JsonString(text);
    }
    case data::FieldType::DateTime: return JsonNumber(static_cast<double>(v.Get<data::DateTime>().Milliseconds()));
  }
  return "null";
}

std::string FieldJson(const data::Field& field) { return ValueJson(field.DataType(), field.GetValue()); }

std::string ValuesJson(TDbfDataSet& ds, const std::vector<std::string>& names) {
  std::vector<data::Field*> fields;
  if (names.empty()) {
    fields = ds.Fields();
  } else {
    for (const std::string& name : names) fields.push_back(&ds.FieldByName(name));
  }
  std::string out = "{";
  for (const data::Field* f : fields) {
    if (out.size() > 1) out += ", ";
    out += JsonString(f->FieldName()) + ": " + FieldJson(*f);
  }
  return out + "}";
}

namespace {

std::string RawValuesJson(TDbfDataSet& ds) {
  const DBFObject& table = *ds.Engine();
  const std::string_view image = ds.RecordImage();
  std::string out = "{";
  for (int n = 1; n <= table.FieldCount(); ++n) {
    const DbfFieldDesc& f = table.Field(n);
    if (n > 1) out += ", ";
    out += JsonString(cp1251::ToUtf8(f.name)) + ": " +
           JsonString(cp1251::ToUtf8(image.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width))));
  }
  return out + "}";
}

}  // namespace

std::string RecordJson(TDbfDataSet& ds, bool raw) {
  return "{\"recno\": " + std::to_string(ds.RecNo()) + ", \"deleted\": " + (ds.IsDeleted() ? "true" : "false") +
         ", \"values\": " + (raw ? RawValuesJson(ds) : ValuesJson(ds)) + "}";
}

void AssignField(TDbfDataSet& ds, const std::string& assignment) {
  const auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) throw std::runtime_error("Expected FIELD=VALUE, got " + assignment);
  ds.FieldByName(assignment.substr(0, eq)).SetAsString(assignment.substr(eq + 1));
}

namespace {

data::Value KeyValue(const data::Field& f, const std::string& text) {
  switch (f.DataType()) {
    case data::FieldType::String: return data::Value(text);
    case data::FieldType::Date:
      if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        if (const auto d = data::Date::Parse(text)) return data::Value(*d);
      }
      return data::Value(text);  // the search reads the short date format or eight digits
    default: return data::ToFieldValue(f.DataType(), data::Value(text), f.FieldName());
  }
}

}  // namespace

std::vector<data::Value> KeyValues(TDbfDataSet& ds, const std::string& fields, const std::vector<std::string>& texts) {
  const std::vector<data::Field*> keys = ds.GetFieldList(fields);
  if (keys.size() != texts.size()) data::Raise(data::msg::kKeyCount);
  std::vector<data::Value> values;
  for (std::size_t i = 0; i < keys.size(); ++i) values.push_back(KeyValue(*keys[i], texts[i]));
  return values;
}

bool LocateWords(TDbfDataSet& ds, const std::vector<std::string>& words, data::LocateOptions options) {
  if (words.empty()) throw std::runtime_error("Missing argument FIELDS");
  const std::vector<std::string> texts(words.begin() + 1, words.end());
  return ds.Locate(words[0], KeyValues(ds, words[0], texts), options);
}

void GoToRecord(TDbfDataSet& ds, std::int64_t n) {
  if (n >= 1) ds.SetRecNo(n);
  if (n < 1 || ds.RecNo() != n) {
    const bool exists = n >= 1 && n <= ds.Engine()->RecordCount();
    throw std::runtime_error("Record " + std::to_string(n) +
                             (exists ? " is deleted or filtered out" : " is not in the table"));
  }
}
