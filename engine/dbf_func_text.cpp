// Text functions: trimming, cutting, searching, case and sound.

#include <cmath>

#include "engine/dbf_expr_errors.h"
#include "engine/dbf_expr_text.h"
#include "engine/dbf_func.h"
#include "framework/data/cp1251.h"

namespace {

// Returns a text without copying it. The view shares the storage of the argument it was cut from,
// so it is valid only as long as that argument's text is.
void SetView(TdbExpValue& r, std::string_view text) {
  r.type = TdbExpType::Text;
  r.text = text;
}

void Alltrim(TdbExpArgs& a, TdbExpValue& r) { SetView(r, TrimLeft(TrimRight(a.Text(1)))); }
void Ltrim(TdbExpArgs& a, TdbExpValue& r) { SetView(r, TrimLeft(a.Text(1))); }
void Trim(TdbExpArgs& a, TdbExpValue& r) { SetView(r, TrimRight(a.Text(1))); }

void Asc(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  // The cast keeps bytes above 127 positive: 0xC0 gives 192, not -64. Empty text gives 0.
  SetNumber(r, t.empty() ? 0 : static_cast<unsigned char>(t[0]));
}

void Len(TdbExpArgs& a, TdbExpValue& r) { SetNumber(r, static_cast<double>(a.Text(1).size())); }

// Position (1-based) of the n-th, possibly overlapping, occurrence; 0 when
// there are fewer occurrences or n < 1.
double Occurrence(std::string_view needle, std::string_view hay, long n) {
  // An empty needle would be found at every position, so it is ruled out first.
  if (needle.empty() || n < 1) return 0;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = hay.find(needle, from);
    if (at == std::string_view::npos) return 0;
    if (--n == 0) return static_cast<double>(at + 1);
    // Moving on by one character, not by the needle's length, is what lets matches overlap: the
    // second "AA" in "AAAA" is at position 2.
    from = at + 1;
  }
}

void At(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view needle = a.Text(1);
  const std::string_view hay = a.Text(2);
  SetNumber(r, Occurrence(needle, hay, a.Present(3) ? a.Count(3) : 1));
}

void Atc(TdbExpArgs& a, TdbExpValue& r) {
  // Only Latin letters are folded, so Cyrillic letters must still agree in case.
  const std::string needle = UpperAscii(a.Text(1));
  const std::string hay = UpperAscii(a.Text(2));
  SetNumber(r, Occurrence(needle, hay, a.Present(3) ? a.Count(3) : 1));
}

void Chr(TdbExpArgs& a, TdbExpValue& r) {
  const double n = a.Number(1);
  // Written as a negated range so that a NaN, which fails both comparisons, is rejected too. A
  // fraction within the range is cut off: 65.9 gives byte 65.
  if (!(n >= 0 && n <= 255)) ThrowExpression(dbf_expr_msg::kValueRequired, {"Byte"});
  a.Store().assign(1, static_cast<char>(static_cast<unsigned char>(n)));
  SetStoredText(a, r);
}

void Left(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  const std::size_t width = a.Number(2) > 0.01 ? a.Length(2) : 0;
  std::string& s = a.Store();
  s.assign(t.substr(0, width));
  // Pads a short text with blanks to the full width: LEFT("AB", 4) gives "AB" and two blanks.
  // RIGHT does not pad.
  s.resize(width, ' ');
  SetStoredText(a, r);
}

void Right(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  const long n = a.Count(2);
  if (n <= 0) SetView(r, {});
  else if (static_cast<std::size_t>(n) >= t.size()) SetView(r, t);
  else SetView(r, t.substr(t.size() - static_cast<std::size_t>(n)));
}

void Substr(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  const long from = a.Count(2);
  const long count = a.Present(3) ? a.Count(3) : static_cast<long>(t.size());
  // A start beyond the text must be caught here, because substr would throw. A count that runs
  // past the end needs no check, as substr cuts it: SUBSTR("ABCDE", 4, 10) gives "DE".
  if (from < 1 || static_cast<std::size_t>(from) > t.size() || count <= 0) SetView(r, {});
  else SetView(r, t.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count)));
}

void Space(TdbExpArgs& a, TdbExpValue& r) {
  a.Store().assign(a.Length(1), ' ');
  SetStoredText(a, r);
}

void Upper(TdbExpArgs& a, TdbExpValue& r) {
  UpperInto(a.Text(1), a.Store());
  SetStoredText(a, r);
}

void Lower(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  std::string& s = a.Store();
  s.resize(t.size());
  for (std::size_t i = 0; i < t.size(); ++i)
    s[i] = static_cast<char>(cp1251::Lower(static_cast<unsigned char>(t[i])));
  SetStoredText(a, r);
}

// Characters after which PROPER starts a new word.
bool StartsWord(unsigned char c) {
  // The gaps matter: 39, the apostrophe, starts no word, so "don't" becomes "Don't". Digits,
  // control characters 1 to 31 and bytes from 128 up start none either.
  return c == 0 || (c >= 32 && c <= 38) || (c >= 40 && c <= 47) || (c >= 58 && c <= 64) ||
         (c >= 91 && c <= 95) || (c >= 123 && c <= 127);
}

void Proper(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  std::string& s = a.Store();
  s.resize(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    const bool upper = i == 0 || StartsWord(static_cast<unsigned char>(t[i - 1]));
    s[i] = static_cast<char>(upper ? cp1251::Upper(c) : cp1251::Lower(c));
  }
  SetStoredText(a, r);
}

char SoundexDigit(unsigned char c) {
  switch (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) {
    case 'B': case 'F': case 'P': case 'V': return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return '2';
    case 'D': case 'T': return '3';
    case 'L': return '4';
    case 'M': case 'N': return '5';
    case 'R': return '6';
    // The zero byte, not the digit '0': it tells Soundex to skip the character. Vowels and
    // non-Latin letters end up here.
    default: return 0;
  }
}

void Soundex(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  std::string& s = a.Store();
  s.clear();
  if (!t.empty()) {
    s.push_back(static_cast<char>(cp1251::Upper(static_cast<unsigned char>(t[0]))));
    for (std::size_t i = 1; i < t.size() && s.size() < 4; ++i) {
      const char d = SoundexDigit(static_cast<unsigned char>(t[i]));
      // The comparison is with the last character kept, so a repeated code is dropped even when
      // skipped letters stand between: "BANANA" gives B, then one 5 for both N, and after padding
      // "B500".
      if (d && s.back() != d) s.push_back(d);
    }
  }
  // Appending four zeros and cutting to four pads any shorter code: "R1" becomes "R100". Empty
  // text gives "0000".
  s.append("0000");
  s.resize(4);
  SetStoredText(a, r);
}

// Replaces occurrences of the search text from number start on, at most count of them; a negative
// count sets no limit. Without a third argument the occurrences are deleted.
void Strtran(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view t = a.Text(1);
  const std::string_view search = a.Text(2);
  const std::string_view replace = a.Present(3) ? a.Text(3) : std::string_view();
  const long start = a.Present(4) ? a.Count(4) : 1;
  const long count = a.Present(5) ? a.Count(5) : -1;
  // The loop below would never end on an empty search text, since from would not advance.
  if (search.empty()) {
    SetView(r, t);
    return;
  }
  std::string& s = a.Store();
  s.clear();
  long seen = 0;
  long done = 0;
  std::size_t from = 0;
  for (std::size_t at = t.find(search); at != std::string_view::npos; at = t.find(search, from)) {
    s.append(t.substr(from, at - from));
    // Every occurrence is counted, but only those in the window are replaced: STRTRAN("AAAA", "A",
    // "B", 2, 2) keeps the first, replaces the second and third and keeps the fourth, giving
    // "ABBA".
    if (++seen >= start && (count < 0 || done < count)) {
      s.append(replace);
      ++done;
    } else {
      s.append(search);
    }
    // Continues in the source after the whole match, so matches do not overlap and inserted text
    // is not searched again.
    from = at + search.size();
  }
  s.append(t.substr(from));
  SetStoredText(a, r);
}

}  // namespace

void AddTextFunctions(std::vector<TdbUDF>& out) {
  // RTRIM and TRIM are two names for the same function.
  out.insert(out.end(), {
      {"ALLTRIM", Alltrim}, {"ASC", Asc},     {"AT", At},       {"ATC", Atc},
      {"CHR", Chr},         {"LEFT", Left},   {"LEN", Len},     {"LOWER", Lower},
      {"LTRIM", Ltrim},     {"PROPER", Proper}, {"RIGHT", Right}, {"RTRIM", Trim},
      {"SOUNDEX", Soundex}, {"SPACE", Space}, {"STRTRAN", Strtran}, {"SUBSTR", Substr},
      {"TRIM", Trim},       {"UPPER", Upper},
  });
}
