/*
 * Runs poppler's tools on a PDF and turns their output into the structures of the header. ReadText
 * and RenderPage let the tool write a file beside the PDF and read that back, while ReadFonts
 * parses standard output; all three go through Run, which throws when the tool exits with a
 * nonzero status. FindPhrase starts no program and searches the result of ReadText.
 */
#include "pdf_text.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/support/child_program.h"
#include "tests/support/file_bytes.h"

namespace pdf_test {

namespace fs = std::filesystem;

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so 72 points become 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72;

using testsupport::ReadBytes;

// Runs one of poppler's tools; returns its standard output.
std::string Run(const std::string& tool, const std::vector<std::string>& args) {
  const testsupport::ProgramRun run = testsupport::RunProgram(tool, args);
  if (run.status != 0) throw std::runtime_error(tool + " failed: " + run.err);
  return run.out;
}

std::string Unescaped(std::string s) {
  // "&amp;" comes last so that "&amp;lt;" becomes the literal text "&lt;"; decoded first, it would
  // go on to become "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, text] : entities)
    for (std::size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, std::strlen(entity), text);
  return s;
}

std::vector<std::string> Split(const std::string& phrase) {
  std::istringstream in(phrase);
  std::vector<std::string> parts;
  for (std::string w; in >> w;) parts.push_back(w);
  return parts;
}

}  // namespace

PdfText ReadText(const fs::path& pdf) {
  // replace_extension changes its object, hence the copy: register.pdf gives register.bbox.html in
  // the same folder.
  const fs::path html = fs::path(pdf).replace_extension(".bbox.html");
  Run("pdftotext", {"-bbox", pdf.string(), html.string()});
  const std::string text = ReadBytes(html);
  static const std::regex element(
      R"re(<page [^>]*>|<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  PdfText result;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // A page tag matches the first alternative, which has no groups, so an unset group 1 marks a
    // new page. Counting it before its words arrive makes page numbers start from 1.
    if (!m[1].matched) {
      ++result.pages;
      continue;
    }
    Word w;
    w.page = result.pages;
    w.box = {std::stod(m[1]) * kMmPerPoint, std::stod(m[2]) * kMmPerPoint, std::stod(m[3]) * kMmPerPoint,
             std::stod(m[4]) * kMmPerPoint};
    w.text = Unescaped(m[5]);
    result.words.push_back(std::move(w));
  }
  return result;
}

std::vector<Box> FindPhrase(const PdfText& text, int page, const std::string& phrase) {
  const std::vector<std::string> parts = Split(phrase);
  std::vector<Box> found;
  const std::vector<Word>& words = text.words;
  // Written as a sum because words.size() - parts.size() is unsigned and would wrap around when
  // the phrase has more words than the text.
  for (std::size_t i = 0; i + parts.size() <= words.size(); ++i) {
    // A blank phrase splits into no parts and must match nowhere, not at every position.
    bool match = !parts.empty();
    for (std::size_t k = 0; match && k < parts.size(); ++k) {
      const Word& w = words[i + k];
      // Tops are compared with the first word's, in millimetres, so a phrase that wraps onto a
      // second line is not found.
      match = w.page == page && w.text == parts[k] && std::abs(w.box.top - words[i].box.top) < 0.5;
    }
    if (!match) continue;
    Box box = words[i].box;
    for (std::size_t k = 1; k < parts.size(); ++k) {
      const Box& b = words[i + k].box;
      box = {std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
             std::max(box.bottom, b.bottom)};
    }
    found.push_back(box);
  }
  std::sort(found.begin(), found.end(), [](const Box& a, const Box& b) { return a.top < b.top; });
  return found;
}

std::vector<FontLine> ReadFonts(const fs::path& pdf) {
  std::istringstream in(Run("pdffonts", {pdf.string()}));
  std::vector<FontLine> fonts;
  std::string line;
  std::getline(in, line);  // the column names
  std::getline(in, line);  // the rule under them
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = Split(line);
    // name, type (one or more words), encoding, emb, sub, uni, object, ID
    if (fields.size() < 7) continue;
    // The type may be several words, so emb is counted from the end, where "object ID" makes two
    // fields. With "CID TrueType" as the type there are 9 fields, and 9 - 5 = 4 is the index of
    // emb.
    fonts.push_back({fields[0], fields[fields.size() - 5] == "yes"});
  }
  return fonts;
}

GreyImage RenderPage(const fs::path& pdf, int page, int dpi) {
  const fs::path prefix = fs::path(pdf).replace_extension("");
  const std::string p = std::to_string(page);
  // With -singlefile the tool adds no page number to the name, so the output is the prefix plus
  // ".pgm".
  Run("pdftoppm", {"-gray", "-r", std::to_string(dpi), "-f", p, "-l", p, "-singlefile", pdf.string(), prefix.string()});
  const std::string bytes = ReadBytes(prefix.string() + ".pgm");
  std::istringstream in(bytes);
  std::string magic;
  int maxValue = 0;
  GreyImage image;
  in >> magic >> image.width >> image.height >> maxValue;
  // Exactly one byte is skipped; skipping all whitespace could swallow leading pixels whose values
  // happen to be whitespace codes, such as 32.
  in.get();  // the single blank after the header
  // A maximum of 255 means one byte a pixel, which the buffer size below and GreyImage::At rely
  // on.
  if (magic != "P5" || maxValue != 255) throw std::runtime_error("not a grey image: " + prefix.string());
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  return image;
}

}  // namespace pdf_test
