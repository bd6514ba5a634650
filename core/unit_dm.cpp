#include "core/unit_dm.h"

#include <QCoreApplication>
#include <QDir>

#include "core/version_check.h"
#include "framework/widgets/messages.h"

namespace core {

Tdm::Tdm(widgets::Messages& messages, Options options, QObject* parent)
    : QObject(parent), messages_(messages), options_(std::move(options)) {
  setObjectName(QStringLiteral("dm"));
  DataModuleCreate();
}

void Tdm::DataModuleCreate() {
  InitFolders();
  BindTables();
  if (CheckNewVersion()) messages_.Info(NewVersionMessage());
}

void Tdm::InitFolders() {
  QString dir = options_.programDir.empty() ? QCoreApplication::applicationDirPath()
                                            : QString::fromStdString(options_.programDir);
  programDir_ = QDir(dir).absolutePath().toStdString();
  if (programDir_.empty() || programDir_.back() != '/') programDir_ += '/';
  fromBankDir_ = programDir_ + "FROM_BANK/";
  toBankDir_ = programDir_ + "TO_BANK/";
}

void Tdm::BindTables() {
  // The data module's table components are bound to ProgramDir here; this is
  // their one call site.
}

bool Tdm::CheckNewVersion() const {
  return VersionCheck(programDir_, options_.updateHost, options_.updatePort, options_.updateTimeout)
      .NewerVersionAvailable();
}

std::string Tdm::NewVersionMessage() {
  return std::string("На сайте ") + build::kBankWeb + " доступна новая версия программы.";
}

}  // namespace core
