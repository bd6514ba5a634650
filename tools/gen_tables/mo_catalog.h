// Reader of a compiled message catalogue (.mo): original → translated texts.
//
// Layout (all numbers 32-bit, in the byte order the magic number shows):
//   0   magic 0x950412DE
//   4   revision (major part 0 or 1)
//   8   N, the number of strings
//   12  offset of the table of originals     (N × {length, offset})
//   16  offset of the table of translations  (N × {length, offset})
// An original may carry a context ("context\x04text") and a plural form
// after a NUL; a translation's plural forms follow its first one after NULs.
// Only the first form counts here.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tables {

class MoCatalog {
 public:
  // Parses the bytes of a catalogue. Throws std::runtime_error naming what is
  // wrong (bad magic, a table or string outside the data).
  explicit MoCatalog(std::string_view bytes);
  // Reads and parses a file. Throws std::runtime_error naming the file.
  static MoCatalog FromFile(const std::filesystem::path& path);

  // The translation of a text without context, or nullptr.
  const std::string* Find(std::string_view original) const;
  std::size_t size() const { return texts_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace tables
