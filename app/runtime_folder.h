// Qt's runtime folder (XDG_RUNTIME_DIR), which a session normally provides.
// Started without one (as root from a plain shell, by cron), Qt would print
// an English warning at every start and fall back to a folder of its own;
// the program gives it a private folder instead.
#pragma once

#include <optional>
#include <string>

namespace app {

// The folder base + "/talcards-runtime-" + the user's number, made with mode
// 0700 when missing, or set to 0700 when it is already there as the user's
// own directory. Empty when it cannot be had (the name taken by a link, a
// file or someone else's folder): then nothing is changed.
std::optional<std::string> PrivateRuntimeFolder(const std::string& base);

// Sets XDG_RUNTIME_DIR to PrivateRuntimeFolder(the temporary folder) when the
// environment names none. REQUIRES: called before the application object.
void ProvideRuntimeFolder();

}  // namespace app
