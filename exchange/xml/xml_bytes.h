// The bytes of an XML document written into a QString: its prolog, which
// declares the encoding, and the text encoded as declared.
//
// Code page 1251 is encoded by the program's own table (framework/data's
// code page), since the Qt of every platform the program is built for does
// not carry it: a character the page lacks becomes a character reference
// ("&#8470;" stands for itself in text and in attribute values alike), so no
// character is lost. UTF-8 is written without a byte-order mark.
#pragma once

#include <QString>
#include <string>

namespace exchange::xml {

enum class XmlEncoding { Windows1251, Utf8 };

// "windows-1251" or "utf-8", as the prolog names it.
const char* EncodingName(XmlEncoding encoding);

// `<?xml version="1.0" encoding="…"?>` and a line end, then `body` (the
// document from its root on) in that encoding.
std::string XmlDocumentBytes(const QString& body, XmlEncoding encoding);

}  // namespace exchange::xml
