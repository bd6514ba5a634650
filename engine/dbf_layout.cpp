/*
 * Holds the version-dependent rules of the table format and builds the complete bytes of an empty
 * table from them. The predicates and size helpers are pure functions of the version byte, flags
 * and header length. BuildTableImage computes both lengths first, then fills a zeroed buffer front
 * to back, so whatever it does not store stays 0.
 */
#include "engine/dbf_layout.h"

namespace dbf_layout {

bool IsAcceptedVersion(std::uint8_t version) {
  switch (version) {
    case kVersionDb3:
    case kVersionDb4:
    case kVersionVfp:
    case kVersionDb3Memo:
    case kVersionDb4Memo:
    case kVersionFoxMemo:
      return true;
    default:
      return false;
  }
}

std::size_t DescriptorAreaSize(std::uint8_t version, std::size_t headerLength) {
  // Two descriptors in a version 0x03 file give header length 97: 97 - (32 + 1) = 64.
  std::size_t fixed = kHeaderSize + 1 + (version == kVersionVfp ? kBacklinkSize : 0);
  return headerLength > fixed ? headerLength - fixed : 0;
}

bool HasMemoFile(std::uint8_t version, std::uint8_t tableFlags) {
  switch (version) {
    case kVersionDb3Memo:
    case kVersionDb4Memo:
    case kVersionFoxMemo:
      return true;
    case kVersionVfp:
      return (tableFlags & kFlagMemo) != 0;
    default:
      return false;
  }
}

const char* MemoExtension(std::uint8_t version) {
  switch (version) {
    case kVersionDb3Memo:
    case kVersionDb4Memo:
      return ".dbt";
    case kVersionFoxMemo:
    case kVersionVfp:
      return ".fpt";
    default:
      return "";
  }
}

std::string BuildTableImage(std::uint8_t version, const std::vector<FieldSpec>& fields, std::uint8_t codePage) {
  std::size_t headerLength = kHeaderSize + fields.size() * kDescriptorSize + 1 +
                             (version == kVersionVfp ? kBacklinkSize : 0);
  // Starts at 1 for the deletion byte that precedes the fields; the field addresses below start at
  // 1 for the same reason.
  std::size_t recordLength = 1;
  for (const FieldSpec& f : fields) recordLength += static_cast<std::size_t>(f.width);

  std::string image(headerLength + 1, '\0');
  auto* p = reinterpret_cast<unsigned char*>(image.data());
  p[kOffVersion] = version;
  PutU32(p + kOffRecordCount, 0);
  PutU16(p + kOffHeaderLength, static_cast<std::uint16_t>(headerLength));
  PutU16(p + kOffRecordLength, static_cast<std::uint16_t>(recordLength));
  p[kOffCodePage] = codePage;

  std::size_t address = 1;
  unsigned char* d = p + kHeaderSize;
  for (const FieldSpec& f : fields) {
    // At most 10 of the 11 name bytes are copied, so the zero fill always leaves a terminating
    // NUL.
    std::memcpy(d + kDescName, f.name.data(), f.name.size() < 10 ? f.name.size() : 10);
    d[kDescType] = static_cast<unsigned char>(f.type);
    PutU32(d + kDescAddress, static_cast<std::uint32_t>(address));
    d[kDescWidth] = static_cast<unsigned char>(f.width & 0xFF);
    // A type C width of 300 is stored as 44 in the width byte and 1 here: 1 * 256 + 44.
    d[kDescDecimals] = static_cast<unsigned char>(f.type == 'C' ? (f.width >> 8) & 0xFF : f.decimals);
    address += static_cast<std::size_t>(f.width);
    d += kDescriptorSize;
  }
  *d = kHeaderTerminator;
  p[headerLength] = kEndOfFile;
  return image;
}

}  // namespace dbf_layout
