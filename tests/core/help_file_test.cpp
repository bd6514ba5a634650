/*
 * Checks which help file the program opens and whether the guide itself is sound. The first test
 * builds small program folders and asks core::HelpTarget for its choice. The others read the real
 * guide from the source tree: one examines each page's markup and pictures, the other follows
 * links from the index and compares the pages reached with the pages present.
 */
#include "core/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "tests/support/folder_test.h"

namespace {

namespace fs = std::filesystem;

using HelpTargetTest = testsupport::FolderTest;

TEST_F(HelpTargetTest, CompiledHelpFirstThenTheGuidesPageThenItsFirstPageThenNothing) {
  struct Case {
    const char* name;
    bool chm, guide, page, chmIsFolder;
    const char* expected;  // relative to the folder; "" for none
  };
  const Case cases[] = {
      {"all", true, true, true, false, "talcards.chm"},
      {"compiled help only", true, false, false, false, "talcards.chm"},
      {"the guide with the page", false, true, true, false, "help/journal.html"},
      {"the guide without the page", false, true, false, false, "help/index.html"},
      {"neither", false, false, false, false, ""},
      {"a folder named like the help file", false, true, true, true, "help/journal.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = dir_ / "Программа";  // a folder name outside ASCII
    // Emptied for every case, so that files of the previous one cannot influence the choice.
    fs::remove_all(dir);
    fs::create_directories(dir / "help");
    if (c.chm) std::ofstream(dir / "talcards.chm") << "chm";
    if (c.chmIsFolder) fs::create_directories(dir / "talcards.chm");
    if (c.guide) std::ofstream(dir / "help" / "index.html") << "<!DOCTYPE html>";
    if (c.page) std::ofstream(dir / "help" / "journal.html") << "<!DOCTYPE html>";
    // An empty name has to become an empty path explicitly, since joining it to dir would give the
    // folder itself with a trailing separator.
    const fs::path expected = *c.expected ? dir / c.expected : fs::path();
    EXPECT_EQ(core::HelpTarget(dir, "journal.html"), expected);
  }
  // A folder that does not exist gives an empty path too, not an exception.
  EXPECT_EQ(core::HelpTarget(dir_ / "missing"), fs::path());
}

// The guide the installation lays out: every page a UTF-8 HTML5 page in
// Russian on the shared style sheet, without scripts or resources from
// elsewhere, and every link leading to a page (and anchor) of the guide.
const fs::path kGuide = fs::path(TALCARDS_TEST_DATA).parent_path().parent_path() / "help";

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string, so
// the searches in it fail.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the guide's top level is listed; pages in subfolders would not be seen.
std::set<std::string> Pages() {
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(kGuide))
    if (entry.path().extension() == ".html") pages.insert(entry.path().filename().string());
  return pages;
}

TEST(HelpGuide, PagesAreSelfContainedHtml) {
  ASSERT_TRUE(fs::is_regular_file(kGuide / "index.html"));
  ASSERT_TRUE(fs::is_regular_file(kGuide / "style.css"));
  for (const std::string& page : Pages()) {
    SCOPED_TRACE(page);
    const std::string html = Read(kGuide / page);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"ru\">"));
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<link rel=\"stylesheet\" href=\"style.css\">"), std::string::npos);
    EXPECT_NE(html.find("<title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>"), std::string::npos);
    // The bare "//" also catches addresses written without a scheme. It is searched for in the
    // whole text, so a page may not contain it even in its prose.
    for (const char* foreign : {"<script", "http:", "https:", "//", "<iframe"})
      EXPECT_EQ(html.find(foreign), std::string::npos) << foreign;
    // Every window's page shows the window; pictures come from the guide's
    // own folder and say what they show.
    if (page != "index.html") EXPECT_NE(html.find("<img "), std::string::npos);
    static const std::regex image(R"re(<img ([^>]*)>)re"), source(R"re(src="(shots/[a-z_]+\.png)")re"),
        alt(R"re(alt="[^"]+")re");
    // The first group holds the tag's attributes, searched separately so that src and alt may come
    // in either order. A source outside shots/, or with capitals or digits in its name, does not
    // match and fails the test.
    for (std::sregex_iterator m(html.begin(), html.end(), image), end; m != end; ++m) {
      const std::string attributes = (*m)[1].str();
      std::smatch src;
      ASSERT_TRUE(std::regex_search(attributes, src, source)) << attributes;
      EXPECT_TRUE(fs::is_regular_file(kGuide / src[1].str())) << src[1].str();
      EXPECT_TRUE(std::regex_search(attributes, alt)) << attributes;
    }
  }
}

TEST(HelpGuide, EveryLinkLeadsIntoTheGuideAndEveryPageIsReachable) {
  // Group 1 is the file and group 3 the anchor. For "journal.html#top" they are "journal.html" and
  // "top"; for "#top" group 1 is empty and the link means the current page.
  static const std::regex link(R"re(href="([^"#]*)(#([^"]*))?")re");
  std::set<std::string> reached = {"index.html"};
  std::vector<std::string> toVisit = {"index.html"};
  while (!toVisit.empty()) {
    const std::string page = toVisit.back();
    toVisit.pop_back();
    const std::string html = Read(kGuide / page);
    for (std::sregex_iterator m(html.begin(), html.end(), link), end; m != end; ++m) {
      const std::string target = (*m)[1].str().empty() ? page : (*m)[1].str();
      SCOPED_TRACE(page + " -> " + (*m)[0].str());
      ASSERT_TRUE(fs::is_regular_file(kGuide / target));
      if ((*m)[3].matched) {
        EXPECT_NE(Read(kGuide / target).find("id=\"" + (*m)[3].str() + "\""), std::string::npos);
      }
      // insert reports true only for a page not met before, so pages linking to each other do not
      // loop. The style sheet is checked for existence but not visited.
      if (target.ends_with(".html") && reached.insert(target).second) toVisit.push_back(target);
    }
  }
  // A page that no chain of links from the index reaches is missing from the left side and fails
  // here.
  EXPECT_EQ(reached, Pages());
}

}  // namespace
