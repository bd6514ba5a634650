#include "tests/support/fifo.h"

#include <stdexcept>

#ifdef _WIN32

namespace testsupport {

// Windows keeps no FIFO at a path: the tests that plant one are left out there
// (cmake/WindowsBuild.cmake).
struct Fifo::Hold {};

Fifo::Fifo(const std::filesystem::path&) { throw std::runtime_error("no FIFO at a path on Windows"); }

Fifo::~Fifo() = default;

}  // namespace testsupport

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

namespace {

constexpr auto kHold = std::chrono::seconds(3);
constexpr auto kRelease = std::chrono::seconds(30);
constexpr auto kPause = std::chrono::milliseconds(100);

}  // namespace

struct Fifo::Hold {
  std::string path;
  std::mutex mutex;
  int fd = -1;
  std::atomic<bool> gone{false};

  void Close() {
    std::lock_guard<std::mutex> lock(mutex);
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

Fifo::Fifo(const std::filesystem::path& path) : hold_(std::make_shared<Hold>()) {
  hold_->path = path.string();
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path.string());
  hold_->fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (hold_->fd < 0) throw std::runtime_error("cannot open the FIFO " + path.string());
  // After the hold, a reader still waiting for a writer to come (or for data
  // to end) is let go: a writer opens and closes again and again.
  std::thread([hold = hold_] {
    std::this_thread::sleep_for(kHold);
    hold->Close();
    for (auto end = std::chrono::steady_clock::now() + kRelease;
         !hold->gone && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(kPause)) {
      const int writer = ::open(hold->path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    }
  }).detach();
}

Fifo::~Fifo() {
  hold_->gone = true;
  hold_->Close();
}

}  // namespace testsupport

#endif
