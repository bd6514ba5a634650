// The dataset side of dbftool: TABLE opened as a TDbfDataSet with the common
// options, record values as JSON, and field assignments from text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/dbf_dataset.h"
#include "tools/dbftool/dbftool.h"

// A closed dataset on TABLE (a path) with the application's settings and the
// common options applied: shared unless --exclusive, ExactCount on,
// UseDeleted off unless --use-deleted, TranslateASCII off, and --filter with
// --ci / --no-partial as Filter, FilterOptions and Filtered.
std::unique_ptr<TDbfDataSet> MakeToolDataSet(const std::string& table, const DbfToolOptions& options);
// MakeToolDataSet on positional[0], opened.
std::unique_ptr<TDbfDataSet> OpenToolDataSet(const DbfToolArgs& args);

// A value of a field type as JSON: strings, numbers, "YYYY-MM-DD" dates,
// booleans, date-times as milliseconds; null for a null value.
// REQUIRES: v is null or in the type's canonical alternative.
std::string ValueJson(data::FieldType type, const data::Value& v);
// The field's current value as ValueJson writes it.
std::string FieldJson(const data::Field& field);
// {"NAME": value, ...} of the named fields (all when names is empty).
std::string ValuesJson(TDbfDataSet& ds, const std::vector<std::string>& names = {});
// {"recno": N, "deleted": b, "values": {...}} of the current record; with raw
// every table field's bytes (blanks kept) decoded from 1251.
std::string RecordJson(TDbfDataSet& ds, bool raw);

// Sets FIELD from "FIELD=VALUE" through the dataset's field: the text for a
// string, decimal text with "." for numbers, YYYY-MM-DD (empty for null) for a
// date, T or F for a Boolean.
void AssignField(TDbfDataSet& ds, const std::string& assignment);

// Search key values for the fields "A;B" from texts: typed as each field, text
// for a string field; a date as YYYY-MM-DD, in the short date format
// (--date-format) or as eight digits.
std::vector<data::Value> KeyValues(TDbfDataSet& ds, const std::string& fields, const std::vector<std::string>& texts);
// Locate with the words FIELDS VALUE... (one value per field).
bool LocateWords(TDbfDataSet& ds, const std::vector<std::string>& words, data::LocateOptions options);

// SetRecNo(n); throws a message naming n when the dataset lands elsewhere (a
// deleted or filtered-out record, or no such record).
void GoToRecord(TDbfDataSet& ds, std::int64_t n);
