// Whole files as bytes, with no translation of line ends or code pages.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// Every byte of file. Throws std::runtime_error when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

// Makes file hold exactly bytes (created or emptied first) and returns it.
// Throws std::runtime_error when it cannot be written.
std::filesystem::path WriteBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace testsupport
