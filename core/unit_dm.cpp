/*
 * Brings up the data module inside its constructor: the folders are worked out first because
 * binding the tables and checking the version both read ProgramDir(). The version check blocks, so
 * construction lasts until the server answers or the wait is given up.
 */
#include "core/unit_dm.h"

#include <QCoreApplication>
#include <QDir>

#include "core/version_check.h"
#include "framework/seams/messages.h"

namespace core {

ProgramFolders ProgramFoldersFor(const std::string& dir) {
  QString folder = dir.empty() ? QCoreApplication::applicationDirPath() : QString::fromStdString(dir);
  ProgramFolders folders;
  folders.programDir = QDir(folder).absolutePath().toStdString();
  // Qt's absolute path has no trailing slash except for a root: "/opt/app" becomes "/opt/app/",
  // while "/" stays. The sub-folder names are appended directly, and VersionCheck requires the
  // slash.
  if (folders.programDir.back() != '/') folders.programDir += '/';
  folders.fromBankDir = folders.programDir + "FROM_BANK/";
  folders.toBankDir = folders.programDir + "TO_BANK/";
  return folders;
}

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

void Tdm::InitFolders() { folders_ = ProgramFoldersFor(options_.programDir); }

void Tdm::BindTables() { tables_.BindTables(ProgramDir()); }

bool Tdm::CheckNewVersion() const {
  return VersionCheck(ProgramDir(), options_.updateHost, options_.updatePort, options_.updateTimeout)
      .NewerVersionAvailable();
}

std::string Tdm::NewVersionMessage() {
  return std::string("На сайте ") + build::kBankWeb + " доступна новая версия программы.";
}

}  // namespace core
