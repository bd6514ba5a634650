// A PDF file read back through poppler's command-line tools: the words with
// their boxes (pdftotext -bbox), the fonts (pdffonts), a page as an image
// (pdftoppm). Boxes are in millimetres from the page's top left corner.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pdf_test {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (top + bottom) / 2; }
  double Height() const { return bottom - top; }
};

struct Word {
  int page = 0;  // from 1
  Box box;
  std::string text;  // UTF-8, entities decoded
};

struct PdfText {
  int pages = 0;
  std::vector<Word> words;  // page by page, in pdftotext's reading order
};

// The words of the file. Throws std::runtime_error when pdftotext fails.
PdfText ReadText(const std::filesystem::path& pdf);

// The boxes of every run of consecutive words on page `page` (from 1) that
// reads phrase (its words separated by single blanks) on one line, top to
// bottom.
std::vector<Box> FindPhrase(const PdfText& text, int page, const std::string& phrase);

struct FontLine {
  std::string name;
  bool embedded = false;
};
// The fonts pdffonts lists.
std::vector<FontLine> ReadFonts(const std::filesystem::path& pdf);

// Page `page` rendered by pdftoppm at dpi, in grey: the pixel rows, one byte
// a pixel (0 black, 255 white).
struct GreyImage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  unsigned char At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
GreyImage RenderPage(const std::filesystem::path& pdf, int page, int dpi);

}  // namespace pdf_test
