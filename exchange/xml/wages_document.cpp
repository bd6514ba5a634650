/*
 * Walks a payroll exchange document forward once, holding one employee at a time instead of the
 * whole tree. The constructor stops inside the body element, NextEmployee steps through the body's
 * children, and Trailer reads what follows the body. Each helper leaves the reader on the end tag
 * of the element it consumed, and the next step relies on that. Elements are flattened into path
 * keys; those that are not employees gather in trailer_, whether they stand inside the body or
 * after it.
 */
#include "exchange/xml/wages_document.h"

#include "exchange/exchange_context.h"
#include "exchange/xml/read_names.h"
#include "exchange/xml/wages_names.h"

namespace exchange::xml {
namespace {

// ReadChildren starts at depth 1, so the eighth level of nesting below an employee is the first
// one refused; this also bounds the recursion.
constexpr int kMaxDepth = 8;  // below an employee or a trailing element; the standard nests three

std::string Name(const QXmlStreamReader& r) { return r.name().toString().toStdString(); }

// Keys are path@name, or @name for an employee's own attributes: a child ВидВклада with
// КодВидаВклада="5" gives «ВидВклада@КодВидаВклада» = 5. A repeated path overwrites the earlier
// value.
void AddAttributes(const QXmlStreamReader& r, Values& values, const std::string& path) {
  for (const QXmlStreamAttribute& a : r.attributes())
    values[path + "@" + a.name().toString().toStdString()] = a.value().toString().trimmed().toStdString();
}

// Reads to the next StartElement or EndElement, past text, comments and the like.
QXmlStreamReader::TokenType NextElementToken(XmlInput& in) {
  for (;;) {
    const QXmlStreamReader::TokenType t = in.Next();
    if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndElement || t == QXmlStreamReader::EndDocument)
      return t;
  }
}

}  // namespace

std::string ValueOf(const Values& values, std::string_view path) {
  auto it = values.find(path);
  return it == values.end() ? std::string() : it->second;
}

WagesDocument::WagesDocument(const std::filesystem::path& file) : input_(file) {
  if (NextElementToken(input_) != QXmlStreamReader::StartElement || Name(input_.Reader()) != kRoot)
    input_.Fail("Файл не является документом обмена по зарплатному проекту: корневой элемент не «" +
                std::string(kRoot) + "»");
  // Root attributes are stored by bare name, without @, and are looked up that way through Root().
  for (const QXmlStreamAttribute& a : input_.Reader().attributes())
    root_[a.name().toString().toStdString()] = a.value().toString().trimmed().toStdString();
  if (NextElementToken(input_) != QXmlStreamReader::StartElement)
    input_.Fail("В документе нет ни одного вида документа (элемента внутри «" + std::string(kRoot) + "»)");
  body_ = Name(input_.Reader());
}

void WagesDocument::ReadChildren(Values& values, const std::string& prefix, int depth) {
  if (depth > kMaxDepth) input_.Fail("Элементы вложены глубже, чем бывает в документах обмена");
  QXmlStreamReader& r = input_.Reader();
  QString text;
  bool hasChildren = false;
  for (;;) {
    const QXmlStreamReader::TokenType t = input_.Next();
    if (t == QXmlStreamReader::Characters) {
      // The reader may deliver one text in several pieces, so they are joined, and the limit
      // applies to the joined length.
      text += r.text();
      if (text.size() > kMaxTextLength)
        input_.Fail("Текст элемента длиннее " + std::to_string(kMaxTextLength) + " символов");
    } else if (t == QXmlStreamReader::StartElement) {
      hasChildren = true;
      const std::string path = (prefix.empty() ? "" : prefix + "/") + Name(r);
      // Must precede the recursive call, which moves the reader off this start tag.
      AddAttributes(r, values, path);
      ReadChildren(values, path, depth + 1);
    } else if (t == QXmlStreamReader::EndElement) {
      // Only elements without children keep their text; the empty prefix is the employee itself,
      // whose own text is dropped.
      if (!hasChildren && !prefix.empty()) values[prefix] = text.trimmed().toStdString();
      return;
    }
  }
}

std::optional<EmployeeElement> WagesDocument::NextEmployee() {
  QXmlStreamReader& r = input_.Reader();
  while (!bodyEnded_) {
    // Children are consumed whole by ReadChildren, so an end tag seen here is the body's; the flag
    // keeps further calls from reading beyond it.
    if (NextElementToken(input_) == QXmlStreamReader::EndElement) {
      bodyEnded_ = true;
      break;
    }
    const std::string name = Name(r);
    if (name != kEmployee) {
      AddAttributes(r, trailer_, name);
      ReadChildren(trailer_, name, 1);
      continue;
    }
    EmployeeElement e;
    // Taken before the children are read, so messages point to the employee's start and not its
    // end.
    e.line = r.lineNumber();
    AddAttributes(r, e.values, "");
    ReadChildren(e.values, "", 1);
    return e;
  }
  return std::nullopt;
}

// Call once, after NextEmployee has returned nullopt: the first end tag met here is taken for the
// root's, which would be wrong while the body is still open.
const Values& WagesDocument::Trailer() {
  QXmlStreamReader& r = input_.Reader();
  while (NextElementToken(input_) == QXmlStreamReader::StartElement) {
    const std::string name = Name(r);
    AddAttributes(r, trailer_, name);
    ReadChildren(trailer_, name, 1);
  }
  // The root has ended; what follows may only be comments and blanks.
  while (input_.Next() != QXmlStreamReader::EndDocument) {
  }
  return trailer_;
}

}  // namespace exchange::xml
