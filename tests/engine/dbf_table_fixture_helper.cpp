#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "tests/engine/dbf_table_fixture.h"

DbfTempDir::DbfTempDir() {
  // A fresh name of random letters, made only by this call (create_directory
  // fails for a folder that exists).
  static std::mt19937_64 letters{std::random_device{}()};
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "dbftest-";
    for (int i = 0; i < 8; ++i) name.push_back(static_cast<char>('a' + letters() % 26));
    std::error_code ec;
    if (std::filesystem::create_directory(temp / name, ec)) {
      path_ = (temp / name).string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder in " + temp.string());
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
