/*
 * Builds table images in memory and writes them to disk in one piece, so a test can pass records
 * of a wrong length, or leave out the end mark, and get exactly those bytes.
 */
#include "tests/engine/dbf_table_fixture.h"

std::string DbfRecord(const std::vector<dbf_layout::FieldSpec>& fields, const std::vector<std::string>& values,
                      char flag) {
  std::string record(1, flag);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // A value missing from the end of the list gives a blank field, so a short list still yields a
    // record of full width.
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
  // Records go in as given: their length is not checked and the header is not touched.
  for (const std::string& r : records) image += r;
  if (eofMark) image.push_back(static_cast<char>(dbf_layout::kEndOfFile));
  testsupport::WriteBytes(path, image);
  return path;
}

std::string DbfErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}
