// A DbfOs for fault-injection tests.
//
// Wraps another DbfOs (the native one by default) and counts the calls of
// the kinds it is armed for across all files it opened; the Nth such call
// fails with the given error code instead of reaching the system. Install it
// with DbfOs::Install for the duration of a test.
#pragma once

#include <initializer_list>
#include <set>

#include "engine/dbf_os.h"

// The code the system gives for a full disk (ENOSPC, ERROR_DISK_FULL on
// Windows), for Arm.
int DbfDiskFullError();

class DbfFaultOs : public DbfOs {
 public:
  explicit DbfFaultOs(DbfOs& inner = DbfOs::Native()) : inner_(inner) {}

  // Fails the nth call (1-based) of any of the kinds with error; 0 disarms.
  // Counting restarts at each Arm.
  void Arm(std::initializer_list<DbfOsOp> kinds, int nth, int error);
  void Disarm() { nth_ = 0; }
  // While on, every Open for writing and every Create fails with the code
  // the system gives for a file without write permission (EACCES,
  // ERROR_ACCESS_DENIED on Windows); opens for reading go through. These
  // refusals are not counted as calls.
  void RefuseWrites(bool on = true) { refuseWrites_ = on; }
  // Calls of the armed kinds seen since Arm.
  int Calls() const { return calls_; }
  bool Fired() const { return fired_; }
  // The kind of the call that failed. REQUIRES: Fired().
  DbfOsOp FiredOp() const { return firedOp_; }

  int Open(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override;
  int Create(const std::string& path, DbfOpenMode mode, std::unique_ptr<DbfOsFile>& out) override;
  // Counted as a Create.
  int CreateNew(const std::string& path, std::unique_ptr<DbfOsFile>& out) override;
  int Rename(const std::string& from, const std::string& to) override;
  // Counted as a Rename.
  int Replace(const std::string& from, const std::string& to) override;
  DbfFileKind Kind(const std::string& path) override { return inner_.Kind(path); }
  bool Exists(const std::string& path) override { return inner_.Exists(path); }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }

  // Returns the error to inject for one call of kind op, or 0 to let it through.
  int Check(DbfOsOp op);

 private:
  DbfOs& inner_;
  std::set<DbfOsOp> kinds_;
  int nth_ = 0;
  int error_ = 0;
  int calls_ = 0;
  bool fired_ = false;
  DbfOsOp firedOp_ = DbfOsOp::Open;
  bool refuseWrites_ = false;
};

// Makes os the process-wide DbfOs for as long as it lives, then restores
// the one before. REQUIRES: os outlives it and every file opened through it.
class DbfOsInstalled {
 public:
  explicit DbfOsInstalled(DbfOs& os) : previous_(DbfOs::Install(&os)) {}
  ~DbfOsInstalled() { DbfOs::Install(previous_); }
  DbfOsInstalled(const DbfOsInstalled&) = delete;
  DbfOsInstalled& operator=(const DbfOsInstalled&) = delete;

 private:
  DbfOs* previous_;
};
