// The users' Russian numeric locale (decimal separator ",") for the life of
// the object, so that tests can check that nothing written to a table
// depends on it: "ru_RU.UTF-8" here, "Russian_Russia.1251" on Windows.
#pragma once

#include <clocale>
#include <string>

class RussianNumericLocale {
 public:
  RussianNumericLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"ru_RU.UTF-8", "Russian_Russia.1251"}) {
      if (std::setlocale(LC_NUMERIC, name)) {
        active_ = true;
        return;
      }
    }
  }
  ~RussianNumericLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  RussianNumericLocale(const RussianNumericLocale&) = delete;
  RussianNumericLocale& operator=(const RussianNumericLocale&) = delete;

  // False when the system has no such locale (the numeric locale is unchanged).
  bool Active() const { return active_; }

 private:
  std::string before_;
  bool active_ = false;
};
