// The dataset side of dbftool: TABLE opened as a TDbfDataSet with the common
// options, record values as JSON or plain text, and fields named on the
// command line.
//
// Field names on the command line and in the output are UTF-8; the dataset
// names its fields by the descriptors' bytes (code page 1251), so names are
// converted here in both directions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/dbf_dataset.h"
#include "tools/dbftool/dbftool.h"

namespace dbftool {

// A closed dataset on TABLE (a path) with the application's settings and the
// common options applied: shared unless --exclusive, ExactCount on,
// UseDeleted off unless --use-deleted, TranslateASCII off, and --filter with
// --ci / --no-partial as Filter, FilterOptions and Filtered. Opening it fails
// with the dataset's own messages ("Cannot find file %s" for a missing file
// or a name no file can have, "Table name missing" for an empty one).
std::unique_ptr<TDbfDataSet> MakeToolDataSet(const std::string& table, const DbfToolOptions& options);
// MakeToolDataSet on positional[0], opened.
std::unique_ptr<TDbfDataSet> OpenToolDataSet(const DbfToolArgs& args);

// The field named (UTF-8, ASCII case ignored). A field of the table that the
// dataset does not offer (a memo field …) fails with "Field 'X' is a memo
// field; memo fields cannot be <use> here" (use: "read" or "written"), an
// unknown name with "Field 'X' not found".
data::Field& ToolField(TDbfDataSet& ds, const std::string& name, const char* use);
// The field's name in UTF-8.
std::string ToolFieldName(const data::Field& field);

// A value of a field type as plain text: strings as they are, numbers in
// their shortest form with ".", dates as YYYY-MM-DD, booleans true / false,
// date-times as milliseconds; "" for null.
// REQUIRES: v is null or in the type's canonical alternative.
void AppendValueText(std::string& out, data::FieldType type, const data::Value& v);
std::string ValueText(data::FieldType type, const data::Value& v);
// The same as JSON: strings and dates quoted, null for null.
void AppendValueJson(std::string& out, data::FieldType type, const data::Value& v);
std::string ValueJson(data::FieldType type, const data::Value& v);
// {"NAME": value, ...} of the named fields (all when names is empty).
std::string ValuesJson(TDbfDataSet& ds, const std::vector<std::string>& names = {});

// Sets FIELD from "FIELD=VALUE" through the dataset's field: the text for a
// string, decimal text with "." for numbers, YYYY-MM-DD (empty for null) for a
// date, T or F for a Boolean.
void AssignField(TDbfDataSet& ds, const std::string& assignment);

// The fields of a list "A;B" (blanks around names ignored), each as ToolField.
std::vector<data::Field*> KeyFields(TDbfDataSet& ds, const std::string& fields);
// Their names as the dataset knows them, joined by ";".
std::string StoredFieldList(const std::vector<data::Field*>& fields);
// Search key values for the fields from texts, one per field: text for a
// string field; a number for a numeric field (decimals allowed: the search
// stores it as the field would); a date as YYYY-MM-DD, in the short date
// format (--date-format) or as eight digits.
std::vector<data::Value> KeyValues(const std::vector<data::Field*>& keys, const std::vector<std::string>& texts);
// Locate with the words FIELDS VALUE... (one value per field).
bool LocateWords(TDbfDataSet& ds, const std::vector<std::string>& words, data::LocateOptions options);

// SetRecNo(n); throws a message naming n when the dataset lands elsewhere (a
// deleted or filtered-out record, or no such record).
void GoToRecord(TDbfDataSet& ds, std::int64_t n);

}  // namespace dbftool
