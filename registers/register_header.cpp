/*
 * Copies the header table's current record, column by column, into a value that stays usable after
 * the dataset moves or closes.
 */
#include "registers/register_header.h"

#include "core/catalog/table_catalog.h"

namespace registers {

namespace col = tables::col;

// The caller puts header on the wanted record first; nothing here moves it. The initializers must
// keep the order of the struct's fields, as C++ requires.
RegisterHeader ReadRegisterHeader(const data::DataSet& header) {
  return {.id = header.FieldByName(col::kId).AsInteger(),
          .number = header.FieldByName(col::kINumber).AsInteger(),
          .date = header.FieldByName(col::kDdate).AsDate(),
          .org = header.FieldByName(col::kNumReestr).AsString(),
          .citizen = header.FieldByName(col::kCitizen).AsString(),
          .kvd = header.FieldByName(col::kKvd).AsString(),
          .count = header.FieldByName(col::kPrsnCount).AsInteger(),
          .sum = header.FieldByName(col::kSumma).AsFloat(),
          .comment = header.FieldByName(col::kComment).AsString(),
          .exported = header.FieldByName(col::kDdateExp).AsString()};
}

}  // namespace registers
