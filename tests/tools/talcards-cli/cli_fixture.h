// talcards-cli run as a process on a fresh program folder made by the table
// generator: the fixture of its tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/cp1251.h"
#include "tests/support/child_program.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_folder.h"

namespace cli_test {

namespace fs = std::filesystem;

using CliRun = testsupport::ProgramRun;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A fresh program folder made by the table generator, and talcards-cli run
// in it (without a display unless environment_ says otherwise).
class CliTest : public ::testing::Test {
 protected:
  testsupport::ProgramFolder folder_;
  const fs::path& dir_ = folder_.Path();
  testsupport::ProgramEnvironment environment_{.unset = {"DISPLAY", "WAYLAND_DISPLAY"}, .dir = dir_};

  CliRun Cli(const std::vector<std::string>& args, const std::string& input = "") { return CliIn(dir_, args, input); }

  // talcards-cli run with --dir programDir (its working folder dir_ all the same).
  CliRun CliIn(const fs::path& programDir, const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> all{"--dir", programDir.string()};
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::RunProgram(TALCARDS_CLI_PATH, all, environment_, input);
  }

  // An answer of the bank for organization number with the lines.
  fs::path Answer(const std::string& number, const std::vector<std::string>& lines) {
    std::string text = "CUS0001TL\r\nНомер реестра;" + number + "\r\nНазвание предприятия;ООО Ромашка\r\n-----\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    fs::path file = dir_ / "FROM_BANK" / "answer.txt";
    WriteBytes(file, cp1251::FromUtf8(text));
    return file;
  }
  static std::string Employee(const std::string& last, const std::string& account = "") {
    return "MIR^" + last + "^ИВАН^^М^05/03/1980^^Р^643" + std::string(21, '^') + account + "^";
  }
};

// Every information line: the date and time, two blanks, the text.
inline std::vector<std::string> Texts(const std::string& out) {
  static const std::regex stamp(R"(^\d\d\.\d\d\.\d{4} \d{1,2}:\d\d:\d\d  )");
  std::vector<std::string> texts;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    texts.push_back(std::regex_search(line, m, stamp) ? m.suffix().str() : "<" + line + ">");
  }
  return texts;
}

}  // namespace cli_test
