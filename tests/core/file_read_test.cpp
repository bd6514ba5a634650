/*
 * Checks reading text line by line and reading a whole file under a size limit. Each test writes
 * its bytes into a temporary folder and compares what the reader returns, with line ends, piece
 * borders and limits chosen to meet at awkward places.
 */
#include "core/file_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"

namespace {

using testsupport::WriteBytes;
using FileRead = testsupport::FolderTest;

// The lines as the reader gives them; a line too long is marked with "+".
std::vector<std::string> Lines(const std::filesystem::path& file, std::size_t maxLine) {
  core::InputFile in(file);
  core::LineReader reader(in, maxLine);
  std::vector<std::string> lines;
  while (std::optional<core::LineReader::Line> l = reader.Next()) lines.push_back(l->text + (l->tooLong ? "+" : ""));
  return lines;
}

TEST_F(FileRead, LinesEndAtEveryLineEndAlsoAcrossThePiecesRead) {
  // The reader takes 64 KiB at a time: a CR LF may fall into two pieces.
  const std::string piece(64 * 1024 - 1, 'a');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // The piece is 65535 bytes long, so in the CR LF case CR ends the first 64 KiB and LF starts the
  // next; the pair must still count as one break. Two LFs there do give an empty line, and a final
  // break adds none.
  const Case cases[] = {
      {"", {}},
      {"x\r\ny\nz\rw", {"x", "y", "z", "w"}},
      {"\r\n\r\nq\r\n", {"", "", "q"}},
      {piece + "\r\nb", {piece, "b"}},
      {piece + "\rc\r", {piece, "c"}},
      {piece + "\n\nd", {piece, "", "d"}},
  };
  for (const Case& c : cases) {
    WriteBytes(dir_ / "f.txt", c.bytes);
    EXPECT_EQ(Lines(dir_ / "f.txt", 100000), c.lines) << c.bytes.size();
  }
}

TEST_F(FileRead, OfALineAboveTheLimitOnlyItsStartIsKept) {
  WriteBytes(dir_ / "f.txt", "abcdefg\r\nhi\r\n" + std::string(200000, 'z') + "\nend");
  // With a limit of 4, "abcdefg" is cut to "abcd" and marked, and the rest is skipped up to the
  // line end, so "hi" follows intact.
  EXPECT_EQ(Lines(dir_ / "f.txt", 4), (std::vector<std::string>{"abcd+", "hi", "zzzz+", "end"}));
}

TEST_F(FileRead, AWholeFileAboveTheLimitIsRefusedUnread) {
  WriteBytes(dir_ / "f.txt", std::string(2048, 'x'));
  // A size equal to the limit is still accepted.
  EXPECT_EQ(core::ReadWholeFile(dir_ / "f.txt", 2048), std::string(2048, 'x'));
  try {
    core::ReadWholeFile(dir_ / "f.txt", 1024);
    ADD_FAILURE() << "read";
  } catch (const core::FileError& e) {
    EXPECT_EQ(e.cause(), "больше 1 КБ");
  }
}

}  // namespace
