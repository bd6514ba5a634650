// A table whose every record can tell whether it was written whole, for the
// tests that write one table from several processes or kill its writer.
//
// Each record carries its key (OWNER, SEQ) and a version VER, and two fields
// that are functions of all three: TEXT (the key and version spelled out and
// repeated to the column's width) and TOTAL (a number made of them). So the
// whole record is a function of key and version (Image); a record that is
// not the image of the key and version it holds was torn: parts of two
// writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/dbf_dataset.h"
#include "engine/dbf_table.h"

namespace versioned {

struct Key {
  std::int32_t owner = 0;
  std::int32_t seq = 0;
};

struct Record {
  Key key;
  std::int32_t version = 0;
  bool deleted = false;
};

// Writes an empty table of the versioned layout at path.
void MakeTable(const std::string& path);

// Sets every field of the dataset's record being edited or inserted to the
// key at version. REQUIRES: the dataset is in edit or insert state.
void Fill(TDbfDataSet& ds, Key key, std::int32_t version);

// The record's bytes (deletion byte and fields) as a dataset writes the key
// at version.
std::string Image(Key key, std::int32_t version, bool deleted = false);

// The version the dataset's current record holds.
std::int32_t VersionOf(TDbfDataSet& ds);

// The table's current record as the file holds it; nullopt when it is not
// the image of the key and version it holds (a torn record).
std::optional<Record> Read(const DBF_dBaseFld& table);

// The record count the file's size gives: whole records after the header.
std::int64_t CountFromSize(const std::string& path, const DBF_dBaseFld& table);

// Repetitions of the stress and crash tests: 1 by default, the value of
// TALCARDS_STRESS in the environment for a longer run by hand.
int StressFactor();

}  // namespace versioned
