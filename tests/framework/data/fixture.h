// A small in-memory table for the dataset tests.
#pragma once

#include <string>
#include <vector>

#include "framework/data/mem_table.h"

namespace data::testing {

// ID integer, NAME text(20), BORN date, SUM float.
inline void DefinePeople(MemTable& t) {
  t.AddFieldDef("ID", FieldType::Integer);
  t.AddFieldDef("NAME", FieldType::String, 20);
  t.AddFieldDef("BORN", FieldType::Date);
  t.AddFieldDef("SUM", FieldType::Float);
}

// Opens t and appends one row per name, with ID 1, 2, … .
inline void FillPeople(MemTable& t, const std::vector<std::string>& names) {
  t.Open();
  int id = 1;
  for (const auto& n : names) t.AppendRecord({id++, n});
  t.First();
}

// The IDs of the records from the first to the last, for failure messages.
inline std::string Ids(DataSet& ds) {
  std::string out;
  for (ds.First(); !ds.Eof(); ds.Next()) out += (out.empty() ? "" : ",") + ds.FieldByName("ID").AsString();
  return out;
}

}  // namespace data::testing
