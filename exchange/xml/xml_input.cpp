/*
 * Reads an XML file piece by piece and hands out its tokens, turning file and syntax errors alike
 * into ExchangeError. The constructor reads the first bytes to settle the encoding and keeps them;
 * Next pulls tokens and calls Feed whenever the reader runs dry, and Feed decodes first the kept
 * bytes, then further chunks. ElementText and SkipElement are loops over Next, so its checks hold
 * inside them as well.
 */
#include "exchange/xml/xml_input.h"

#include <algorithm>
#include <cctype>

#include "exchange/exchange_context.h"
#include "exchange/export_file.h"
#include "framework/data/cp1251.h"

namespace exchange::xml {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kPrologBytes = 1024;  // the prolog is looked for in these first bytes

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char matters: std::tolower is undefined for the negative values a plain char may
  // hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The value of encoding="…" in the prolog at the start of head, or "" when none is declared.
std::string DeclaredEncoding(std::string_view head) {
  if (!head.starts_with("<?xml")) return {};
  // Without "?>" in these bytes, find gives npos and the whole head is searched.
  head = head.substr(0, head.find("?>"));
  const std::size_t at = head.find("encoding");
  if (at == std::string_view::npos) return {};
  std::size_t p = head.find_first_of("\"'", at);
  if (p == std::string_view::npos) return {};
  // Looks for the same quote that opened the value, so encoding='cp1251' and encoding="cp1251"
  // both give cp1251.
  const std::size_t end = head.find(head[p], p + 1);
  if (end == std::string_view::npos) return {};
  return std::string(head.substr(p + 1, end - p - 1));
}

}  // namespace

bool LooksLikeXml(std::string_view head) {
  if (head.starts_with(kBom)) head.remove_prefix(kBom.size());
  return head.starts_with("<");
}

XmlInput::XmlInput(const std::filesystem::path& file) {
  try {
    in_.emplace(file);
    pending_.resize(kPrologBytes);
    // Shrinks to what was read, as a file may be shorter than the prolog window. An empty file
    // passes here and is refused by the first Next.
    pending_.resize(in_->Read(pending_.data(), pending_.size()));
  } catch (const core::FileError& e) {
    throw ExchangeError(e.what());
  }
  if (pending_.starts_with(kBom)) {
    // The mark is dropped so that it never reaches the reader; the prolog's own encoding is not
    // looked at in this case.
    pending_.erase(0, kBom.size());
  } else {
    const std::string declared = DeclaredEncoding(pending_);
    const std::string name = Lower(declared);
    if (name == "windows-1251" || name == "cp1251" || name == "windows1251") {
      encoding_ = XmlEncoding::Windows1251;
    } else if (!name.empty() && name != "utf-8" && name != "utf8") {
      throw ExchangeError("Файл " + PathText(file) + " объявляет кодировку «" + declared +
                          "»; читаются файлы в кодировках windows-1251 и UTF-8.");
    }
  }
  reader_.setNamespaceProcessing(true);
  reader_.setEntityExpansionLimit(kEntityExpansionLimit);
}

// Gives the reader one more piece of text. The bytes kept by the constructor must go first, since
// they are already consumed from the file.
bool XmlInput::Feed() {
  if (ended_) return false;
  std::string bytes = std::move(pending_);
  pending_.clear();
  if (bytes.empty()) {
    bytes.resize(kChunkBytes);
    try {
      bytes.resize(in_->Read(bytes.data(), bytes.size()));
    } catch (const core::FileError& e) {
      throw ExchangeError(e.what());
    }
  }
  if (bytes.empty()) {
    ended_ = true;
    return false;
  }
  QString text;
  if (encoding_ == XmlEncoding::Windows1251) {
    // One byte is one character here, so a chunk border cannot split any.
    text = QString::fromStdString(cp1251::ToUtf8(bytes));
  } else {
    text = utf8_.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (utf8_.hasError()) Fail("Файл в кодировке UTF-8 содержит байты, которые не являются текстом UTF-8");
  }
  reader_.addData(text);
  return true;
}

QXmlStreamReader::TokenType XmlInput::Next() {
  for (;;) {
    const QXmlStreamReader::TokenType token = reader_.readNext();
    // Running out of data is also an error to the reader, but one it recovers from after addData.
    // It must be tested before hasError, which is true for it too. The very first call takes this
    // path, as the constructor feeds nothing.
    if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
      if (Feed()) continue;
      Fail("Файл обрывается, документ XML не закончен");
    }
    if (reader_.hasError()) {
      const QString why = reader_.errorString();
      // The limit is recognised by the reader's message; with another wording the document is
      // still refused, only with the general text below.
      if (why.contains(QLatin1String("expansion limit")))
        Fail("Сущность документа раскрывается больше чем в " + std::to_string(kEntityExpansionLimit) +
             " символов; такой файл не читается");
      Fail("Файл не является правильным документом XML: " + why.toStdString());
    }
    if (token == QXmlStreamReader::DTD) {
      for (const QXmlStreamEntityDeclaration& e : reader_.entityDeclarations())
        if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
          Fail("Документ объявляет внешнюю сущность «" + e.name().toString().toStdString() +
               "»; внешние сущности не читаются");
    }
    // The reader expands declared internal entities itself, so this token means one it could not
    // resolve.
    if (token == QXmlStreamReader::EntityReference)
      Fail("Ссылка на необъявленную сущность «" + reader_.name().toString().toStdString() + "»");
    return token;
  }
}

QString XmlInput::ElementText() {
  QString text;
  for (;;) {
    switch (Next()) {
      case QXmlStreamReader::Characters:
        // Appended, because one text may arrive as several tokens, for instance around a comment
        // or at a chunk border.
        text += reader_.text();
        // Counts the text before trimming, blanks included: 4096 characters pass, 4097 do not.
        if (text.size() > kMaxTextLength)
          Fail("Текст элемента длиннее " + std::to_string(kMaxTextLength) + " символов");
        break;
      case QXmlStreamReader::StartElement:
        Fail("Элемент «" + reader_.name().toString().toStdString() + "» внутри текстового значения");
      case QXmlStreamReader::EndElement: return text.trimmed();
      // Comments and processing instructions inside the value are passed over.
      default: break;
    }
  }
}

void XmlInput::SkipElement() {
  // Starts at 1 for the element already entered: for <a><b/></a> depth goes 1, 2, 1, 0. A file
  // that ends early makes Next throw, so the loop cannot hang.
  for (int depth = 1; depth > 0;) {
    const QXmlStreamReader::TokenType token = Next();
    if (token == QXmlStreamReader::StartElement) ++depth;
    if (token == QXmlStreamReader::EndElement) --depth;
  }
}

std::string XmlInput::Where() const {
  return "строка " + std::to_string(reader_.lineNumber()) + ", столбец " + std::to_string(reader_.columnNumber());
}

void XmlInput::Fail(const std::string& text) const { throw ExchangeError(text + " (" + Where() + ")."); }

}  // namespace exchange::xml
