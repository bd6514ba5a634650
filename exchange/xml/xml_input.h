// An exchange file read as XML, as a stream of tokens with bounded memory.
//
// Which files are XML is told by their first bytes, never by their names:
// "<" after an optional UTF-8 byte-order mark. The encoding is found before
// the reader sees a byte: a byte-order mark means UTF-8; otherwise the
// prolog's encoding="…" is read, windows-1251 (also "cp1251") or UTF-8, and
// a prolog without one means UTF-8. Any other encoding is refused. The file
// is then decoded in chunks of kChunkBytes (code page 1251 by the program's
// own table, since the Qt the program is built against may lack ICU) and
// handed to QXmlStreamReader as text, so the reader's memory is the chunk
// and the element it stands in, whatever the size of the file.
//
// Safety: QXmlStreamReader fetches no external entity. A document that
// declares one (SYSTEM or PUBLIC) is refused when its DTD is read, a
// reference to an entity that was not declared is refused, and an internal
// entity may expand to at most kEntityExpansionLimit characters.
//
// Every refusal is an ExchangeError whose text names the line and column.
#pragma once

#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_read.h"
#include "exchange/xml/xml_bytes.h"

namespace exchange::xml {

inline constexpr std::size_t kChunkBytes = 64 * 1024;
inline constexpr int kEntityExpansionLimit = 4096;
// A text of one element beyond this many characters is refused: no value
// of the exchange comes near it.
inline constexpr int kMaxTextLength = 4096;

// True when the bytes (the start of a file) begin as an XML document does.
bool LooksLikeXml(std::string_view head);

class XmlInput {
 public:
  // Opens the file (a regular file only: core/file_read.h) and finds its
  // encoding. Throws ExchangeError when it cannot be read or declares an
  // encoding that is not read.
  explicit XmlInput(const std::filesystem::path& file);

  XmlEncoding FileEncoding() const { return encoding_; }

  // The next token, more of the file read as the reader needs it. Throws
  // ExchangeError when the document is not well formed or breaks a rule above.
  QXmlStreamReader::TokenType Next();

  // REQUIRES: the last token was a StartElement. Reads up to its end and
  // gives its text without leading and trailing blanks (an element inside is
  // an error).
  QString ElementText();
  // REQUIRES: the last token was a StartElement. Reads up to its end.
  void SkipElement();

  QXmlStreamReader& Reader() { return reader_; }
  // "строка L, столбец C" of the reader's position.
  std::string Where() const;
  // Throws ExchangeError with "<text> (строка L, столбец C)".
  [[noreturn]] void Fail(const std::string& text) const;

 private:
  bool Feed();  // false at the end of the file

  std::optional<core::InputFile> in_;
  std::string pending_;  // bytes read for the prolog, not yet fed
  XmlEncoding encoding_ = XmlEncoding::Utf8;
  QStringDecoder utf8_{QStringDecoder::Utf8};  // keeps a character split between chunks
  QXmlStreamReader reader_;
  bool ended_ = false;
};

}  // namespace exchange::xml
