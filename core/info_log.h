// The information line: the log of exports and the import. Every event is one
// line made of the current local date and time in the system's standard form
// (short date, a blank, long time), two blanks and the text; a text that is
// blank after trimming becomes an empty line. Where the lines go (the main
// window's information box, standard output) is up to the InfoSink.
// Plain C++; the clock is injectable so that tests see fixed stamps.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct LocalDateTime {
  int year = 0, month = 0, day = 0;  // month and day from 1
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The computer's local time.
const Clock& SystemClock();

// Date and time in the standard form of the process's locale. Under the C or
// POSIX locale the Russian regional forms apply: dd.MM.yyyy and H:mm:ss,
// e.g. "01.02.2024 9:05:09".
std::string DateTimeText(const LocalDateTime& t);

// The same for a named locale ("C", "POSIX", "ru_RU", "en_US", ...).
std::string DateTimeText(const LocalDateTime& t, std::string_view localeName);

// The information line for text at time now, without a line end: empty when
// text without leading and trailing blanks and control characters is empty,
// otherwise DateTimeText(now) + "  " + text (text unchanged).
std::string InfoLine(std::string_view text, const LocalDateTime& now);

class InfoSink {
 public:
  virtual ~InfoSink() = default;
  // Appends one information line for text (UTF-8).
  virtual void AddInfoLine(const std::string& text) = 0;
};

// Writes each line and a newline to a stream (the command line's output).
class StreamInfoSink : public InfoSink {
 public:
  // REQUIRES: out and clock outlive this object.
  explicit StreamInfoSink(std::ostream& out, const Clock& clock = SystemClock())
      : out_(out), clock_(clock) {}
  void AddInfoLine(const std::string& text) override;

 private:
  std::ostream& out_;
  const Clock& clock_;
};

// Keeps the lines in memory (tests).
class RecordingInfoSink : public InfoSink {
 public:
  // REQUIRES: clock outlives this object.
  explicit RecordingInfoSink(const Clock& clock = SystemClock()) : clock_(clock) {}
  void AddInfoLine(const std::string& text) override { lines_.push_back(InfoLine(text, clock_.Now())); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  const Clock& clock_;
  std::vector<std::string> lines_;
};

// A clock that always shows the time it was given (tests).
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalDateTime t) : t_(t) {}
  LocalDateTime Now() const override { return t_; }
  void Set(LocalDateTime t) { t_ = t; }

 private:
  LocalDateTime t_;
};

}  // namespace core
