// Columns of a table as dataset fields: which DBF field becomes which field
// type, and how a value moves between a record buffer and a data::Value.
//
//   DBF type  condition                 field type
//   C         -                         String (size = width)
//   D         -                         Date
//   N, F      decimals > 0              Float
//   N, F      no decimals, width 1-4    SmallInt
//   N, F      no decimals, width 5-9    Integer
//   N, F      no decimals, width >= 10  by LargeIntegerAs: Integer, LargeInt or Float
//   I         -                         Integer
//   L         -                         Boolean
//   T         -                         DateTime
//   Y         -                         Currency
//   other (M, B, G, ...)                not offered
//
// Texts are code page 1251 in the buffer and UTF-8 in a Value. A String is
// null when all blanks, a Date when blank, "00000000", short or impossible, a
// DateTime when 0; numbers and Booleans are never null (blank reads 0 / false).
// Writing null stores blanks, 0, "F", 8 blanks or 0 respectively. With oem
// set, String bytes are OEM in the buffer (translated to and from 1251).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/dbf_table.h"
#include "framework/data/field_def.h"
#include "framework/data/value.h"

enum class TdbIntFields { asInteger, asLargeInt, asFloat };

// The field type of the table's field n, or nullopt when it is not offered.
std::optional<data::FieldType> DbfDatasetFieldType(const DbfFieldDesc& field, TdbIntFields largeAs);

// The text a String or Date field reads from its bytes raw: up to a NUL,
// without trailing blanks; empty when the field is null.
std::string_view DbfStoredText(std::string_view raw);

// Where a field's bytes lie in a record image.
struct DbfTextSpan {
  std::size_t offset = 0;
  std::size_t width = 0;

  // DbfStoredText of the field's bytes in image; empty when image is too
  // short to hold them.
  std::string_view In(std::string_view image) const {
    return image.size() < offset + width ? std::string_view() : DbfStoredText(image.substr(offset, width));
  }
};

// Stores the value of field n of record, a record image of the table (at
// least RecordLength() + 1 bytes, as the file holds the record), into out and
// returns true; returns false, out untouched, when the value is null. The
// table's current buffer is the one it was afterwards.
// REQUIRES: type == DbfDatasetFieldType(field n). Throws EDbfError for a
// numeric text that is no number, and for a whole number or time stamp no
// 64-bit integer holds ("numeric value too big in field %s").
bool DbfReadField(DBF_dBaseFld& table, const std::vector<char>& record, int n, data::FieldType type, bool oem,
                  data::Value& out);

// Stores v (null or the canonical alternative of type) into field n of the
// table's current record buffer. Throws EDbfError when the number does not
// fit the field; the field then keeps its previous bytes.
void DbfWriteField(DBF_dBaseFld& table, int n, data::FieldType type, const data::Value& v, bool oem);
