/*
 * Lists the table files with their columns, built once and shared by everyone who asks. The order
 * of the columns matters beyond the file itself, because dictionary rows carry their values by
 * position. The helpers tie a width to each kind, so a table's entry states widths for texts only.
 */
#include "tools/gen_tables/schemas.h"

namespace tables {
namespace {

Column Text(const char* name, int width) { return {name, Kind::Text, width, 0}; }
// Four digits end at 9999, which a 16-bit integer holds.
Column SmallInt(const char* name) { return {name, Kind::SmallInt, 4, 0}; }
// Nine digits end at 999999999, below the 32-bit limit of 2147483647.
Column Integer(const char* name) { return {name, Kind::Integer, 9, 0}; }
// Of the 15 characters the point and two decimals take 3, which leaves 12 for the whole part and
// its sign.
Column Float(const char* name) { return {name, Kind::Float, 15, 2}; }
Column Date(const char* name) { return {name, Kind::Date, 8, 0}; }

// Shared by vd_head.dbf and head_temp.dbf, so a column added here appears in both, ahead of the
// extra KVD of the second.
std::vector<Column> HeaderColumns() {
  return {Integer("ID"),      Text("DDATE_EXP", 19), Date("DDATE"),    Integer("INUMBER"),
          Text("SELECTED", 1), Text("NUM_REESTR", 10), Text("COMMENT", 255), Text("CITIZEN", 1),
          Integer("PRSN_COUNT"), Float("SUMMA")};
}

// Shared in the same way by vd_database.dbf and database_temp.dbf, which adds VZS at the end.
std::vector<Column> RowColumns() {
  return {Integer("ID"),          Integer("PID"),         Text("NCARD", 20), Text("LAST_NAME", 20),
          Text("FIRST_NAME", 20), Text("SECOND_NAM", 20), Float("SUMMA")};
}

// Works on its own copy of the list and appends the extra columns from left to right, so their
// order in the call is their order in the file.
template <typename... More>
std::vector<Column> Plus(std::vector<Column> columns, More... more) {
  (columns.push_back(more), ...);
  return columns;
}

// A dictionary finds its table by the file name given here, and its rows must follow the column
// order. Changing either for a dict_ table means changing the rows too.
std::vector<TableSchema> Build() {
  return {
      {"ps_options.dbf",
       {Text("CNAMEORG", 128), Text("CNUMBERORG", 4), Text("CNUMDOG", 4), SmallInt("CADDMONTH")}},
      {"ps_database.dbf",
       {Text("DELETED", 1),     Text("SELECTED", 1),    Text("CKN_NUM", 4),    Text("LAST_NAME", 26),
        Text("FIRST_NAME", 26), Text("SECOND_NAM", 26), Text("CUS_MAIL", 1),   Date("BIRTHDAY"),
        Text("BIRPLC", 128),    Text("CITIZEN", 1),     SmallInt("CNTR_COD"), Text("DOC_TYPE", 1),
        Text("DOC_SER", 16),    Text("DOC_NUM", 12),    Text("DOC_PODR", 7),  Date("DOC_WHEN"),
        Text("DOC_WHO", 128),   Text("ENAME", 26),      Text("EFNAME", 26),   Text("GNU", 1),
        SmallInt("REG"),        Text("REGION", 32),     Text("CITY", 32),     Text("PLACE_TYPE", 5),
        Text("PLACE", 32),      Text("STREET_TYP", 16), Text("STREET", 32),   Text("HOUSE", 16),
        Text("BODY", 16),       Text("FLAT", 16),       Text("PHONE1", 16),   Text("PHONE2", 16),
        Text("CUS_FCONT", 1),   Date("SDT"),            Text("NCARD", 20),    Date("FDT"),
        Text("INFO", 132),      Text("num_reestr", 10), Text("SNILS", 11)}},
      {"vd_head.dbf", HeaderColumns()},
      {"head_temp.dbf", Plus(HeaderColumns(), Text("KVD", 20))},
      {"vd_database.dbf", RowColumns()},
      {"database_temp.dbf", Plus(RowColumns(), Float("VZS"))},
      {"dict_sex.dbf", {Integer("ID"), Text("CNAME", 16), Text("CVALUE", 1)}},
      {"dict_typedoc.dbf", {Text("CNAME", 64), Text("CVALUE", 1)}},
      {"dict_country.dbf",
       {SmallInt("ICODE"), Text("CNAME", 64), Text("CA2", 2), Text("CA3", 3), SmallInt("resident")}},
      {"dict_region.dbf", {SmallInt("RGN_ID"), Text("RGN_NAME", 255)}},
      {"dict_typeplace.dbf", {Text("CNAME", 64), Text("CVALUE", 5)}},
      {"dict_typestreet.dbf", {Text("CNAME", 32), Text("CVALUE", 16)}},
      {"dict_resident.dbf", {Integer("ID"), Text("CNAME", 32), Text("CVALUE", 1)}},
  };
}

}  // namespace

// The three numeric kinds all become 'N' and differ in the file only by width and decimals.
char Column::DbfType() const {
  switch (kind) {
    case Kind::Text: return 'C';
    case Kind::Date: return 'D';
    default: return 'N';
  }
}

// The list lives until the program ends, so references to it and the pointers FindTable returns
// stay valid.
const std::vector<TableSchema>& AllTables() {
  static const std::vector<TableSchema> all = Build();
  return all;
}

// The comparison is exact, upper and lower case included.
const TableSchema* FindTable(std::string_view file) {
  for (const TableSchema& t : AllTables())
    if (t.file == file) return &t;
  return nullptr;
}

}  // namespace tables
