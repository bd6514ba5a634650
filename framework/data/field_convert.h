// Conversions between a Value of any alternative and a field type's
// canonical alternative, and the display text of a value.
#pragma once

#include <string>
#include <string_view>

#include "framework/data/field_def.h"
#include "framework/data/value.h"

namespace data {

// v in the canonical alternative of type (null stays null; an empty or blank
// text becomes null for every type but String). fieldName names the field in
// the DatabaseError raised when v does not fit: an unparsable text, a whole
// number out of the type's range, a Date given to a number field, …
Value ToFieldValue(FieldType type, const Value& v, std::string_view fieldName);

// The text a field shows for v (a canonical value or null): "" for null,
// decimal whole numbers, floats with up to 15 significant digits and "." as
// the decimal point, "True"/"False", "dd.mm.yyyy", "dd.mm.yyyy hh:mm:ss".
std::string DisplayText(const Value& v);

// Rounds to the nearest whole number, ties to even.
int64_t RoundHalfEven(double v);

}  // namespace data
