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

namespace widgets {
class Messages;
}

namespace core {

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

  // Runs DataModuleCreate. REQUIRES: a QApplication exists; messages outlives
  // this object.
  Tdm(widgets::Messages& messages, Options options, QObject* parent = nullptr);

  // Folder values, each an absolute path with a trailing "/".
  const std::string& ProgramDir() const { return programDir_; }
  const std::string& FromBankDir() const { return fromBankDir_; }  // ProgramDir + "FROM_BANK/"
  const std::string& ToBankDir() const { return toBankDir_; }      // ProgramDir + "TO_BANK/"

  // Fills the three folder values. Neither sub-folder is created or checked.
  void InitFolders();
  // Binds the data module's table components to ProgramDir.
  void BindTables();
  // True when the update server announces a newer version; silent otherwise.
  bool CheckNewVersion() const;

  // The notice shown when CheckNewVersion is true.
  static std::string NewVersionMessage();

 private:
  void DataModuleCreate();

  widgets::Messages& messages_;
  Options options_;
  std::string programDir_, fromBankDir_, toBankDir_;
};

}  // namespace core
