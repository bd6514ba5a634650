// Byte keys of the Russian text order, for sorting many rows by one text.
//
// The order is the one the table engine compares texts by: Russian rules
// (Ё sorts with Е, letter case counts only between otherwise equal texts),
// Latin letters before Cyrillic ones. Two texts compare as their keys do
// byte by byte (std::string::compare), which costs far less than comparing
// the texts themselves again and again.
#pragma once

#include <QStringView>
#include <string>

namespace widgets {

// The key of text (without a terminating zero). Equal texts give equal keys.
std::string CollationKey(QStringView text);

}  // namespace widgets
