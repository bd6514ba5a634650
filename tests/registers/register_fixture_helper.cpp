/*
 * Writes one record per call into the employee, header or row file of a test's program folder.
 * Each function hands Append a callback that copies the struct's members into the fields by column
 * name. IDs, counts and sums go in as given, with nothing computed or compared here, so a case can
 * also build records that do not fit together.
 */
#include "register_fixture.h"

#include "core/catalog/table_catalog.h"
#include "engine/dbf_dataset.h"

namespace test {

namespace col = tables::col;

void AddPerson(const testsupport::ProgramFolder& folder, const Person& p) {
  folder.Append(tables::files::kEmployees, [&](TDbfDataSet& t) {
    t.FieldByName(col::kNumReestrLower).SetAsString(p.org);
    t.FieldByName(col::kLastName).SetAsString(p.lastName);
    t.FieldByName(col::kFirstName).SetAsString(p.firstName);
    t.FieldByName(col::kSecondNam).SetAsString(p.secondName);
    t.FieldByName(col::kNCard).SetAsString(p.ncard);
    t.FieldByName(col::kCitizen).SetAsString(p.citizen);
    // An archived employee is marked by an asterisk in the deleted column; the record itself is an
    // ordinary one.
    t.FieldByName(col::kDeleted).SetAsString(p.archived ? "*" : "");
    // A birthday that was not given leaves the field untouched, so the record keeps it blank.
    if (!p.birthday.IsNull()) t.FieldByName(col::kBirthday).SetAsDate(p.birthday);
    t.FieldByName(col::kCknNum).SetAsString(p.cknNum);
  });
}

void AddStoredHeader(const testsupport::ProgramFolder& folder, const StoredHeader& h) {
  folder.Append(tables::files::kHeaders, [&](TDbfDataSet& t) {
    t.FieldByName(col::kId).SetAsInteger(h.id);
    t.FieldByName(col::kNumReestr).SetAsString(h.org);
    t.FieldByName(col::kDdate).SetAsDate(h.date);
    t.FieldByName(col::kINumber).SetAsInteger(h.number);
    t.FieldByName(col::kCitizen).SetAsString(h.citizen);
    t.FieldByName(col::kComment).SetAsString(h.comment);
    t.FieldByName(col::kKvd).SetAsString(h.kvd);
    t.FieldByName(col::kDdateExp).SetAsString(h.exported);
    t.FieldByName(col::kPrsnCount).SetAsInteger(h.count);
    t.FieldByName(col::kSumma).SetAsFloat(h.sum);
  });
}

void AddStoredRow(const testsupport::ProgramFolder& folder, const StoredRow& r) {
  folder.Append(tables::files::kRows, [&](TDbfDataSet& t) {
    t.FieldByName(col::kId).SetAsInteger(r.id);
    // Ties the row to the header whose id has this value; the caller has to keep the two in step.
    t.FieldByName(col::kPid).SetAsInteger(r.pid);
    t.FieldByName(col::kLastName).SetAsString(r.lastName);
    t.FieldByName(col::kFirstName).SetAsString(r.firstName);
    t.FieldByName(col::kSecondNam).SetAsString(r.secondName);
    t.FieldByName(col::kNCard).SetAsString(r.ncard);
    // An empty optional skips the write and leaves the field blank, which differs from a stored 0:
    // tests of how blank amounts are read depend on it.
    if (r.summa) t.FieldByName(col::kSumma).SetAsFloat(*r.summa);
    if (r.vzs) t.FieldByName(col::kVzs).SetAsFloat(*r.vzs);
  });
}

}  // namespace test
