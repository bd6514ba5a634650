// A FIFO planted where a program expects a file (POSIX).
#pragma once

#include <filesystem>
#include <memory>

namespace testsupport {

// Makes a FIFO at path and holds it open for reading and writing, so that
// neither an open for reading nor one for writing waits for the other side.
// After a few seconds the hold ends, and for a while after that a writer
// comes and goes again and again: a reader that went on to wait for data, or
// for a writer, then sees the end instead of waiting for ever, so that a test
// of code that must not read the FIFO fails instead of hanging. Throws
// std::runtime_error when the FIFO cannot be made.
class Fifo {
 public:
  explicit Fifo(const std::filesystem::path& path);
  ~Fifo();
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

 private:
  struct Hold;
  std::shared_ptr<Hold> hold_;  // shared with the thread that ends it
};

}  // namespace testsupport
