// The Russian text of a failure of the table layer, for the messages of the
// program's own operations ("Реестр не сохранён: " + the text).
//
// The engine reports in English ("Error writing to /path/file.dbf"); each of
// its file messages becomes a Russian phrase naming the same file and what
// went wrong with it (a write, a read, the disk flush, the access …); any
// other error keeps its own text.
#pragma once

#include <exception>
#include <string>

namespace core {

std::string TableErrorText(const std::exception& error);

}  // namespace core
