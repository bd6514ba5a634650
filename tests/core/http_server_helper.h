// A small HTTP server on the loopback interface for tests of the version
// check. It runs in its own thread, accepts connections, reads each request
// up to its blank line and either sends a canned response and closes, or
// (Silent) keeps the connection open without a byte in reply.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace test {

class LoopbackHttpServer {
 public:
  enum class Mode { Respond, Silent };

  // response: the raw bytes sent back, status line and headers included.
  explicit LoopbackHttpServer(std::string response, Mode mode = Mode::Respond);
  ~LoopbackHttpServer();

  int port() const { return port_; }
  // The last request received (request line and headers), "" when none.
  std::string LastRequest() const;

  // A complete response with the given status and body.
  static std::string Response(int status, const std::string& body);

 private:
  void Serve();

  std::string response_;
  Mode mode_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::string lastRequest_;
  std::thread thread_;
};

// A loopback port on which nothing listens (connections are refused).
int UnusedLoopbackPort();

}  // namespace test
