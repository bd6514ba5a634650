// TDbfDataSet: properties, opening and closing, field definitions and field data.
#include "engine/dbf_dataset.h"

#include <filesystem>
#include <memory>

#include "engine/dbf_dataset_alias.h"
#include "engine/dbf_dataset_oem.h"
#include "engine/dbf_dataset_scope.h"
#include "engine/dbf_handler.h"
#include "engine/dbf_os.h"
#include "framework/data/cp1251.h"
#include "framework/data/errors.h"
#include "framework/data/utf8_path.h"

namespace {

bool HasExtension(const std::string& name) {
  const auto slash = name.find_last_of("/\\");
  const auto dot = name.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Whether the table opens for writing, asked of the system layer with an
// open that is closed at once. Only a refusal of access says no; any other
// failure (another handle holding the file) is left to the real open.
bool FileWritable(const std::string& path) {
  std::unique_ptr<DbfOsFile> probe;
  const int rc = DbfOs::Current().Open(path, DbfOpenMode{.writable = true, .shared = true}, probe);
  if (rc == 0) probe->Close();
  return !DbfOsAccessRefused(rc);
}

}  // namespace

TDbfDataSet::TDbfDataSet() = default;

TDbfDataSet::~TDbfDataSet() { Close(); }

// ---- Properties.

void TDbfDataSet::SetDatabaseName(const std::string& name) {
  CheckInactive();
  databaseName_ = dbf_alias::NormalizeName(name);
}

void TDbfDataSet::SetTableName(const std::string& name) {
  CheckInactive();
  tableName_ = name;
}

void TDbfDataSet::SetExclusive(bool on) {
  CheckInactive();
  exclusive_ = on;
}

void TDbfDataSet::SetReadOnly(bool on) {
  CheckInactive();
  readOnly_ = on;
}

void TDbfDataSet::SetAutoFlush(bool on) {
  autoFlush_ = on;
  if (table_) table_->SetAutoFlush(on);
}

void TDbfDataSet::SetUseDeleted(bool on) {
  useDeleted_ = on;
  if (table_) table_->SetAcceptDeleted(on);
}

void TDbfDataSet::SetTranslateASCII(bool on) {
  translateAscii_ = on;
  if (table_) table_->SetTranslation(on);
}

void TDbfDataSet::SetLockProtocol(TdbLokProtocol protocol) {
  lockProtocol_ = protocol;
  if (table_) table_->SetLockProtocol(protocol);
}

void TDbfDataSet::SetLargeIntegerAs(TdbIntFields as) {
  CheckInactive();
  largeIntegerAs_ = as;
}

void TDbfDataSet::SetUserID(std::int32_t id) {
  userId_ = id;
  if (table_) table_->SetUserID(id);
}

void TDbfDataSet::SetEncryptionKey(const std::string& key) {
  CheckInactive();
  encryptionKey_ = key;
}

std::string TDbfDataSet::Translate(const std::string& text, bool toOem) const {
  if (!translateAscii_) return text;
  return toOem ? dbf_oem::WinToOem(text) : dbf_oem::OemToWin(text);
}

// ---- Opening and closing.

std::string TDbfDataSet::TablePath() const {
  if (tableName_.empty()) throw data::DatabaseError("Table name missing");
  const std::string base = dbf_alias::ResolveFolder(databaseName_) + tableName_;
  if (HasExtension(tableName_)) return base;
  // The file systems here tell case apart: take ".dbf" when only that exists.
  // A name no file can have (too long …) is a file that does not exist.
  std::error_code ec;
  if (!std::filesystem::exists(data::Utf8Path(base + ".DBF"), ec) &&
      std::filesystem::exists(data::Utf8Path(base + ".dbf"), ec))
    return base + ".dbf";
  return base + ".DBF";
}

std::string TDbfDataSet::ExistingTablePath() const {
  const std::string path = TablePath();
  std::error_code ec;
  if (!std::filesystem::exists(data::Utf8Path(path), ec)) {
    const std::filesystem::path full = std::filesystem::absolute(data::Utf8Path(path), ec);
    throw data::DatabaseError(data::Format("Cannot find file %s", {ec ? path : data::PathText(full)}));
  }
  return path;
}

void TDbfDataSet::InternalOpen() {
  const std::string path = ExistingTablePath();
  const bool writable = !readOnly_ && FileWritable(path);
  auto table = std::make_unique<DBFObject>(path, !exclusive_, writable, encryptionKey_);
  table->SetAutoFlush(autoFlush_);
  table->SetAcceptDeleted(useDeleted_);
  table->SetReadAhead(false);
  table->SetForwardWalks(true);
  table->SetLockProtocol(lockProtocol_);
  table->SetUserID(userId_);
  table->SetTranslation(translateAscii_);
  BuildFieldDefs(*table);
  openReadOnly_ = !readOnly_ && !writable;
  table_ = std::move(table);
  InstallRecordFilter();
  beforeFirst_ = true;
  afterLast_ = false;
}

void TDbfDataSet::InternalClose() {
  table_.reset();
  openReadOnly_ = false;
  beforeFirst_ = afterLast_ = false;
}

void TDbfDataSet::InternalInitFieldDefs() {
  if (table_) {
    BuildFieldDefs(*table_);
    return;
  }
  const DBF_dBaseFld table(ExistingTablePath(), true, false, encryptionKey_);
  BuildFieldDefs(table);
}

void TDbfDataSet::BuildFieldDefs(const DBF_dBaseFld& table) {
  data::FieldDefs& defs = MutableFieldDefs();
  defs.Clear();
  tableFieldOf_.clear();
  for (int n = 1; n <= table.FieldCount(); ++n) {
    const DbfFieldDesc& desc = table.Field(n);
    const auto type = DbfDatasetFieldType(desc, largeIntegerAs_);
    if (!type) continue;
    defs.Add(desc.name, *type, *type == data::FieldType::String ? desc.width : 0);
    tableFieldOf_.push_back(n);
  }
}

// ---- Field data.

void TDbfDataSet::PrepareImage(data::RecordBuffer& buffer) const {
  // The record, then the end-of-file byte the engine appends with it.
  const auto size = static_cast<std::size_t>(table_->RecordLength()) + 1;
  if (buffer.image.size() != size) {
    buffer.image.assign(size, ' ');
    buffer.image.back() = 0x1A;
  }
}

bool TDbfDataSet::GetFieldData(const data::Field& field, const data::RecordBuffer& buffer, data::Value& out) const {
  if (!table_ || buffer.image.size() <= static_cast<std::size_t>(table_->RecordLength())) return false;
  return DbfReadField(*table_, buffer.image, tableFieldOf_[field.FieldNo() - 1], field.DataType(), translateAscii_,
                      out);
}

void TDbfDataSet::SetFieldData(const data::Field& field, data::RecordBuffer& buffer, const data::Value& value) {
  // The table holds code page 1251: a text it cannot hold is refused, not
  // stored with "?" in place of what it cannot hold.
  if (field.DataType() == data::FieldType::String && !value.IsNull() &&
      !cp1251::Representable(value.Get<std::string>()))
    data::Raise(data::msg::kTextNotHeld, {cp1251::ToUtf8(field.FieldName())});
  PrepareImage(buffer);
  const DbfBufferScope scope(*table_, buffer.image);
  DbfWriteField(*table_, tableFieldOf_[field.FieldNo() - 1], field.DataType(), value, translateAscii_);
}
