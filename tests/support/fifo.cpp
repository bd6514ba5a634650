#include "tests/support/fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

struct Fifo::Hold {
  std::mutex mutex;
  int fd = -1;
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

Fifo::Fifo(const std::filesystem::path& path) : hold_(std::make_shared<Hold>()) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path.string());
  hold_->fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (hold_->fd < 0) throw std::runtime_error("cannot open the FIFO " + path.string());
  std::thread([hold = hold_] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    hold->Release();
  }).detach();
}

Fifo::~Fifo() { hold_->Release(); }

}  // namespace testsupport
