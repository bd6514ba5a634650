#include "tools/talcards-cli/cmd_make_demo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <vector>

#include "core/catalog/table_catalog.h"
#include "core/main_data.h"
#include "core/org_xml_details.h"
#include "core/unit_dm.h"
#include "exchange/export_file.h"
#include "registers/register_store.h"
#include "tools/gen_tables/table_writer.h"
#include "tools/talcards-cli/cli_options.h"
#include "tools/talcards-cli/demo_data.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
namespace col = tables::col;

constexpr std::array<const char*, 7> kDictionaries{tables::files::kDictSex,       tables::files::kDictDocType,
                                                   tables::files::kDictCountry,   tables::files::kDictRegion,
                                                   tables::files::kDictPlaceType, tables::files::kDictStreetType,
                                                   tables::files::kDictResident};

// The parameter is a std::string so that the search compares text; two char pointers would be
// compared by address.
bool IsDictionary(const std::string& file) {
  return std::find(kDictionaries.begin(), kDictionaries.end(), file) != kDictionaries.end();
}

// Looks at the folder itself, not at its subfolders. The extension is lowered first, so
// "STAFF.DBF" counts as well as "staff.dbf".
bool HoldsTableFiles(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string ext = entry.path().extension().string();
    // tolower is undefined for negative values, which a plain char of a non-ASCII name can have,
    // hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".dbf") return true;
  }
  return false;
}

// What one run created, removed again when the run fails part-way.
class Created {
 public:
  void Add(const fs::path& path) { paths_.push_back(path); }
  // create_directory gives false for a folder that already exists; such a folder is not recorded
  // and so outlives a failed run.
  void CreateFolder(const fs::path& dir) {
    if (fs::create_directory(dir)) Add(dir);
  }
  void Commit() { paths_.clear(); }
  // Runs backwards, so contents go before the folder that holds them. The error code keeps a
  // failed removal from throwing while another exception may be under way; a path that was
  // recorded but never created is simply passed over.
  ~Created() {
    std::error_code ec;
    for (auto p = paths_.rbegin(); p != paths_.rend(); ++p) fs::remove_all(*p, ec);
  }

 private:
  std::vector<fs::path> paths_;
};

void Set(data::DataSet& table, const char* column, const std::string& text) {
  table.FieldByName(column).SetAsString(text);
}

// One record between Append and Post. Some columns hold something other than their name suggests:
// kCusMail takes the sex, kNCard the account number, kEName the Latin first name and kEFName the
// Latin last name. kNumReestrLower carries the organization's number, which ties the employee to
// it.
void AppendEmployee(data::DataSet& table, const demo::Employee& e) {
  table.Append();
  // Archived and marked are both stored as an asterisk, and as an empty text otherwise.
  Set(table, col::kDeleted, e.archived ? "*" : "");
  Set(table, col::kSelected, e.marked ? "*" : "");
  Set(table, col::kCknNum, e.cardType);
  Set(table, col::kLastName, e.lastName);
  Set(table, col::kFirstName, e.firstName);
  Set(table, col::kSecondNam, e.secondName);
  Set(table, col::kCusMail, e.sex);
  table.FieldByName(col::kBirthday).SetAsDate(e.birthday);
  Set(table, col::kBirPlc, e.birthPlace);
  Set(table, col::kCitizen, e.citizen);
  table.FieldByName(col::kCntrCod).SetAsInteger(e.country);
  Set(table, col::kDocType, e.docType);
  Set(table, col::kDocSer, e.docSeries);
  Set(table, col::kDocNum, e.docNumber);
  Set(table, col::kDocPodr, e.docDepartment);
  table.FieldByName(col::kDocWhen).SetAsDate(e.docDate);
  Set(table, col::kDocWho, e.docIssuer);
  Set(table, col::kEName, e.latinFirstName);
  Set(table, col::kEFName, e.latinLastName);
  table.FieldByName(col::kReg).SetAsInteger(e.region);
  Set(table, col::kRegion, e.district);
  Set(table, col::kCity, e.city);
  Set(table, col::kStreetTyp, e.streetType);
  Set(table, col::kStreet, e.street);
  Set(table, col::kHouse, e.house);
  Set(table, col::kBody, e.building);
  Set(table, col::kFlat, e.flat);
  Set(table, col::kPhone1, e.phone);
  Set(table, col::kSnils, e.snils);
  Set(table, col::kNCard, e.account);
  Set(table, col::kNumReestrLower, e.org);
  table.Post();
}

void WriteContent(const std::string& programDir, const demo::DemoContent& content) {
  core::MainData main(programDir);
  core::DmTables& dm = main.Dm();
  for (const demo::Organization& org : content.organizations) {
    dm.PS_OPTIONS.Append();
    Set(dm.PS_OPTIONS, col::kCNameOrg, org.name);
    Set(dm.PS_OPTIONS, col::kCNumberOrg, org.number);
    dm.PS_OPTIONS.Post();
    core::SaveOrgXmlDetails(programDir, org.number, org.xml);
  }
  dm.PS_DATABASE.Open();
  for (const demo::Employee& e : content.employees) AppendEmployee(dm.PS_DATABASE, e);
  dm.PS_DATABASE.Close();
  registers::RegisterStore store(dm);
  for (const demo::Register& r : content.registers) store.CreateRegister(r.org, r.header, r.rows);
}

void Summary(const fs::path& target, const demo::DemoContent& content, std::ostream& out) {
  const auto count = [&](auto test) { return std::count_if(content.employees.begin(), content.employees.end(), test); };
  out << "Демонстрационная папка программы записана: " << exchange::PathText(target) << '\n'
      << "Организаций: " << content.organizations.size() << ", сотрудников: " << content.employees.size()
      << " (в архиве: " << count([](const demo::Employee& e) { return e.archived; })
      << ", выделено: " << count([](const demo::Employee& e) { return e.marked; })
      << ", без счета: " << count([](const demo::Employee& e) { return e.account.empty(); })
      << "), реестров: " << content.registers.size() << ".\n"
      << "Запуск программы на ней: talcards --dir " << exchange::PathText(target) << '\n';
}

}  // namespace

int MakeDemo(const fs::path& target, const std::string& programDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (fs::exists(target, ec) && !fs::is_directory(target, ec)) {
    err << "«" << exchange::PathText(target) << "» — не папка.\n";
    return kExitError;
  }
  if (fs::is_directory(target, ec) && HoldsTableFiles(target)) {
    err << "В папке «" << exchange::PathText(target)
        << "» уже есть файлы таблиц. Демонстрационная папка записывается только в новую папку "
           "или в папку без таблиц.\n";
    return kExitError;
  }
  for (const char* dictionary : kDictionaries) {
    if (!fs::is_regular_file(exchange::Utf8Path(programDir) / dictionary, ec)) {
      err << "В папке программы «" << programDir << "» нет справочника " << dictionary
          << ": демонстрационной папке не из чего взять справочники.\n";
      return kExitError;
    }
  }

  const demo::DemoContent content = demo::MakeDemoContent();
  Created created;
  if (!fs::exists(target)) {
    fs::path top = target;  // the outermost folder that does not exist yet
    while (top.has_parent_path() && top.parent_path() != top && !fs::exists(top.parent_path())) top = top.parent_path();
    fs::create_directories(target);
    created.Add(top);
  }
  const core::ProgramFolders folders = core::ProgramFoldersFor(exchange::PathText(target));
  created.CreateFolder(exchange::Utf8Path(folders.toBankDir));
  created.CreateFolder(exchange::Utf8Path(folders.fromBankDir));
  const fs::path guide = exchange::Utf8Path(programDir) / "help";
  if (fs::is_directory(guide, ec) && !fs::exists(target / "help")) {
    created.Add(target / "help");
    fs::copy(guide, target / "help", fs::copy_options::recursive);
  }
  for (const tables::TableSchema& schema : tables::AllTables()) {
    created.Add(target / schema.file);
    if (IsDictionary(schema.file)) fs::copy_file(exchange::Utf8Path(programDir) / schema.file, target / schema.file);
    else tables::WriteTable(target, schema, {});
  }
  WriteContent(folders.programDir, content);
  created.Commit();
  Summary(exchange::Utf8Path(folders.programDir), content, out);
  return kExitOk;
}

}  // namespace cli
