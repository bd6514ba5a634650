/*
 * Fill writes a record through a dataset, and Read checks one by parsing its three numbers and
 * rebuilding the expected bytes with Image. Both sides draw on the same Text and Total, so the two
 * derived fields cannot drift apart. Field order and widths in MakeTable must match Image, or
 * intact records count as torn.
 */
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/dbf_layout.h"
#include "tests/engine/dbf_versioned_table.h"
#include "tests/support/stress.h"

namespace versioned {

namespace {

constexpr int kTextWidth = 120;

std::string Text(Key key, std::int32_t version) {
  const std::string unit =
      std::to_string(key.owner) + "/" + std::to_string(key.seq) + "/" + std::to_string(version) + ";";
  std::string text;
  while (text.size() < kTextWidth) text += unit;
  text.resize(kTextWidth);
  return text;
}

std::int64_t Total(Key key, std::int32_t version) {
  // Owner 2, seq 5, version 3 give 200000005003; only the version's last three digits enter.
  return (static_cast<std::int64_t>(key.owner) * 100000000 + key.seq) * 1000 + version % 1000;
}

// The digits must fit the width, because the subtraction is unsigned.
std::string Right(std::int64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width - digits.size(), ' ') + digits;
}

// Accepts leading blanks, then digits only; an empty field, a sign or a trailing blank gives
// nullopt.
std::optional<std::int64_t> Whole(std::string_view raw) {
  while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
  if (raw.empty()) return std::nullopt;
  std::int64_t v = 0;
  for (char c : raw) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

void MakeTable(const std::string& path) {
  const std::string image = dbf_layout::BuildTableImage(
      dbf_layout::kVersionDb3,
      {{"OWNER", 'N', 4}, {"SEQ", 'N', 8}, {"VER", 'N', 8}, {"TEXT", 'C', kTextWidth}, {"TOTAL", 'N', 18}});
  // The temporary stream closes at the end of this statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(image.data(), static_cast<std::streamsize>(image.size()));
}

std::string Image(Key key, std::int32_t version, bool deleted) {
  return std::string(deleted ? "*" : " ") + Right(key.owner, 4) + Right(key.seq, 8) + Right(version, 8) +
         Text(key, version) + Right(Total(key, version), 18);
}

void Fill(TDbfDataSet& ds, Key key, std::int32_t version) {
  ds.FieldByName("OWNER").SetAsInteger(key.owner);
  ds.FieldByName("SEQ").SetAsInteger(key.seq);
  ds.FieldByName("VER").SetAsInteger(version);
  ds.FieldByName("TEXT").SetAsString(Text(key, version));
  ds.FieldByName("TOTAL").SetAsLargeInt(Total(key, version));
}

std::int32_t VersionOf(TDbfDataSet& ds) { return ds.FieldByName("VER").AsInteger(); }

std::optional<Record> Read(const DBF_dBaseFld& table) {
  const auto owner = Whole(table.RawView(table.FieldNumber("OWNER")));
  const auto seq = Whole(table.RawView(table.FieldNumber("SEQ")));
  const auto version = Whole(table.RawView(table.FieldNumber("VER")));
  if (!owner || !seq || !version) return std::nullopt;
  // The fields hold at most eight digits, so the casts lose nothing.
  const Record r{{static_cast<std::int32_t>(*owner), static_cast<std::int32_t>(*seq)},
                 static_cast<std::int32_t>(*version),
                 table.RecordBuffer()[0] == '*'};
  const std::string_view bytes(reinterpret_cast<const char*>(table.RecordBuffer()),
                               static_cast<std::size_t>(table.RecordLength()));
  // A deletion byte other than blank or '*' also fails here, since Image writes only those two.
  if (bytes != Image(r.key, r.version, r.deleted)) return std::nullopt;
  return r;
}

std::int64_t CountFromSize(const std::string& path, const DBF_dBaseFld& table) {
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  // The division drops a partial last record or end-of-file byte: with 159-byte records, 319 bytes
  // after the header count as 2.
  return size <= table.HeaderLength() ? 0 : (size - table.HeaderLength()) / table.RecordLength();
}

int StressFactor() { return testsupport::StressFactor(); }

}  // namespace versioned
