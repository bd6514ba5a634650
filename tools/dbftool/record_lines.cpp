#include "tools/dbftool/record_lines.h"

#include <charconv>

#include "engine/dbf_handler.h"
#include "framework/data/cp1251.h"
#include "tools/dbftool/block_writer.h"
#include "tools/dbftool/csv.h"
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/json.h"

namespace dbftool {

RecordLines::RecordLines(TDbfDataSet& ds, ListForm form, bool raw) : ds_(ds), form_(form), raw_(raw) {
  if (raw) {
    const DBFObject& table = *ds.Engine();
    for (int n = 1; n <= table.FieldCount(); ++n) {
      const DbfFieldDesc& f = table.Field(n);
      columns_.push_back({.name = cp1251::ToUtf8(f.name),
                          .offset = static_cast<std::size_t>(f.offset),
                          .width = static_cast<std::size_t>(f.width)});
    }
  } else {
    for (const data::Field* f : ds.Fields())
      columns_.push_back({.name = ToolFieldName(*f), .field = f, .stored = ds.StoredTextSpan(*f)});
  }
  for (Column& c : columns_) {
    if (&c != &columns_.front()) c.key = ", ";
    AppendJsonString(c.key, c.name);
    c.key += ": ";
    c.keyNull = c.key + "null";
  }
}

void RecordLines::AppendHeader(std::string& out) const {
  if (form_ != ListForm::Csv) return;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendCsvField(out, columns_[i].name);
  }
  out += "\r\n";
}

void RecordLines::AppendRecord(std::string& out) {
  if (form_ == ListForm::Csv) {
    AppendCsv(out);
  } else {
    AppendJson(out);
  }
}

void RecordLines::AppendJson(std::string& out) {
  char recNo[24];
  out += "{\"recno\": ";
  out.append(recNo, std::to_chars(recNo, recNo + sizeof recNo, ds_.RecNo()).ptr);
  out += ds_.IsDeleted() ? ", \"deleted\": true, \"values\": {" : ", \"deleted\": false, \"values\": {";
  const std::string_view image = ds_.RecordImage();
  for (const Column& c : columns_) {
    if (raw_) {
      out += c.key;
      AppendJsonString1251(out, image.substr(c.offset, c.width));
    } else if (c.stored) {
      if (const std::string_view text = c.stored->In(image); text.empty()) {
        out += c.keyNull;
      } else {
        out += c.key;
        AppendJsonString1251(out, text);
      }
    } else {
      out += c.key;
      AppendValueJson(out, c.field->DataType(), c.field->GetValue());
    }
  }
  out += "}}\n";
}

void RecordLines::AppendCsv(std::string& out) {
  const std::string_view image = ds_.RecordImage();
  bool first = true;
  for (const Column& c : columns_) {
    if (!first) out.push_back(',');
    first = false;
    if (raw_) {
      AppendCsvField1251(out, image.substr(c.offset, c.width));
    } else if (c.stored) {
      AppendCsvField1251(out, c.stored->In(image));
    } else {
      text_.clear();
      AppendValueText(text_, c.field->DataType(), c.field->GetValue());
      AppendCsvField(out, text_);
    }
  }
  out += "\r\n";
}

void WriteRecordLines(TDbfDataSet& ds, ListForm form, bool raw, std::ostream& out) {
  RecordLines lines(ds, form, raw);
  BlockWriter writer(out);
  lines.AppendHeader(writer.Text());
  // Moves to the first or the next record and appends its line; false at Eof.
  const auto appendNext = [&](bool first) {
    const std::size_t wholeLines = writer.Text().size();
    try {
      if (first) {
        ds.First();
      } else {
        ds.Next();
      }
      if (ds.Eof()) return false;
      lines.AppendRecord(writer.Text());
      return true;
    } catch (...) {
      writer.Text().resize(wholeLines);  // without the failing record's part
      writer.FlushAfterError();
      throw;
    }
  };
  writer.EndOfLine();
  for (bool more = appendNext(true); more; more = appendNext(false)) writer.EndOfLine();
  writer.Flush();
}

}  // namespace dbftool
