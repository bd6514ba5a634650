// The check every XML file the tests write goes through: xmllint validates
// it against the schema of what the writer emits (exchange/xml/wages.xsd).
// POSIX only (a child process).
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/child_program.h"

namespace exchange::test {

// "" when the file is valid against our schema, else xmllint's words.
inline std::string SchemaProblems(const std::filesystem::path& file) {
  const testsupport::ProgramRun run =
      testsupport::RunProgram(TALCARDS_XMLLINT, {"--noout", "--schema", TALCARDS_XML_SCHEMA, file.string()});
  return run.status == 0 ? "" : run.out + run.err;
}

}  // namespace exchange::test
