// Text comparison of the expression language.
//
// Texts are code page 1251 bytes. Comparing L with R:
//   1. empty (zero-length) operands: both → equal, only L → less, only R →
//      greater; blanks do not make a text empty;
//   2. trailing blanks and control characters (bytes <= 0x20) are dropped;
//   3. case-insensitive: both are upper-cased by Russian rules;
//   4. partial compare: an R that begins or ends with "*" is a pattern; the
//      result is equal when it matches L, otherwise less (MatchesPattern);
//   5. otherwise equal exactly when the bytes are equal; the order of unequal
//      texts is the Russian collation (case-sensitive, Latin before
//      Cyrillic), ties broken by bytes.
#pragma once

#include <string>
#include <string_view>

#include "framework/data/trim.h"

// Scratch storage reused between comparisons, so that upper-casing does not
// allocate once the buffers have grown.
struct TdbTextScratch {
  std::string left;
  std::string right;
};

struct TdbTextOptions {
  bool caseInsensitive = false;
  bool partial = false;
};

// Returns <0, 0 or >0. With needOrder false the sign of an unequal result is
// not meaningful (no collation is done): use it for = and <> only.
int CompareTexts(std::string_view left, std::string_view right, const TdbTextOptions& options,
                 TdbTextScratch& scratch, bool needOrder);

// Whether the pattern matches the text (both already trimmed and case-folded):
// a text shorter than the pattern never matches; "*" alone matches any
// non-empty text; otherwise one leading and one trailing "*" are dropped, a
// "?" of a pattern that does not begin with "*" makes the text's character at
// that position count as "?", and the rest must occur anywhere in the text.
bool MatchesPattern(std::string_view text, std::string_view pattern, std::string& scratch);

// Trailing / leading blanks and control characters cut.
using data::TrimLeft;
using data::TrimRight;

// Russian collation order of two 1251 texts, ties broken by byte order.
int CollateTexts(std::string_view left, std::string_view right);

// The text with its Latin letters upper-cased (names, ATC).
std::string UpperAscii(std::string_view text);

// Writes the upper-case form of text into out (reusing its storage).
void UpperInto(std::string_view text, std::string& out);
