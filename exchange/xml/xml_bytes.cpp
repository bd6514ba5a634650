/*
 * Encodes a finished XML text as UTF-8 or code page 1251 and puts the matching prolog before it.
 * For 1251 a reverse table, built once from the program's own decoder, gives the byte of each
 * character.
 */
#include "exchange/xml/xml_bytes.h"

#include <QList>
#include <QStringView>
#include <array>
#include <unordered_map>

#include "framework/data/cp1251.h"

namespace exchange::xml {
namespace {

// The 1251 byte of each character above ASCII that the page holds.
const std::unordered_map<char32_t, char>& Page1251() {
  static const std::unordered_map<char32_t, char> page = [] {
    std::unordered_map<char32_t, char> map;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string utf8 = cp1251::ToUtf8(std::string(1, static_cast<char>(b)));
      const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
      const char32_t c = text.toUcs4().value(0);
      // A byte that decodes to U+FFFD has no character of its own and gets no entry.
      if (c != 0xFFFD) map.emplace(c, static_cast<char>(b));
    }
    return map;
  }();
  return page;
}

std::string To1251(const QString& text) {
  const std::unordered_map<char32_t, char>& page = Page1251();
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // Goes by whole code points, so a surrogate pair gives one reference, not two.
  for (char32_t c : text.toUcs4()) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (auto it = page.find(c); it != page.end()) {
      out += it->second;
    } else {
      // The rouble sign U+20BD becomes "&#8381;". This works in text and attribute values only, so
      // element names must fit the page.
      out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
    }
  }
  return out;
}

}  // namespace

const char* EncodingName(XmlEncoding encoding) {
  return encoding == XmlEncoding::Utf8 ? "utf-8" : "windows-1251";
}

std::string XmlDocumentBytes(const QString& body, XmlEncoding encoding) {
  // Pure ASCII, hence the same bytes in both encodings.
  std::string bytes = std::string("<?xml version=\"1.0\" encoding=\"") + EncodingName(encoding) + "\"?>\n";
  if (encoding == XmlEncoding::Utf8) {
    const QByteArray utf8 = body.toUtf8();
    bytes.append(utf8.constData(), static_cast<size_t>(utf8.size()));
  } else {
    bytes += To1251(body);
  }
  return bytes;
}

}  // namespace exchange::xml
