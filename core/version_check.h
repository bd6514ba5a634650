// The check for a newer version at start. One blocking HTTP GET of
// kVersionPath from the update server; the body goes to the scratch file
// "version.txt" in the program folder (replaced whole, never written
// through a link planted at its name), whose first line, read as a plain
// decimal integer, is the newest version the server knows. Every failure
// (no connection, time-out, HTTP error status, a file that cannot be written
// or read, a first line that is not a plain integer, a body too large to be
// a version file) means "no newer
// version" and is never reported. The scratch file does not outlive a check.
// No Qt in this header; the request runs through Qt Network and needs a
// QCoreApplication.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Version number of this build; the status bar shows it as "v 1.2".
inline constexpr int kThisVersion = 12;
inline constexpr const char* kVersionPath = "/zarpl/version.txt";
inline constexpr const char* kVersionScratchFile = "version.txt";

// The decimal integer of a version line, or nothing when the line is empty
// or holds anything besides an optional sign and digits (blanks included).
std::optional<long long> ParseVersionLine(std::string_view line);

class VersionCheck {
 public:
  // REQUIRES: programDir ends with '/'. timeout bounds both the wait for the
  // connection and every wait for data from the server.
  VersionCheck(std::string programDir, std::string host, int port,
               std::chrono::milliseconds timeout = std::chrono::seconds(4));

  // True when the server announces a version above kThisVersion.
  bool NewerVersionAvailable() const;

 private:
  std::string programDir_;
  std::string host_;
  int port_;
  std::chrono::milliseconds timeout_;
};

}  // namespace core
