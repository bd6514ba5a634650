#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/engine/dbf_table_fixture.h"

DbfTempDir::DbfTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dbftest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

DbfTempDir::~DbfTempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string DbfRecord(const std::vector<dbf_layout::FieldSpec>& fields, const std::vector<std::string>& values,
                      char flag) {
  std::string record(1, flag);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string v = i < values.size() ? values[i] : std::string();
    v.resize(static_cast<std::size_t>(fields[i].width), ' ');
    record += v;
  }
  return record;
}

std::string WriteDbfTable(const std::string& path, std::uint8_t version,
                          const std::vector<dbf_layout::FieldSpec>& fields, const std::vector<std::string>& records,
                          bool eofMark) {
  std::string image = dbf_layout::BuildTableImage(version, fields);
  image.pop_back();  // the end-of-file byte goes after the records
  for (const std::string& r : records) image += r;
  if (eofMark) image.push_back(static_cast<char>(dbf_layout::kEndOfFile));
  WriteFileBytes(path, image);
  return path;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string DbfErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}
