/*
 * Turns an event text into a dated log line. A sink asks its clock for the time, InfoLine decides
 * whether the text is blank, and Format writes the stamp in the locale's form. The time arrives as
 * plain numbers, so a fixed clock gives repeatable stamps.
 */
#include "core/info_log.h"

#include <ctime>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

namespace core {
namespace {

// The Russian regional forms, used when the locale defines none of its own.
constexpr const char* kRussianDateTime = "dd.MM.yyyy H:mm:ss";

class LocalClock : public Clock {
 public:
  LocalDateTime Now() const override {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    // std::tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
};

bool IsPlainCLocale(const QLocale& locale, std::string_view name) {
  return locale.language() == QLocale::C || name == "C" || name == "POSIX" ||
         name.starts_with("C.");
}

std::string Format(const LocalDateTime& t, const QLocale& locale, std::string_view name) {
  QDateTime dt(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  if (IsPlainCLocale(locale, name))
    return QLocale::c().toString(dt, QString::fromLatin1(kRussianDateTime)).toStdString();
  // A long time form may carry the time zone; the log shows local time only.
  QString time = locale.timeFormat(QLocale::LongFormat);
  // Drops the zone letters with the blanks before them, so "H:mm:ss t" becomes "H:mm:ss".
  time.remove(QRegularExpression(QStringLiteral("\\s*t+")));
  QString format = locale.dateFormat(QLocale::ShortFormat) + ' ' + time.trimmed();
  return locale.toString(dt, format).toStdString();
}

// Without the cast, UTF-8 bytes above 0x7F are negative where char is signed, and Cyrillic text
// would count as blank.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

const Clock& SystemClock() {
  // Built on first use and kept until the program ends, so sinks may hold the reference.
  static const LocalClock clock;
  return clock;
}

std::string DateTimeText(const LocalDateTime& t) {
  QLocale system = QLocale::system();
  return Format(t, system, system.name().toStdString());
}

std::string DateTimeText(const LocalDateTime& t, std::string_view localeName) {
  return Format(t, QLocale(QString::fromUtf8(localeName.data(), localeName.size())), localeName);
}

std::string InfoLine(std::string_view text, const LocalDateTime& now) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  if (first == last) return {};
  return DateTimeText(now) + "  " + std::string(text);
}

void StreamInfoSink::AddInfoLine(const std::string& text) {
  // A blank text still writes its newline, which leaves an empty line in the output.
  out_ << InfoLine(text, clock_.Now()) << '\n';
}

}  // namespace core
