// The catalogue of the program folder's table files: each file with the
// columns the application relies on, their kinds and their DBF widths.
//
// Kinds and the DBF columns that yield them:
//   Text n        C, width n
//   SmallInt      N, width 4, no decimals      (16-bit)
//   Integer       N, width 9, no decimals      (32-bit)
//   Float         N, width 15, two decimals    (amounts)
//   Date          D, width 8
// The generator writes exactly these columns, in this order; tests check the
// written files against the same list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tables {

enum class Kind { Text, SmallInt, Integer, Float, Date };

struct Column {
  std::string name;  // as stored in the descriptor (num_reestr and resident keep lower case)
  Kind kind;
  int width;         // DBF width; for Text the text's length
  int decimals;      // Float only

  char DbfType() const;  // 'C', 'N' or 'D'
};

struct TableSchema {
  std::string file;  // e.g. "ps_database.dbf"
  std::vector<Column> columns;
};

// Every table file of the program folder, registers and dictionaries.
const std::vector<TableSchema>& AllTables();

// The schema of a file name, or nullptr.
const TableSchema* FindTable(std::string_view file);

}  // namespace tables
