// TDbfDataSet: the filter, Locate, Lookup and the record count.
#include <charconv>
#include <optional>

#include "engine/dbf_dataset.h"
#include "engine/dbf_date.h"
#include "engine/dbf_handler.h"
#include "framework/data/cp1251.h"

namespace {

// Gives the shortest decimal text that reads back as the same double, so 12.5 becomes "12.5" and
// 3.0 becomes "3".
std::string NumberText(double v) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

// ---- Filter.

void TDbfDataSet::InternalSetFilter(bool filtered, const std::string& text, data::FilterOptions options) {
  // Noted before anything changes, because the handler below needs it to put both switches back.
  const bool wasFiltered = table_->FilterWanted();
  table_->SetRecordFilterEnabled(filtered);
  if (!filtered) {
    table_->SetFilterWanted(false);
    return;
  }
  table_->SetFilterWanted(true);
  try {
    // The filter text goes from UTF-8 to 1251 and then through Translate, as the search keys do.
    // The last option is negated: leaving out noPartialCompare passes true.
    table_->SetFilter(Translate(cp1251::FromUtf8(text), true), options.caseInsensitive, !options.noPartialCompare);
  } catch (...) {
    // A refused text leaves the dataset as it was: unfiltered, or filtered by
    // the expression it had, which the engine keeps when a compile fails.
    table_->SetFilterWanted(wasFiltered);
    table_->SetRecordFilterEnabled(wasFiltered);
    throw;
  }
}

// Hands the engine two callbacks: one judges its current record, the other tells whether a handler
// is assigned at the time of the call. Both hold this, so they must not be called after the
// dataset is gone.
void TDbfDataSet::InstallRecordFilter() {
  table_->SetRecordFilterEnabled(Filtered());
  table_->SetRecordFilter(
      [this] {
        // A buffer of its own for each candidate, so testing a record does not overwrite the
        // dataset's active one.
        data::RecordBuffer candidate;
        CaptureCurrentRecord(candidate);
        return RecordAccepted(candidate);
      },
      [this] { return static_cast<bool>(OnFilterRecord); });
}

void TDbfDataSet::InternalRefresh() { table_->RebuildFilter(); }

std::int64_t TDbfDataSet::GetRecordCount() {
  return exactCount_ ? table_->ExactRecordCount() : table_->RecordCount();
}

std::int64_t TDbfDataSet::RecordCountHint() { return table_ ? table_->VisibleCountHint() : 0; }

// ---- Locate and Lookup.

std::string TDbfDataSet::KeyFieldList(const std::vector<data::Field*>& keys) {
  std::string list;
  for (const data::Field* f : keys) {
    // The separator goes only between names: fields A and B give "A;B", no keys an empty text.
    if (!list.empty()) list += ';';
    list += f->FieldName();
  }
  return list;
}

// Makes one text per value in the order given, so each lines up with its name in KeyFieldList.
std::vector<std::optional<std::string>> TDbfDataSet::EngineKeyTexts(const std::vector<data::Value>& values) const {
  std::vector<std::optional<std::string>> texts;
  for (const data::Value& v : values) {
    if (v.IsNull()) {
      // A null becomes an empty optional, which stays distinct from an empty string.
      texts.emplace_back();
    } else if (v.Is<std::string>()) {
      texts.emplace_back(Translate(cp1251::FromUtf8(v.Get<std::string>()), true));
    } else if (v.Is<bool>()) {
      texts.emplace_back(v.Get<bool>() ? "T" : "F");
    } else if (v.Is<std::int64_t>()) {
      texts.emplace_back(std::to_string(v.Get<std::int64_t>()));
    } else if (v.Is<double>()) {
      texts.emplace_back(NumberText(v.Get<double>()));
    } else if (v.Is<data::Date>()) {
      // Dates take their stored form: day 2444240 gives "19800101".
      texts.emplace_back(TdbDBFDate::ToDbf(v.Get<data::Date>().JulianDay()));
    } else {
      texts.emplace_back(std::to_string(v.Get<data::DateTime>().Milliseconds()));
    }
  }
  return texts;
}

bool TDbfDataSet::InternalLocate(const std::vector<data::Field*>& keys, const std::vector<data::Value>& values,
                                 data::LocateOptions options) {
  // The search moves the engine's cursor, so the starting record is kept for a miss. The two marks
  // are then left as they were.
  const std::int32_t noted = table_->RecNo();
  const bool found = table_->LocateRecord(KeyFieldList(keys), EngineKeyTexts(values), 0, options.partialKey,
                                          options.caseInsensitive);
  if (found) {
    beforeFirst_ = afterLast_ = false;
  } else if (noted > 0) {
    table_->GoRecord(noted);
  }
  return found;
}

bool TDbfDataSet::InternalLookup(const std::vector<data::Field*>& keys, const std::vector<data::Value>& values,
                                 data::RecordBuffer& found) {
  const std::int32_t noted = table_->RecNo();
  const bool ok = table_->LocateRecord(KeyFieldList(keys), EngineKeyTexts(values), 0, false, false);
  // The record must be copied before the cursor goes back, since the engine's buffer follows the
  // cursor.
  if (ok) CaptureCurrentRecord(found);
  if (noted > 0) table_->GoRecord(noted);
  return ok;
}
