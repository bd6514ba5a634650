// The data module: the program folders, the shared table components and the
// version check. Created once during the start, after the main window; its
// creation runs InitFolders, BindTables and CheckNewVersion in that order and
// announces a newer version through the message interface. The folder values
// never change afterwards.
#pragma once

#include <QObject>
#include <chrono>
#include <string>

#include "build_constants.h"
#include "core/dm_tables.h"
#include "core/program_folders.h"

namespace widgets {
class Messages;
}

namespace core {

// The folders for a program folder given on the command line, or for the
// folder of the running program file when dir is empty. Relative paths are
// taken from the current folder. Neither sub-folder is created or checked.
// REQUIRES: a QCoreApplication exists when dir is empty.
ProgramFolders ProgramFoldersFor(const std::string& dir);

class Tdm : public QObject {
  Q_OBJECT

 public:
  struct Options {
    // The program folder; empty means the folder of the running program file.
    std::string programDir;
    // The update server of the version check.
    std::string updateHost = build::kUpdateHost;
    int updatePort = build::kUpdatePort;
    std::chrono::milliseconds updateTimeout = std::chrono::seconds(4);
  };

  // Runs DataModuleCreate.
  // REQUIRES: a QCoreApplication exists; messages outlives this object.
  Tdm(widgets::Messages& messages, Options options, QObject* parent = nullptr);

  // The folder values (see ProgramFolders).
  const std::string& ProgramDir() const { return folders_.programDir; }
  const std::string& FromBankDir() const { return folders_.fromBankDir; }
  const std::string& ToBankDir() const { return folders_.toBankDir; }
  const ProgramFolders& Folders() const { return folders_; }

  // Fills the three folder values from Options::programDir.
  void InitFolders();
  // Binds the data module's table components to ProgramDir.
  void BindTables();
  // True when the update server announces a newer version; silent otherwise.
  bool CheckNewVersion() const;

  // The shared table components and the data services.
  DmTables& Tables() { return tables_; }

  // The notice shown when CheckNewVersion is true.
  static std::string NewVersionMessage();

 private:
  void DataModuleCreate();

  widgets::Messages& messages_;
  Options options_;
  ProgramFolders folders_;
  DmTables tables_;
};

}  // namespace core
