// Byte layout of a table file, shared by the reader (dbf_table) and by the
// tools that write new empty tables.
//
// File: 32-byte header | descriptors, 32 bytes each | 0x0D |
//       (version 0x30 only: 263-byte container back-link) |
//       records of record-length bytes | optional 0x1A.
// Record n starts at header length + (n - 1) * record length.
//
// Header (offsets from the start of the file; integers little-endian):
//   off size meaning                         read            written
//    0   1   version byte                    must be accepted kept
//    1   3   year % 100, month, day          ignored          last update date
//    4   4   record count                    ignored (size)   current count
//    8   2   header length                   where records start  kept
//   10   2   record length incl. flag byte   record positions kept
//   15   1   encryption flag                 non-zero = encrypted 1 / 0
//   16   4   change stamp                    kept             ((h*64+m)*64+s)*1024+ms
//   20   4   number of the last writer       ignored          user number
//   28   1   table flags (bits 0-2)          bits 0-2         bits 0-2, rest 0
//   29   1   code page mark                  ignored          kept
//   12, 24, 30: reserved, kept.
//
// Field descriptor (offsets within the 32 bytes):
//    0  11   name, NUL padded (matched case-insensitively)
//   11   1   type letter
//   12   4   address (ignored; offsets are computed)
//   16   1   width (low byte)
//   17   1   decimals; for type C the high byte of the width
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dbf_layout {

inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kOffVersion = 0;
inline constexpr std::size_t kOffYear = 1;
inline constexpr std::size_t kOffMonth = 2;
inline constexpr std::size_t kOffDay = 3;
inline constexpr std::size_t kOffRecordCount = 4;
inline constexpr std::size_t kOffHeaderLength = 8;
inline constexpr std::size_t kOffRecordLength = 10;
inline constexpr std::size_t kOffEncrypted = 15;
inline constexpr std::size_t kOffChangeStamp = 16;
inline constexpr std::size_t kOffUserId = 20;
inline constexpr std::size_t kOffTableFlags = 28;
inline constexpr std::size_t kOffCodePage = 29;

inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr std::size_t kDescName = 0;
inline constexpr std::size_t kDescNameLength = 11;
inline constexpr std::size_t kDescType = 11;
inline constexpr std::size_t kDescAddress = 12;
inline constexpr std::size_t kDescWidth = 16;
inline constexpr std::size_t kDescDecimals = 17;

inline constexpr std::uint8_t kHeaderTerminator = 0x0D;
inline constexpr std::uint8_t kEndOfFile = 0x1A;
inline constexpr std::size_t kBacklinkSize = 263;  // version 0x30 only
inline constexpr std::uint8_t kCodePage1251 = 0xC9;

inline constexpr std::uint8_t kFlagProductionIndex = 0x01;
inline constexpr std::uint8_t kFlagMemo = 0x02;          // version 0x30 only
inline constexpr std::uint8_t kFlagContainer = 0x04;
inline constexpr std::uint8_t kFlagsKept = 0x07;         // bits written back

inline constexpr char kActive = ' ';   // deletion byte of an active record
inline constexpr char kDeleted = '*';  // written by a delete; any non-blank reads deleted

inline constexpr std::uint8_t kVersionDb3 = 0x03;
inline constexpr std::uint8_t kVersionDb4 = 0x04;
inline constexpr std::uint8_t kVersionVfp = 0x30;
inline constexpr std::uint8_t kVersionDb3Memo = 0x83;
inline constexpr std::uint8_t kVersionDb4Memo = 0x8B;
inline constexpr std::uint8_t kVersionFoxMemo = 0xF5;

// Whether the open accepts this version byte.
bool IsAcceptedVersion(std::uint8_t version);
// Size of the descriptor area for a header length (0 when the header is too short).
// REQUIRES: IsAcceptedVersion(version).
std::size_t DescriptorAreaSize(std::uint8_t version, std::size_t headerLength);
// Whether the version (with the table flags for 0x30) announces a memo file.
bool HasMemoFile(std::uint8_t version, std::uint8_t tableFlags);
// ".dbt" or ".fpt" for versions with a memo file, "" otherwise.
const char* MemoExtension(std::uint8_t version);

// Little-endian helpers.
inline std::uint16_t GetU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t GetU64(const unsigned char* p) {
  return static_cast<std::uint64_t>(GetU32(p)) | (static_cast<std::uint64_t>(GetU32(p + 4)) << 32);
}
inline void PutU16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void PutU32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void PutU64(unsigned char* p, std::uint64_t v) {
  PutU32(p, static_cast<std::uint32_t>(v));
  PutU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}
inline double GetDouble(const unsigned char* p) {
  std::uint64_t bits = GetU64(p);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
inline void PutDouble(unsigned char* p, double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  PutU64(p, bits);
}

// One column of a table to be written by BuildTableImage.
struct FieldSpec {
  std::string name;  // at most 10 characters
  char type;         // 'C', 'N', 'D', 'L', ...
  int width;         // C: 1..65535; others 1..255
  int decimals = 0;  // N/F only
};

// The bytes of a new empty table: header, descriptors, terminator, the
// back-link area for version 0x30, and the end-of-file byte. The header's
// date bytes are left 0; record count 0.
// REQUIRES: IsAcceptedVersion(version); every field valid as FieldSpec says.
std::string BuildTableImage(std::uint8_t version, const std::vector<FieldSpec>& fields,
                            std::uint8_t codePage = kCodePage1251);

}  // namespace dbf_layout
