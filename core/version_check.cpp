#include "core/version_check.h"

#include <charconv>
#include <filesystem>

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "core/file_read.h"
#include "core/temp_files.h"
#include "framework/data/utf8_path.h"

namespace core {
namespace {

// A version file is a few bytes; a server that sends more is cut off.
constexpr qint64 kMaxBody = 64 * 1024;

// Removes the scratch file on every way out of the check.
class ScratchFile {
 public:
  explicit ScratchFile(QString path) : path_(std::move(path)) {}
  ~ScratchFile() { QFile::remove(path_); }
  const QString& path() const { return path_; }

 private:
  QString path_;
};

// Fetches url into body. False on any failure, including a status other
// than 2xx, a body above kMaxBody and a server that stays silent longer
// than timeout.
bool Fetch(const QUrl& url, std::chrono::milliseconds timeout, QByteArray& body) {
  QNetworkAccessManager manager;
  manager.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request(url);
  request.setRawHeader("Accept", "text/html, */*");
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(static_cast<int>(timeout.count()));
  QNetworkReply* reply = manager.get(request);

  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
    if (reply->bytesAvailable() > kMaxBody) reply->abort();
  });
  // The transfer time-out restarts with every byte; this caps the whole
  // exchange, host lookup included, so a trickling server cannot hold the start.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
  deadline.start(static_cast<int>(timeout.count()) * 2);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
  if (ok) body = reply->readAll();
  delete reply;
  return ok;
}

std::optional<long long> ReadFirstLineNumber(const std::filesystem::path& path) {
  // A line ends at CR LF, LF or a lone CR.
  const std::string text = ReadWholeFile(path, kMaxBody);
  const std::string_view content(text);
  return ParseVersionLine(content.substr(0, content.find_first_of("\r\n")));
}

}  // namespace

std::optional<long long> ParseVersionLine(std::string_view line) {
  std::string_view digits = line;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  long long value = 0;
  const char* begin = line.data() + (line.front() == '+' ? 1 : 0);
  auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
  if (error != std::errc() || end != line.data() + line.size()) return std::nullopt;
  return value;
}

VersionCheck::VersionCheck(std::string programDir, std::string host, int port, std::chrono::milliseconds timeout)
    : programDir_(std::move(programDir)), host_(std::move(host)), port_(port), timeout_(timeout) {}

bool VersionCheck::NewerVersionAvailable() const {
  ScratchFile scratch(QString::fromStdString(programDir_ + kVersionScratchFile));
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(QString::fromStdString(host_));
  url.setPort(port_);
  url.setPath(QString::fromLatin1(kVersionPath));
  QByteArray body;
  if (!Fetch(url, timeout_, body)) return false;
  const std::filesystem::path file = data::Utf8Path(programDir_) / kVersionScratchFile;
  try {
    // Replaced, never written through a link planted at the name.
    ReplaceFileContents(file, std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    std::optional<long long> version = ReadFirstLineNumber(file);
    return version && *version > kThisVersion;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace core
