// shell TABLE: one dataset kept open while commands are read from standard
// input, one per line; each answered with one JSON line. A failing command
// answers {"error": "..."} and the shell goes on.
//
// Commands: first | next | prior | last | goto N | refresh | get [FIELD ...] |
// count | edit | append | insert | post | cancel | delete | recall |
// set FIELD=VALUE... | filter EXPR | filtered on|off | options [ci] [no-partial] |
// locate FIELDS VALUE... [--partial] [--ci] | lookup FIELDS VALUE... RESULT |
// close | open. Words with blanks are written in double quotes, a quote
// inside doubled; in FIELD=VALUE the value alone may be quoted.
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/errors.h"
#include "tools/common/printable_text.h"
#include "tools/dbftool/dataset_access.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/json.h"
#include "tools/dbftool/numbers.h"

namespace dbftool {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a quoted part starting at the opening quote line[i] into word, a
// doubled quote standing for one; returns the index after the closing quote.
std::size_t ReadQuoted(const std::string& line, std::size_t i, std::string& word) {
  for (++i;; ++i) {
    if (i >= line.size()) throw std::runtime_error("Unterminated quote");
    if (line[i] != '"') {
      word += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      word += '"';
      ++i;
    } else {
      return i + 1;
    }
  }
}

// The line's words, split at blanks. A word in double quotes may hold blanks,
// and so may the value of FIELD="VALUE" (the quote right after the "=").
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      i = ReadQuoted(line, i, word);
    } else {
      while (i < line.size() && !IsBlank(line[i])) {
        const bool valueStarts = line[i] == '"' && !word.empty() && word.find('=') == word.size() - 1;
        if (valueStarts) {
          i = ReadQuoted(line, i, word);
        } else {
          word += line[i++];
        }
      }
    }
    words.push_back(word);
  }
  return words;
}

// Sets the flag of each word (after the command) that names one; returns the
// other words in order.
std::vector<std::string> TakeFlags(const std::vector<std::string>& words, const std::map<std::string, bool*>& flags) {
  std::vector<std::string> rest;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const auto it = flags.find(words[i]);
    if (it != flags.end()) {
      *it->second = true;
    } else {
      rest.push_back(words[i]);
    }
  }
  return rest;
}

const char* StateText(data::DataSetState state) {
  switch (state) {
    case data::DataSetState::Inactive: return "inactive";
    case data::DataSetState::Edit: return "edit";
    case data::DataSetState::Insert: return "insert";
    default: return "browse";
  }
}

class Shell {
 public:
  explicit Shell(const DbfToolArgs& args) : ds_(MakeToolDataSet(args.Positional(0, "TABLE"), args.common)) {
    ds_->Open();
  }

  // The answer to one command line; empty for a blank line.
  std::string Answer(const std::string& line) {
    try {
      const std::vector<std::string> words = SplitWords(line);
      if (words.empty()) return {};
      extra_.clear();
      Run(words, line);
      return Position() + extra_ + "}";
    } catch (const std::exception& e) {
      return "{\"error\": " + JsonString(tools::PrintableText(e.what())) + "}";
    }
  }

 private:
  std::string Position() {
    const bool open = ds_->Active();
    return std::string("{\"recno\": ") + std::to_string(open ? ds_->RecNo() : 0) +
           ", \"bof\": " + (open && !ds_->Bof() ? "false" : "true") +
           ", \"eof\": " + (open && !ds_->Eof() ? "false" : "true") + ", \"state\": \"" + StateText(ds_->State()) +
           "\"";
  }
  void Add(const std::string& key, const std::string& json) { extra_ += ", " + JsonString(key) + ": " + json; }

  static void Arity(const std::vector<std::string>& w, std::size_t least) {
    if (w.size() < least) throw std::runtime_error("Missing argument for " + w[0]);
  }

  void Run(const std::vector<std::string>& w, const std::string& line) {
    TDbfDataSet& ds = *ds_;
    const std::string& c = w[0];
    static const std::map<std::string, std::function<void(TDbfDataSet&)>> simple = {
        {"first", [](TDbfDataSet& d) { d.First(); }},     {"next", [](TDbfDataSet& d) { d.Next(); }},
        {"prior", [](TDbfDataSet& d) { d.Prior(); }},     {"last", [](TDbfDataSet& d) { d.Last(); }},
        {"refresh", [](TDbfDataSet& d) { d.Refresh(); }}, {"edit", [](TDbfDataSet& d) { d.Edit(); }},
        {"append", [](TDbfDataSet& d) { d.Append(); }},   {"insert", [](TDbfDataSet& d) { d.Insert(); }},
        {"post", [](TDbfDataSet& d) { d.Post(); }},       {"cancel", [](TDbfDataSet& d) { d.Cancel(); }},
        {"delete", [](TDbfDataSet& d) { d.Delete(); }},   {"recall", [](TDbfDataSet& d) { d.RecallRecord(); }},
        {"close", [](TDbfDataSet& d) { d.Close(); }},     {"open", [](TDbfDataSet& d) { d.Open(); }},
    };
    if (const auto it = simple.find(c); it != simple.end()) {
      it->second(ds);
    } else if (c == "goto") {
      Arity(w, 2);
      ds.SetRecNo(ParseRecordNumber(w[1]));
    } else if (c == "get") {
      if (!ds.Active()) data::Raise(data::msg::kDataSetClosed);
      Add("values", ValuesJson(ds, std::vector<std::string>(w.begin() + 1, w.end())));
    } else if (c == "count") {
      Add("count", std::to_string(ds.RecordCount()));
    } else if (c == "set") {
      Arity(w, 2);
      for (std::size_t i = 1; i < w.size(); ++i) AssignField(ds, w[i]);
    } else if (c == "filter") {
      const auto blank = line.find_first_of(" \t", line.find(c));
      ds.SetFilter(blank == std::string::npos ? std::string() : line.substr(blank + 1));
    } else if (c == "filtered") {
      Arity(w, 2);
      if (w[1] != "on" && w[1] != "off") throw std::runtime_error("Expected on or off, got " + w[1]);
      ds.SetFiltered(w[1] == "on");
    } else if (c == "options") {
      data::FilterOptions o;
      const auto rest = TakeFlags(w, {{"ci", &o.caseInsensitive}, {"no-partial", &o.noPartialCompare}});
      if (!rest.empty()) throw std::runtime_error("Unknown filter option " + rest.front());
      ds.SetFilterOptions(o);
    } else if (c == "locate") {
      Locate(w);
    } else if (c == "lookup") {
      Arity(w, 3);
      const std::vector<data::Field*> keys = KeyFields(ds, w[1]);
      const std::vector<data::Value> values = KeyValues(keys, std::vector<std::string>(w.begin() + 2, w.end() - 1));
      const data::Field& result = ToolField(ds, w.back(), "read");
      const data::Value v = ds.Lookup(StoredFieldList(keys), values, result.FieldName());
      Add("value", ValueJson(result.DataType(), v));
    } else {
      throw std::runtime_error("Unknown command " + c);
    }
  }

  void Locate(const std::vector<std::string>& w) {
    data::LocateOptions options;
    const auto words = TakeFlags(w, {{"--partial", &options.partialKey}, {"--ci", &options.caseInsensitive}});
    Add("found", LocateWords(*ds_, words, options) ? "true" : "false");
  }

  std::unique_ptr<TDbfDataSet> ds_;
  std::string extra_;
};

int RunShell(const DbfToolArgs& args, std::ostream& out) {
  Shell shell(args);
  for (std::string line; std::getline(std::cin, line);) {
    const std::string answer = shell.Answer(line);
    if (!answer.empty()) out << answer << std::endl;
  }
  return 0;
}

const bool registered =
    DbfToolRegister({.name = "shell",
                     .arguments = "TABLE",
                     .summary = "commands from standard input on one open dataset, one JSON answer each",
                     .details = "Commands: first | next | prior | last | goto N | refresh | get [FIELD ...] |\n"
                                "count | edit | append | insert | post | cancel | delete | recall |\n"
                                "set FIELD=VALUE ... | filter EXPR | filtered on|off | options [ci] [no-partial] |\n"
                                "locate FIELDS VALUE ... [--partial] [--ci] | lookup FIELDS VALUE ... RESULT |\n"
                                "close | open. Words with blanks in double quotes, a quote inside doubled.\n"
                                "An answer: {\"recno\": N, \"bof\": b, \"eof\": b, \"state\": \"browse\", ...};\n"
                                "a failed command answers {\"error\": \"...\"} and the shell goes on.",
                     .run = RunShell,
                     .streaming = true});

}  // namespace

}  // namespace dbftool
