// The Windows child processes: CreateProcessW with anonymous pipes, a thread
// reading each output stream, so that waiting for a line can time out and no
// side waits for the other.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cwchar>
#include <cwctype>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/child_program.h"

namespace testsupport {

namespace {

// Converts UTF-8 to UTF-16 in two calls, the first only measuring. Empty text returns early
// because the API treats a length of zero as an error.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// One argument as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& arg) {
  // An empty argument has to be quoted, or it would vanish from the command line. Backslashes
  // alone need no quoting, as they are special only before a quote.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  for (auto it = arg.begin();; ++it) {
    size_t backslashes = 0;
    for (; it != arg.end() && *it == L'\\'; ++it) ++backslashes;
    if (it == arg.end()) {
      quoted.append(backslashes * 2, L'\\');
      break;
    }
    // Before a quote, n backslashes become 2n + 1, the last one escaping the quote: one backslash
    // and a quote become three backslashes and a quote. Before other characters they stay as they
    // are.
    quoted.append(*it == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted.push_back(*it);
  }
  return quoted + L"\"";
}

// Names of the environment compare without case; "=C:"-style entries keep
// their leading "=".
std::wstring NameOf(const std::wstring& entry) {
  // The search starts at index 1, so "=C:=C:\dir" gives "=C:". A bare name, as in unset, has no
  // "=" and is taken whole.
  std::wstring name = entry.substr(0, entry.find(L'=', 1));
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  return name;
}

// The test's environment with environment's changes, as a block for
// CreateProcessW.
std::wstring EnvironmentBlock(const ProgramEnvironment& environment) {
  // Names being set are dropped as well, so "Path=x" replaces an inherited "PATH=..." instead of
  // standing beside it.
  std::vector<std::wstring> dropped, added;
  for (const std::string& u : environment.unset) dropped.push_back(NameOf(Wide(u)));
  for (const std::string& s : environment.set) {
    added.push_back(Wide(s));
    dropped.push_back(NameOf(added.back()));
  }
  std::wstring block;
  wchar_t* strings = ::GetEnvironmentStringsW();
  for (const wchar_t* e = strings; *e; e += std::wcslen(e) + 1) {
    const std::wstring entry = e;
    bool drop = false;
    for (const std::wstring& d : dropped) drop = drop || NameOf(entry) == d;
    if (!drop) block += entry + L'\0';
  }
  ::FreeEnvironmentStringsW(strings);
  for (const std::wstring& a : added) block += a + L'\0';
  // Each entry ends in a null, and one more null ends the block.
  return block + L'\0';
}

// Clears the caller's handle, so a second call does nothing.
void CloseHandleOnce(HANDLE& h) {
  if (h) ::CloseHandle(h);
  h = nullptr;
}

}  // namespace

// State shared by the owner and two reader threads; mutex guards each stream's text and ended. The
// threads hold a plain pointer to it, so they must be joined before it is destroyed.
struct ChildProgram::Pipes {
  struct Stream {
    HANDLE read = nullptr;
    std::string text;
    bool ended = false;
    std::thread reader;
  };

  HANDLE process = nullptr;
  HANDLE in = nullptr;
  int notStarted = 0;  // 126 or 127 when no process was made
  Stream out, err;
  std::mutex mutex;
  std::condition_variable changed;

  void Read(Stream& stream) {
    char buf[4096];
    DWORD n = 0;
    // Blocks without holding the mutex, so ReadLine can take lines meanwhile. The loop ends when
    // the last write handle of the pipe is closed.
    while (::ReadFile(stream.read, buf, sizeof buf, &n, nullptr) && n > 0) {
      std::lock_guard lock(mutex);
      stream.text.append(buf, n);
      changed.notify_all();
    }
    std::lock_guard lock(mutex);
    CloseHandleOnce(stream.read);
    stream.ended = true;
    changed.notify_all();
  }

  std::string ReadLine(Stream& stream) {
    std::unique_lock lock(mutex);
    const auto hasLine = [&] { return stream.ended || stream.text.find('\n') != std::string::npos; };
    if (!changed.wait_for(lock, std::chrono::seconds(10), hasLine)) return "TIMEOUT";
    const auto nl = stream.text.find('\n');
    // Reached only after the stream ended. An unfinished last line stays in text, where Finish
    // still picks it up.
    if (nl == std::string::npos) return "EOF";
    std::string line = stream.text.substr(0, nl);
    stream.text.erase(0, nl + 1);
    return line;
  }

  // May be called again, as the destructor does after Finish: threads already joined or never
  // started are skipped.
  void JoinReaders() {
    for (Stream* s : {&out, &err})
      if (s->reader.joinable()) s->reader.join();
  }
};

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& args,
                           const ProgramEnvironment& environment)
    : pipes_(std::make_unique<Pipes>()) {
  std::error_code ec;
  if (!environment.dir.empty() && !std::filesystem::is_directory(environment.dir, ec)) {
    // No pipes or threads exist on this path. Marking both streams ended makes ReadLine answer
    // "EOF" at once instead of timing out.
    pipes_->notStarted = 126;
    pipes_->out.ended = pipes_->err.ended = true;
    return;
  }
  // The child's ends are inherited; the test's own ends are not.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE childIn = nullptr, childOut = nullptr, childErr = nullptr;
  if (!::CreatePipe(&childIn, &pipes_->in, &inherit, 0) || !::CreatePipe(&pipes_->out.read, &childOut, &inherit, 0) ||
      !::CreatePipe(&pipes_->err.read, &childErr, &inherit, 0))
    throw std::runtime_error("CreatePipe failed");
  // If the child inherited the write end of its own input, closing ours would never show it the
  // end of that input.
  for (HANDLE own : {pipes_->in, pipes_->out.read, pipes_->err.read})
    ::SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);

  std::wstring commandLine = Quoted(Wide(program));
  for (const std::string& a : args) commandLine += L" " + Quoted(Wide(a));
  std::wstring env = EnvironmentBlock(environment);
  const std::wstring dir = environment.dir.wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childIn;
  startup.hStdOutput = childOut;
  startup.hStdError = childErr;
  PROCESS_INFORMATION info{};
  // Under wine a process start fails now and then while many programs start
  // at once (the whole suite runs in parallel); a few tries, a moment apart,
  // tell that from a program that cannot start at all.
  BOOL started = FALSE;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The command line is passed as a writable buffer because CreateProcessW may modify it. With
    // no application name given, the first quoted token is the program, looked up in PATH if need
    // be.
    started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, env.data(),
                               dir.empty() ? nullptr : dir.c_str(), &startup, &info);
  }
  // Our copies of the child's ends must go, or the readers would never see the output end. After a
  // failed start this ends both streams at once.
  for (HANDLE h : {childIn, childOut, childErr}) ::CloseHandle(h);
  if (!started) {
    pipes_->notStarted = 127;
  } else {
    ::CloseHandle(info.hThread);
    pipes_->process = info.hProcess;
  }
  pipes_->out.reader = std::thread([p = pipes_.get()] { p->Read(p->out); });
  pipes_->err.reader = std::thread([p = pipes_.get()] { p->Read(p->err); });
}

// The process is killed before the join, since the readers run until the output pipes close. After
// Finish the process handle is null and nothing is killed.
ChildProgram::~ChildProgram() {
  CloseInput();
  if (pipes_->process) ::TerminateProcess(pipes_->process, 1);
  pipes_->JoinReaders();
  CloseHandleOnce(pipes_->process);
}

bool ChildProgram::Write(std::string_view text) {
  std::size_t written = 0;
  // WriteFile may take only part of the text, so the rest is offered again. With the input closed,
  // any non-empty text gives false.
  while (pipes_->in && written < text.size()) {
    DWORD n = 0;
    if (!::WriteFile(pipes_->in, text.data() + written, static_cast<DWORD>(text.size() - written), &n, nullptr) ||
        n == 0)
      return false;
    written += n;
  }
  return written == text.size();
}

void ChildProgram::CloseInput() { CloseHandleOnce(pipes_->in); }

std::string ChildProgram::ReadLine() { return pipes_->ReadLine(pipes_->out); }

std::string ChildProgram::ReadErrorLine() { return pipes_->ReadLine(pipes_->err); }

// The result of Write is ignored on purpose: a child that stops reading early still has output and
// a status to return. The texts are moved without the lock, which is why the readers are joined
// first.
ProgramRun ChildProgram::Finish(std::string_view input) {
  // The reader threads drain both output streams while the input is written.
  if (!input.empty()) Write(input);
  CloseInput();
  pipes_->JoinReaders();
  ProgramRun run;
  run.out = std::move(pipes_->out.text);
  run.err = std::move(pipes_->err.text);
  run.status = Wait();
  return run;
}

int ChildProgram::Wait() {
  if (!pipes_->process) return pipes_->notStarted;
  ::WaitForSingleObject(pipes_->process, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(pipes_->process, &code);
  // Leaves a null handle, so the destructor does not try to terminate a process that has ended.
  CloseHandleOnce(pipes_->process);
  return static_cast<int>(code);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramEnvironment& environment, std::string_view input) {
  return ChildProgram(program, args, environment).Finish(input);
}

}  // namespace testsupport
