/*
 * Converts between day numbers, stored date text and display text, with FromYmd and ToYmd as the
 * arithmetic core. FromText sends eight-digit text to Decode8 and other text to ParseDisplay, so
 * an impossible date gives 0 on the first path and an exception on the second. The display format
 * and the clock are process-wide variables without locking, so changing them affects later calls
 * everywhere. ParseDisplay also depends on the clock, through Now(), to complete a short or
 * missing year.
 */
#include "engine/dbf_date.h"

#include <chrono>
#include <ctime>

#include "engine/dbf_errors.h"
#include "framework/data/trim.h"

namespace {

std::string g_format = "dd.mm.yyyy";
TdbDBFDate::Clock g_clock = nullptr;

// Years within this many before the current one are the base of two-digit years.
constexpr int kTwoDigitYearWindow = 50;

DbfTimestamp SystemNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  // Only the part below one second is taken, from the same instant as the other fields, so the
  // parts agree.
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table directly, so callers must check for 1 to 12 first, as FromYmd
  // does.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of the run of the same letter (d, m or y, any case) starting at i.
std::size_t RunLength(const std::string& f, std::size_t i) {
  std::size_t j = i;
  while (j < f.size() && Lower(f[j]) == Lower(f[i])) ++j;
  return j - i;
}

bool IsDatePart(char c) {
  c = Lower(c);
  return c == 'd' || c == 'm' || c == 'y';
}

// Pads with zeros but never cuts: 5 with two digits gives "05", while 12 with one digit stays
// "12".
void AppendNumber(std::string& out, int value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits) out.append(digits - s.size(), '0');
  out += s;
}

[[noreturn]] void NotADate(std::string_view text) {
  throw EDbfConvertError(DbfMessage(dbf_msg::kInvalidDate, {text}));
}

}  // namespace

std::int32_t TdbDBFDate::FromYmd(int year, int month, int day) {
  // The month test must precede DaysInMonth, which would otherwise read outside its table.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return 0;
  // Counts years from March, so the leap day falls at the end of the year. For 1980-01-01, a is 1,
  // y is 6779 and m is 10, and the sum is 2444240.
  int a = (14 - month) / 12;
  int y = year + 4800 - a;
  int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void TdbDBFDate::ToYmd(std::int32_t day, int& year, int& month, int& dayOfMonth) {
  // Undoes FromYmd by peeling off centuries, years and March-based months. Day 2444240 gives b 67,
  // d 79, e 306 and m 10, which is 1980-01-01. The 64-bit type keeps 4 * a from overflowing for
  // large day numbers.
  std::int64_t a = static_cast<std::int64_t>(day) + 32044;
  std::int64_t b = (4 * a + 3) / 146097;
  std::int64_t c = a - 146097 * b / 4;
  std::int64_t d = (4 * c + 3) / 1461;
  std::int64_t e = c - 1461 * d / 4;
  std::int64_t m = (5 * e + 2) / 153;
  dayOfMonth = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  month = static_cast<int>(m + 3 - 12 * (m / 10));
  year = static_cast<int>(100 * b + d - 4800 + m / 10);
}

std::string TdbDBFDate::ToDbf(std::int32_t day) {
  if (day <= 0) return std::string(8, ' ');
  int y, m, d;
  ToYmd(day, y, m, d);
  std::string out;
  out.reserve(8);
  AppendNumber(out, y, 4);
  AppendNumber(out, m, 2);
  AppendNumber(out, d, 2);
  return out;
}

std::int32_t TdbDBFDate::Decode8(std::string_view text) {
  if (text.size() != 8) return 0;
  int v[8];
  for (int i = 0; i < 8; ++i) {
    if (!IsDigit(text[i])) return 0;
    v[i] = text[i] - '0';
  }
  int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
  int m = v[4] * 10 + v[5];
  int d = v[6] * 10 + v[7];
  return FromYmd(y, m, d);
}

std::int32_t TdbDBFDate::FromText(std::string_view text) {
  text = data::TrimRightBlanks(text);
  // Blank and all-zero text means no date and must return before ParseDisplay, which would throw
  // on an empty text.
  if (text.empty() || text == "00000000") return 0;
  bool eightDigits = text.size() == 8;
  for (char c : text) eightDigits = eightDigits && IsDigit(c);
  if (eightDigits) return Decode8(text);
  return ParseDisplay(text);
}

std::string TdbDBFDate::ToDisplay(std::int32_t day) {
  const std::string& f = g_format;
  if (day <= 0) return std::string(f.size(), ' ');
  int y, m, d;
  ToYmd(day, y, m, d);
  std::string out;
  for (std::size_t i = 0; i < f.size();) {
    if (!IsDatePart(f[i])) {
      out.push_back(f[i++]);
      continue;
    }
    std::size_t run = RunLength(f, i);
    switch (Lower(f[i])) {
      case 'd': AppendNumber(out, d, run >= 2 ? 2 : 1); break;
      case 'm': AppendNumber(out, m, run >= 2 ? 2 : 1); break;
      // Any run of y shows four digits, so the output may be longer than the format: "dd.mm.yy"
      // gives ten characters.
      default: AppendNumber(out, y, 4); break;
    }
    i += run;
  }
  return out;
}

std::int32_t TdbDBFDate::ParseDisplay(std::string_view original) {
  const std::string_view text = data::TrimBlanks(original);
  const std::string& f = g_format;
  int day = -1, month = -1, year = -1;
  int yearDigits = 0;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < f.size();) {
    if (!IsDatePart(f[i])) {
      // A separator must match exactly, but may be absent once the text has ended. That lets "5.3"
      // pass under "dd.mm.yyyy" with the year left out.
      if (pos < text.size() && text[pos] == f[i]) {
        ++pos;
      } else if (pos != text.size()) {
        NotADate(original);
      }
      ++i;
      continue;
    }
    std::size_t run = RunLength(f, i);
    bool separated = i + run < f.size() && !IsDatePart(f[i + run]);
    // A part followed by a separator, or the last one, may take up to four digits whatever its
    // letter count. A part that touches the next takes only its own width, so under "ddmmyyyy" the
    // text "05031999" splits into 05, 03 and 1999.
    std::size_t maxDigits = separated || i + run == f.size() ? 4 : run;
    std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits) ++pos;
    if (pos == start) {
      // Only a trailing year may be left out.
      if (Lower(f[i]) == 'y' && pos == text.size()) {
        i += run;
        continue;
      }
      NotADate(original);
    }
    int value = 0;
    for (std::size_t k = start; k < pos; ++k) value = value * 10 + (text[k] - '0');
    switch (Lower(f[i])) {
      case 'd': day = value; break;
      case 'm': month = value; break;
      default:
        year = value;
        yearDigits = static_cast<int>(pos - start);
        break;
    }
    i += run;
  }
  // Text left over after the format is refused, as is a format that supplied no day or no month.
  if (pos != text.size() || day < 0 || month < 0) NotADate(original);
  int currentYear = Now().year;
  if (year < 0) {
    year = currentYear;
  } else if (yearDigits <= 2) {
    // Picks the century that puts the year in the hundred years from the threshold on. With 2024
    // as the current year the threshold is 1974: 74 becomes 1974, while 73 first becomes 1973 and
    // then 2073.
    int threshold = currentYear - kTwoDigitYearWindow;
    year += threshold / 100 * 100;
    if (year < threshold) year += 100;
  }
  // Parts are checked for range only here, so 31.02 parses as digits and is refused now.
  std::int32_t result = FromYmd(year, month, day);
  if (result == 0) NotADate(original);
  return result;
}

void TdbDBFDate::SetShortDateFormat(std::string format) { g_format = std::move(format); }

const std::string& TdbDBFDate::ShortDateFormat() { return g_format; }

void TdbDBFDate::SetClock(Clock clock) { g_clock = clock; }

// A replaced clock also drives Today() and the year rules of ParseDisplay.
DbfTimestamp TdbDBFDate::Now() { return g_clock ? g_clock() : SystemNow(); }

std::int32_t TdbDBFDate::Today() {
  DbfTimestamp t = Now();
  return FromYmd(t.year, t.month, t.day);
}
