// The byte layout: little-endian helpers, versions, descriptors, the size-
// derived record count, and table files that carry one defect each.
#include <gtest/gtest.h>

#include <random>

#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"
#include "tests/engine/dbf_table_fixture.h"

namespace L = dbf_layout;

namespace {

// Widths 10 + 3 + 8 plus one byte ahead of the first field give the 22-byte record that the tests
// below count on. Changing a field here shifts the offsets, header lengths and defect values they
// spell out.
const std::vector<L::FieldSpec> kPeople = {{"NAME", 'C', 10}, {"AGE", 'N', 3}, {"BORN", 'D', 8}};

// The table object exists only inside the lambda, so the message comes from opening and closing
// the file, with no record access in between.
std::string ErrorOf(const std::string& path) {
  return DbfErrorOf([&] { DBF_dBaseFld t(path, true, true); });
}

TEST(DbfLayout, LittleEndianRoundTrip) {
  // The fixed seed gives the same 1000 values on every run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  unsigned char buf[8];
  for (int i = 0; i < 1000; ++i) {
    std::uint64_t v = rng();
    L::PutU16(buf, static_cast<std::uint16_t>(v));
    EXPECT_EQ(L::GetU16(buf), static_cast<std::uint16_t>(v));
    L::PutU32(buf, static_cast<std::uint32_t>(v));
    EXPECT_EQ(L::GetU32(buf), static_cast<std::uint32_t>(v));
    L::PutU64(buf, v);
    EXPECT_EQ(L::GetU64(buf), v);
    // Starting from the signed value gives both signs, and dividing by 7 fills the fraction bits.
    // No NaN can arise, so exact comparison is valid.
    double d = static_cast<double>(static_cast<std::int64_t>(v)) / 7.0;
    L::PutDouble(buf, d);
    EXPECT_EQ(L::GetDouble(buf), d);
  }
  // A matching pair of big-endian helpers would also pass the round trips. This fixed value pins
  // the order: the low byte 0x44 comes first and the high byte 0x11 last.
  L::PutU32(buf, 0x11223344);
  EXPECT_EQ(buf[0], 0x44);
  EXPECT_EQ(buf[3], 0x11);
}

TEST(DbfLayout, EveryAcceptedVersionOpensWithItsDescriptorArea) {
  struct Case {
    std::uint8_t version;
    // Three descriptors give 32 + 96 + 1 = 129 bytes. Version 0x30 carries 263 more, so its header
    // is 392 bytes long.
    int headerLength;
  } cases[] = {{0x03, 32 + 3 * 32 + 1}, {0x04, 32 + 3 * 32 + 1}, {0x30, 32 + 3 * 32 + 1 + 263},
               {0x83, 32 + 3 * 32 + 1}, {0x8B, 32 + 3 * 32 + 1}, {0xF5, 32 + 3 * 32 + 1}};
  testsupport::TempFolder dir;
  for (const Case& c : cases) {
    // Without the cast the version would be printed as a character, since std::uint8_t is a
    // character type.
    SCOPED_TRACE(int(c.version));
    std::string path = WriteDbfTable(dir.File("v.dbf"), c.version, kPeople, {DbfRecord(kPeople, {"Ann", " 30"})});
    DBF_dBaseFld t(path, true, false);
    EXPECT_EQ(t.Version(), c.version);
    EXPECT_EQ(t.HeaderLength(), c.headerLength);
    // The lookups below go by field number, counted from 1, so the test stops here if the count is
    // wrong.
    ASSERT_EQ(t.FieldCount(), 3);
    EXPECT_EQ(t.FieldName(3), "BORN");
    // Byte 0 of a record is not part of a field. NAME therefore starts at 1, AGE at 1 + 10 = 11
    // and BORN at 11 + 3 = 14, and the record ends at 14 + 8 = 22.
    EXPECT_EQ(t.FieldOffset(1), 1);
    EXPECT_EQ(t.FieldOffset(2), 11);
    EXPECT_EQ(t.FieldOffset(3), 14);
    EXPECT_EQ(t.RecordLength(), 22);
    EXPECT_EQ(t.RecordCount(), 1);
  }
}

TEST(DbfLayout, CharacterWidthUsesTheDecimalByteAsHighByte) {
  testsupport::TempFolder dir;
  std::string path = WriteDbfTable(dir.File("wide.dbf"), 0x03, {{"TEXT", 'C', 300}}, {});
  std::string bytes = testsupport::ReadBytes(path);
  // A width of 300 does not fit in one byte: 300 = 1 * 256 + 44, so 44 goes to the width byte and
  // 1 to the decimals byte.
  EXPECT_EQ(static_cast<unsigned char>(bytes[32 + L::kDescWidth]), 44);
  EXPECT_EQ(static_cast<unsigned char>(bytes[32 + L::kDescDecimals]), 1);
  DBF_dBaseFld t(path, true, false);
  EXPECT_EQ(t.FieldWidth(1), 300);
  // The 1 stored in the decimals byte belongs to the width, so a character field must report no
  // decimals.
  EXPECT_EQ(t.FieldDecimals(1), 0);
}

TEST(DbfLayout, RecordCountComesFromTheFileSize) {
  testsupport::TempFolder dir;
  std::string r = DbfRecord(kPeople, {"Ann"});
  struct Case {
    const char* name;
    std::vector<std::string> records;
    bool eof;
    std::string tail;
    // Only whole records count. In the last case 2 * 22 + 6 bytes follow the header, and the 6
    // left over do not make a third record. An end mark must not add one either.
    int expected;
  } cases[] = {
      {"header_only.dbf", {}, false, "", 0},
      {"header_and_eof.dbf", {}, true, "", 0},
      {"two_with_eof.dbf", {r, r}, true, "", 2},
      {"two_without_eof.dbf", {r, r}, false, "", 2},
      {"partial_last_record.dbf", {r, r}, false, "  half", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = WriteDbfTable(dir.File(c.name), 0x03, kPeople, c.records, c.eof);
    // The tail goes on after the table is written, so it lands behind the records. An empty tail
    // leaves the file as it was.
    testsupport::WriteBytes(path, testsupport::ReadBytes(path) + c.tail);
    DBF_dBaseFld t(path, true, false);
    EXPECT_EQ(t.RecordCount(), c.expected);
  }
}

TEST(DbfLayout, HeaderCountThatDisagreesLosesToTheSizeAndIsRewritten) {
  testsupport::TempFolder dir;
  std::string r = DbfRecord(kPeople, {"Ann"});
  std::string path = WriteDbfTable(dir.File("count_says_99.dbf"), 0x03, kPeople, {r, r, r});
  std::string bytes = testsupport::ReadBytes(path);
  // Only the count in the header changes. The file still holds three records, so size and header
  // now disagree.
  L::PutU32(reinterpret_cast<unsigned char*>(bytes.data()) + L::kOffRecordCount, 99);
  testsupport::WriteBytes(path, bytes);
  {
    // The inner scope closes the table before the file is read again, so the check sees what is on
    // disk after the close.
    DBF_dBaseFld t(path, true, true);
    EXPECT_EQ(t.RecordCount(), 3);
    t.GoRecord(2);
    // Rewriting record 2 adds no record, so the count has to become 3 from the size and not by
    // adding to 99.
    t.UpdateRecord(2);
  }
  bytes = testsupport::ReadBytes(path);
  EXPECT_EQ(L::GetU32(reinterpret_cast<const unsigned char*>(bytes.data()) + L::kOffRecordCount), 3u);
}

TEST(DbfLayout, DefectiveFilesFailWithTheirOwnMessage) {
  testsupport::TempFolder dir;
  std::string good = L::BuildTableImage(0x03, kPeople);
  // Stores one image under its own name and returns the path, which the expected messages repeat
  // in full.
  auto with = [&](const char* name, std::string bytes) {
    std::string path = dir.File(name);
    testsupport::WriteBytes(path, bytes);
    return path;
  };
  std::string badVersion = good;
  badVersion[0] = 0x31;
  std::string zeroLength = good;
  // The length is a two-byte value, so both bytes are cleared to make it zero.
  zeroLength[L::kOffRecordLength] = 0;
  zeroLength[L::kOffRecordLength + 1] = 0;
  std::string fieldPastRecord = good;
  // The high byte of 22 is already 0, so changing the low byte alone makes the length 5. NAME, at
  // offset 1 with width 10, already runs past that.
  fieldPastRecord[L::kOffRecordLength] = 5;  // fields need 22 bytes
  std::string encrypted = good;
  encrypted[L::kOffEncrypted] = 1;
  // The added record makes the file longer than its header, so the header length of 20 is the
  // defect under test and not a short file.
  std::string headerOverRecords = good + DbfRecord(kPeople, {"x"});
  headerOverRecords[L::kOffHeaderLength] = 20;
  headerOverRecords[L::kOffHeaderLength + 1] = 0;

  std::string p;
  p = with("short_header.dbf", good.substr(0, 20));
  EXPECT_EQ(ErrorOf(p), "Error on Read of file " + p);
  p = with("version_31.dbf", badVersion);
  EXPECT_EQ(ErrorOf(p), "Table Header for " + p + " is invalid");
  // Fifty bytes hold the 32-byte header but end inside the first descriptor, so the read of the
  // descriptors fails, not that of the header.
  p = with("truncated_descriptors.dbf", good.substr(0, 50));
  EXPECT_EQ(ErrorOf(p), "Error on Read of file " + p);
  p = with("zero_record_length.dbf", zeroLength);
  EXPECT_EQ(ErrorOf(p), "Table Header for " + p + " is invalid");
  p = with("field_past_record_end.dbf", fieldPastRecord);
  EXPECT_EQ(ErrorOf(p), "Table Header for " + p + " is invalid");
  p = with("header_length_below_32.dbf", headerOverRecords);
  EXPECT_EQ(ErrorOf(p), "Table Header for " + p + " is invalid");
  p = with("encrypted_without_key.dbf", encrypted);
  EXPECT_EQ(ErrorOf(p), "No Password for encrypted file " + p);
  p = dir.File("missing.dbf");
  EXPECT_EQ(ErrorOf(p), "File " + p + " could not be found");
}

TEST(DbfLayout, EncryptionChecksTheKey) {
  testsupport::TempFolder dir;
  std::string plain = WriteDbfTable(dir.File("plain.dbf"), 0x03, kPeople, {});
  try {
    DBF_dBaseFld t(plain, true, true, "secret");
    // Reached only if the open succeeds. Catching the derived type also checks the class: another
    // exception would leave the test and fail it.
    FAIL() << "opened";
  } catch (const EDbfEncryption& e) {
    EXPECT_EQ(std::string(e.what()), "A Password is included for unencrypted file " + plain);
  }
  // A flagged file whose descriptors do not decode under the key: wrong key.
  std::string bytes = testsupport::ReadBytes(plain);
  // Only the flag changes and the descriptors stay in plain form, so the key has nothing valid to
  // decode.
  bytes[L::kOffEncrypted] = 1;
  std::string flagged = dir.File("flagged_plain_descriptors.dbf");
  testsupport::WriteBytes(flagged, bytes);
  try {
    DBF_dBaseFld t(flagged, true, true, "secret");
    FAIL() << "opened";
  } catch (const EDbfEncryption& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid Password for encrypted file " + flagged);
  }
}

TEST(DbfLayout, ExtensionIsAddedWhenMissing) {
  testsupport::TempFolder dir;
  WriteDbfTable(dir.File("UPPER.DBF"), 0x03, kPeople, {});
  WriteDbfTable(dir.File("lower.dbf"), 0x03, kPeople, {});
  // A name without an extension gets .DBF first. Where names are case-sensitive, lower.DBF does
  // not exist and the lower-case form is found instead.
  EXPECT_EQ(DBF_dBaseFld(dir.File("UPPER"), true, false).FileName(), dir.File("UPPER.DBF"));
#ifdef _WIN32
  EXPECT_EQ(DBF_dBaseFld(dir.File("lower"), true, false).FileName(), dir.File("lower.DBF"));  // names ignore case
#else
  EXPECT_EQ(DBF_dBaseFld(dir.File("lower"), true, false).FileName(), dir.File("lower.dbf"));
#endif
  EXPECT_EQ(DBF_dBaseFld(dir.File("lower"), true, false).TableName(), "lower");
  // When neither form exists, the message names the upper-case one.
  EXPECT_EQ(ErrorOf(dir.File("none")), "File " + dir.File("none.DBF") + " could not be found");
}

}  // namespace
