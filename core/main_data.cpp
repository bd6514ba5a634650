#include "core/main_data.h"

#include <filesystem>

#include "core/new_tables.h"
#include "core/catalog/table_catalog.h"

#include <optional>

#include "core/allocation_lock.h"
#include "core/table_error_text.h"
#include "core/table_undo.h"
#include "engine/dbf_errors.h"
#include "engine/dbf_quote.h"

namespace core {

namespace {

// The literal for org, or nullopt when none holds it exactly.
std::optional<std::string> OrganizationLiteral(std::string_view org) {
  org = OrganizationKey(org);
  if (!org.empty() && (org.front() == '*' || org.back() == '*')) return std::nullopt;
  return QuoteLiteral(org);
}

// The record check that stands in for a literal: NUM_REESTR equals org.
data::DataSet::FilterEvent SameOrganization(std::string_view org) {
  return [org = std::string(OrganizationKey(org))](data::DataSet& table) {
    return table.FieldByName(tables::col::kNumReestr).AsString() == org;
  };
}

// Sets a view's filter: the text when the literal exists, else the
// organization-free part plus the record check.
void SetOrganizationFilter(TDbfDataSet& view, std::string_view org, const std::optional<std::string>& text,
                           const char* withoutOrganization) {
  if (text) {
    view.OnFilterRecord = nullptr;
    view.SetFilter(*text);
  } else {
    view.OnFilterRecord = SameOrganization(org);
    view.SetFilter(withoutOrganization);
  }
}

// The calculated field lives as long as the view (across its opens), so it
// is found once.
void AddSelectedCalc(TDbfDataSet& view) {
  data::Field& calc = view.AddCalcField("SELECTED_CALC", data::FieldType::Integer);
  view.OnCalcFields = [&calc](data::DataSet& table) {
    calc.SetAsInteger(table.FieldByName(tables::col::kSelected).AsString() == "*" ? 1 : 0);
  };
}

constexpr const char* kRestoreFailed = "Не удалось вернуть к прежнему виду реестры, запись которых была прервана: ";

// Takes back a register write whose copy died part-way (table_undo.h).
void RestoreInterruptedWrite(const std::string& dir) {
  try {
    RestoreInterruptedChange(dir);
  } catch (const std::exception& e) {
    throw std::runtime_error(kRestoreFailed + TableErrorText(e) + ".");
  }
}

constexpr const char* kNotArchived = "deleted <> '*'";

// Holds a view's change notifications back while it is rebuilt, so that its
// list hears of the rebuild once, at the end.
class ControlsHeld {
 public:
  explicit ControlsHeld(data::DataSet& view) : view_(view) { view_.DisableControls(); }
  ControlsHeld(const ControlsHeld&) = delete;
  ControlsHeld& operator=(const ControlsHeld&) = delete;
  ~ControlsHeld() { view_.EnableControls(); }

 private:
  data::DataSet& view_;
};

}  // namespace

std::optional<std::string> EmployeeViewFilter(std::string_view org) {
  std::optional<std::string> literal = OrganizationLiteral(org);
  if (!literal) return std::nullopt;
  return "num_reestr = " + *literal + "and " + kNotArchived;
}

std::optional<std::string> JournalViewFilter(std::string_view org) {
  std::optional<std::string> literal = OrganizationLiteral(org);
  if (!literal) return std::nullopt;
  return "num_reestr = " + *literal;
}

MainData::MainData(DmTables& dm) : dm_(dm) { SetUpComponents(); }

MainData::MainData(const std::string& programDir) : owned_(std::make_unique<DmTables>()), dm_(*owned_) {
  SetUpComponents();
  dm_.BindTables(programDir);
  OpenViews();
}

MainData::~MainData() = default;

void MainData::SetUpComponents() {
  for (TDbfDataSet* view : {&PS_DATABASE1, &PS_DATABASE2, &VD_HEAD, &VD_HEAD_TEMP}) ApplyTableSettings(*view);
  PS_DATABASE1.SetTableName(files::kEmployees);
  PS_DATABASE2.SetTableName(files::kEmployees);
  VD_HEAD.SetTableName(files::kLegacyHeaders);
  VD_HEAD_TEMP.SetTableName(files::kLegacyHeaders);
  AddSelectedCalc(PS_DATABASE1);
  AddSelectedCalc(PS_DATABASE2);
}

void MainData::BindViewTables() {
  const std::string& dir = dm_.ProgramDir();
  dm_.PS_OPTIONS.SetDatabaseName(dir);
  for (TDbfDataSet* view : {&PS_DATABASE1, &PS_DATABASE2, &VD_HEAD, &VD_HEAD_TEMP}) view->SetDatabaseName(dir);
}

void MainData::OpenViews() {
  BindViewTables();
  const std::string& dir = dm_.ProgramDir();
  CreateMissingTables(std::filesystem::path(std::u8string(dir.begin(), dir.end())));
  VD_HEAD.SetTableName(files::kHeaders);
  dm_.PointAtWorkingFiles();
  {
    // A copy starting at the same moment waits here and then finds the
    // working files filled. A header file that cannot be opened for writing
    // cannot be filled by any copy: the filling itself then reports it, and
    // no register write can have been interrupted in such a folder.
    std::optional<AllocationLock> guard;
    try {
      guard.emplace(dm_.FilePath(files::kHeaders), kFillingLockWait, kFillingBusyMessage);
    } catch (const EDbfError&) {
    }
    if (guard) RestoreInterruptedWrite(dm_.ProgramDir());
    dm_.MigrateRegisterHeaders(VD_HEAD, VD_HEAD_TEMP);
    dm_.MigrateRegisterRows();
  }
  dm_.PS_OPTIONS.Close();
  dm_.PS_OPTIONS.Open();
  RefreshOrganizationViews();
}

std::string MainData::CurrentOrganizationNumber() const {
  const TDbfDataSet& org = dm_.PS_OPTIONS;
  return org.Active() && !org.IsEmpty() ? org.FieldByName(tables::col::kCNumberOrg).AsString() : std::string();
}

std::string MainData::CurrentOrganizationName() const {
  const TDbfDataSet& org = dm_.PS_OPTIONS;
  return org.Active() && !org.IsEmpty() ? org.FieldByName(tables::col::kCNameOrg).AsString() : std::string();
}

void MainData::RefreshOrganizationViews() {
  RefreshEmployeeView();
  RefreshArchiveView();
  ApplyJournalFilter();
}

void MainData::RefreshEmployeeView() {
  const std::string org = CurrentOrganizationNumber();
  ControlsHeld held(PS_DATABASE1);
  PS_DATABASE1.SetFiltered(false);
  PS_DATABASE1.Close();
  PS_DATABASE1.Open();
  SetOrganizationFilter(PS_DATABASE1, org, EmployeeViewFilter(org), kNotArchived);
  PS_DATABASE1.SetFiltered(true);
}

void MainData::RefreshArchiveView() {
  ControlsHeld held(PS_DATABASE2);
  PS_DATABASE2.SetFiltered(false);
  PS_DATABASE2.Close();
  PS_DATABASE2.Open();
  PS_DATABASE2.SetFilter(kArchiveViewFilter);
  PS_DATABASE2.SetFiltered(true);
}

void MainData::ApplyJournalFilter() {
  const std::string org = CurrentOrganizationNumber();
  ControlsHeld held(VD_HEAD);
  const std::int64_t noted = VD_HEAD.Active() && !VD_HEAD.IsEmpty() ? VD_HEAD.RecNo() : 0;
  VD_HEAD.SetFiltered(false);
  VD_HEAD.Close();
  SetOrganizationFilter(VD_HEAD, org, JournalViewFilter(org), "");
  VD_HEAD.SetFiltered(true);
  VD_HEAD.Open();
  if (noted > 0 && !VD_HEAD.IsEmpty()) VD_HEAD.SetRecNo(noted);
}

}  // namespace core
