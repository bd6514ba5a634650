/*
 * Implements the in-memory tables behind the exchange tests. A filter on the employee table plays
 * the part of the view, reading current_ and all_ whenever it runs, so a change to either shows
 * after a Refresh. Organizations must be added before their employees, because a new employee
 * takes the number in current_.
 */
#include "fake_exchange_data.h"

#include "exchange/exchange_layout.h"

namespace exchange::test {

FakeExchangeData::FakeExchangeData() {
  orgs_.AddFieldDef("CNAMEORG", data::FieldType::String, 128);
  orgs_.AddFieldDef("CNUMBERORG", data::FieldType::String, 4);
  orgs_.Open();
  for (const CardField& f : kCardFields) {
    data::FieldType type = f.form == FieldForm::Number ? data::FieldType::SmallInt
                           : f.form == FieldForm::Date ? data::FieldType::Date
                                                       : data::FieldType::String;
    // Only text columns carry a width; dates and numbers pass 0.
    employees_.AddFieldDef(f.column, type, f.form == FieldForm::Text ? f.width : 0);
  }
  employees_.AddFieldDef("DELETED", data::FieldType::String, 1);
  employees_.AddFieldDef("SELECTED", data::FieldType::String, 1);
  employees_.AddFieldDef("num_reestr", data::FieldType::String, 10);
  employees_.OnFilterRecord = [this](data::DataSet& ds) {
    return all_ || (ds.FieldByName("num_reestr").AsString() == current_ &&
                    ds.FieldByName("DELETED").AsString() != "*");
  };
  employees_.SetFiltered(true);
  employees_.Open();
}

FakeExchangeData::~FakeExchangeData() {
  employees_.Close();
  orgs_.Close();
}

void FakeExchangeData::CurrentOrganizationChanged() {
  // Follows the cursor of orgs_, so callers position that table first; with no organizations the
  // number is empty.
  current_ = orgs_.IsEmpty() ? "" : orgs_.FieldByName("CNUMBERORG").AsString();
  employees_.Refresh();
  employees_.First();
}

void FakeExchangeData::AddOrganization(const std::string& number, const std::string& name) {
  orgs_.Append();
  orgs_.FieldByName("CNUMBERORG").SetAsString(number);
  orgs_.FieldByName("CNAMEORG").SetAsString(name);
  orgs_.Post();
  // The cursor stands on the row just posted, which makes the newest organization the current one.
  CurrentOrganizationChanged();
}

void FakeExchangeData::AddEmployee(std::map<std::string, std::string> values) {
  // try_emplace leaves a number given by the caller alone, so an employee can be placed in another
  // organization.
  values.try_emplace("num_reestr", current_);
  employees_.Append();
  for (auto& [column, text] : values) {
    data::Field& f = employees_.FieldByName(column);
    // Values are converted by column type; a date text must be valid, as the parsed result is
    // dereferenced without a check.
    if (f.DataType() == data::FieldType::Date)
      f.SetAsDate(*data::Date::Parse(text));
    else if (f.DataType() == data::FieldType::SmallInt)
      f.SetAsInteger(std::stoi(text));
    else
      f.SetAsString(text);
  }
  employees_.Post();
}

int FakeExchangeData::EmployeeCount() {
  // Opens the filter to every row for the count, then closes it and refreshes again so the view is
  // back to the current organization.
  all_ = true;
  employees_.Refresh();
  int count = static_cast<int>(employees_.RecordCount());
  all_ = false;
  employees_.Refresh();
  return count;
}

}  // namespace exchange::test
