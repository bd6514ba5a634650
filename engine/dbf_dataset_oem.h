// The OEM <-> Windows translation of a dataset with TranslateASCII on.
//
// Two one-to-one tables over the byte values, built once from the system's
// conversion between the Windows page (1251) and the OEM page (866): codes
// 0-32 map to themselves; every other code takes its converted code when the
// conversion comes back unchanged and no earlier code took it; the codes left
// over are paired in ascending order. So the two tables are exact inverses and
// a text survives any number of round trips.
#pragma once

#include <string>
#include <string_view>

namespace dbf_oem {

std::string WinToOem(std::string_view windowsText);
std::string OemToWin(std::string_view oemText);

}  // namespace dbf_oem
