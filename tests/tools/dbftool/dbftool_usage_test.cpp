// dbftool's help, version and exit statuses, run as a process.
#include <gtest/gtest.h>

#include "build_constants.h"
#include "framework/data/cp1251.h"
#include "tests/engine/dbf_dataset_fixture.h"
#include "tests/tools/dbftool/process.h"

namespace {

using dataset_test::MakeTable;
using dataset_test::TempFolder;
using tool_test::Result;

// Each test gets its own folder with one table: a character field NAME, ten wide, and a single
// record holding Kim. The expected outputs below rest on that content, so another record here
// would change the counts they compare.
class DbfToolUsage : public ::testing::Test {
 protected:
  void SetUp() override { MakeTable(table_, {{"NAME", 'C', 10}}, {{{"Kim"}}}); }

  TempFolder folder_;
  // Built from folder_, so it has to stay declared after it: members are initialized in the order
  // of their declaration.
  std::string table_ = folder_.File("t.dbf");
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(DbfToolUsage, HelpAndVersionGoToStandardOutput) {
  // The first element names its type because the list's element type cannot be deduced from the
  // bare braces of the second.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}}) {
    const Result r = tool_test::Run(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.err, "");
    // Every subcommand, the common options and the date forms of the filter language.
    for (const char* part : {"append", "count", "delete", "edit", "eval", "info", "list", "locate", "recall",
                             "shell", "--filter EXPR", "--date-format FMT", "{20240131}", "CTOD(",
                             "Exit statuses"})
      EXPECT_TRUE(Contains(r.out, part)) << part;
  }
  const Result version = tool_test::Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("dbftool ") + build::kVersion + "\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(DbfToolUsage, EachSubcommandHasItsOwnHelp) {
  // In each case the help request comes last, after a complete call, an incomplete one or an
  // unknown option, and still ends with status 0 and nothing on the error stream.
  const struct {
    std::vector<std::string> args;
    const char* synopsis;
  } cases[] = {
      {{"list", "--help"}, "Usage: dbftool list TABLE [--raw] [--csv]"},
      {{"edit", table_, "1", "-h"}, "Usage: dbftool edit TABLE RECNO [FIELD=VALUE ...] [--hold-ms MS]"},
      {{"locate", "--bogus", "--help"}, "Usage: dbftool locate TABLE FIELDS VALUE ..."},  // help wins
  };
  for (const auto& c : cases) {
    const Result r = tool_test::Run(c.args);
    EXPECT_EQ(r.status, 0) << c.synopsis;
    EXPECT_TRUE(r.out.starts_with(c.synopsis)) << r.out;
    EXPECT_TRUE(Contains(r.out, "--use-deleted")) << c.synopsis;
    EXPECT_EQ(r.err, "");
  }
}

// The help that --help prints with status 0 goes to the error stream here with status 1, so a
// script reading standard output gets nothing.
TEST_F(DbfToolUsage, WithoutArgumentsTheHelpIsAnError) {
  const Result r = tool_test::Run({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("Usage: dbftool SUBCOMMAND"));
  EXPECT_TRUE(Contains(r.err, "{20240131}"));
}

TEST_F(DbfToolUsage, EveryDocumentedExitStatus) {
  // Status 2 is kept for a search that ran but found nothing, apart from 1 for a call that was
  // wrong. Both streams are compared whole, line end included, so a stray message on either one
  // fails the case.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"count", table_}, 0, "1\n", ""},
      {{"count", table_, "--bogus"}, 1, "", "Unknown option --bogus\n"},
      {{"count", table_, "--filter"}, 1, "", "Missing value for --filter\n"},
      {{"bogus", table_}, 1, "", "Unknown subcommand bogus\n"},
      {{"locate", table_, "NAME", "Kim"}, 0, "1\n", ""},
      {{"locate", table_, "NAME", "Lee"}, 2, "", "not found\n"},
  };
  for (const auto& c : cases) {
    const Result r = tool_test::Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.err;
    EXPECT_EQ(r.out, c.out) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
