/*
 * Builds message texts by passing pattern and arguments on to data::Format.
 */
#include "engine/dbf_errors.h"

#include "framework/data/errors.h"

std::string DbfMessage(std::string_view pattern, std::initializer_list<std::string_view> args) {
  return data::Format(pattern, args);
}
