// A small in-memory table of people for the grid tests, the columns that
// show it, and readers that print what a model or grid shows.
#pragma once

#include <QAbstractItemModel>
#include <string>
#include <vector>

#include "framework/data/mem_table.h"
#include "framework/widgets/grid_column.h"

namespace test {

// The date of year, month, day. REQUIRES: a real day.
inline data::Date Ymd(int year, int month, int day) { return *data::Date::FromYmd(year, month, day); }

struct Person {
  std::string name;
  double summa = 0;
  data::Date date = {};
  std::string selected = {};  // "*" marks the person
};

// Columns ID (1, 2, … in the order given), LAST_NAME, SUMMA, DDATE, SELECTED
// and the calculated SELECTED_CALC: 1 when SELECTED is "*", else 0.
inline void DefinePeople(data::MemTable& t) {
  t.AddFieldDef("ID", data::FieldType::Integer);
  t.AddFieldDef("LAST_NAME", data::FieldType::String, 26);
  t.AddFieldDef("SUMMA", data::FieldType::Float);
  t.AddFieldDef("DDATE", data::FieldType::Date);
  t.AddFieldDef("SELECTED", data::FieldType::String, 1);
  t.AddCalcField("SELECTED_CALC", data::FieldType::Integer);
  t.OnCalcFields = [](data::DataSet& ds) {
    ds.FieldByName("SELECTED_CALC").SetAsInteger(ds.FieldByName("SELECTED").AsString() == "*" ? 1 : 0);
  };
}

inline void AppendPerson(data::MemTable& t, const Person& p) {
  const auto id = static_cast<int64_t>(t.RecordCount() + 1);
  t.AppendRecord({data::Value(id), data::Value(p.name), data::Value(p.summa),
                  p.date.IsNull() ? data::Value() : data::Value(p.date), data::Value(p.selected)});
}

// Defines, opens and fills t; it stands on its first record.
inline void OpenPeople(data::MemTable& t, const std::vector<Person>& people) {
  DefinePeople(t);
  t.Open();
  for (const Person& p : people) AppendPerson(t, p);
  t.First();
}

// Mark (check box on SELECTED_CALC, footer: sum), name (footer: count),
// amount ("#,##0.00", footer: sum), date, and the hidden SELECTED.
inline std::vector<widgets::GridColumn> PeopleColumns() {
  std::vector<widgets::GridColumn> columns(5);
  columns[0] = {.caption = " ", .fieldName = "SELECTED_CALC", .width = 25, .fixed = true, .checkBox = true,
                .sortable = false, .filterable = false, .footer = widgets::FooterKind::Sum};
  columns[1] = {.caption = "Фамилия", .fieldName = "LAST_NAME", .footer = widgets::FooterKind::Count};
  columns[2] = {.caption = "Сумма", .fieldName = "SUMMA", .width = 100, .footer = widgets::FooterKind::Sum,
                .footerFormat = "#,##0.00", .displayFormat = "#,##0.00"};
  columns[3] = {.caption = "Дата", .fieldName = "DDATE", .width = 100};
  columns[4] = {.caption = "SELECTED", .fieldName = "SELECTED", .hidden = true};
  return columns;
}

// The texts of one column, top to bottom, joined by ",".
inline std::string ColumnText(const QAbstractItemModel& model, int column) {
  std::string out;
  for (int r = 0; r < model.rowCount(); ++r) {
    if (r) out += ',';
    out += model.index(r, column).data().toString().toStdString();
  }
  return out;
}

}  // namespace test
