// Text literals for filter texts built from data.
//
// The expression language has no escape inside a literal: a literal ends at
// the first closing delimiter. A value pasted between apostrophes that holds
// an apostrophe would end the literal early and the rest of the value would
// be read as expression text. QuoteLiteral picks a delimiter the value does
// not contain, so the compiled literal is always exactly the value.
//
// Quoting does not neutralise "*" and "?", which partial compare reads as a
// pattern; callers that need an exact match refuse such values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value as a literal: 'value', else "value", else [value], the first whose
// closing delimiter does not occur in the value; nullopt when the value holds
// an apostrophe, a double quote and a closing square bracket.
std::optional<std::string> QuoteLiteral(std::string_view value);
