#include "tests/core/http_server_helper.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <stdexcept>
#include <vector>

namespace test {
namespace {

#ifdef _WIN32
// Winsock under the POSIX names this file uses; a socket's handle fits an int.
struct Winsock {
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};
using socklen_t = int;
constexpr int MSG_NOSIGNAL = 0;
constexpr int SHUT_WR = SD_SEND;
int close(int fd) { return closesocket(static_cast<SOCKET>(fd)); }
int read(int fd, char* buf, int size) { return recv(static_cast<SOCKET>(fd), buf, size, 0); }
int poll(WSAPOLLFD* p, ULONG n, int ms) { return WSAPoll(p, n, ms); }
using pollfd = WSAPOLLFD;
#endif

int BindLoopback(int& port) {
#ifdef _WIN32
  static const Winsock winsock;
#endif
  int fd = static_cast<int>(socket(AF_INET, SOCK_STREAM, 0));
  if (fd < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("bind failed");
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string response, Mode mode)
    : response_(std::move(response)), mode_(mode) {
  listenFd_ = BindLoopback(port_);
  listen(listenFd_, 8);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  thread_.join();
  close(listenFd_);
}

std::string LoopbackHttpServer::LastRequest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastRequest_;
}

std::string LoopbackHttpServer::Response(int status, const std::string& body) {
  std::string reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackHttpServer::Serve() {
  std::vector<int> silent;  // connections held open without an answer
  while (!stop_) {
    if (!Readable(listenFd_, 20)) continue;
    int fd = static_cast<int>(accept(listenFd_, nullptr, nullptr));
    if (fd < 0) continue;
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_ && Readable(fd, 2000)) {
      const auto n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, n);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lastRequest_ = request;
    }
    if (mode_ == Mode::Silent) {
      silent.push_back(fd);
      continue;
    }
    for (size_t sent = 0; sent < response_.size();) {
      const auto n = send(fd, response_.data() + sent, static_cast<int>(response_.size() - sent), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += n;
    }
    shutdown(fd, SHUT_WR);
    close(fd);
  }
  for (int fd : silent) close(fd);
}

int UnusedLoopbackPort() {
  int port = 0;
  int fd = BindLoopback(port);
  close(fd);
  return port;
}

}  // namespace test
