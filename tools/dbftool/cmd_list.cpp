// list TABLE [--raw]: one JSON line per visible record, on the file layer.
#include <cmath>

#include "engine/dbf_date.h"
#include "engine/dbf_layout.h"
#include "framework/data/cp1251.h"
#include "tools/dbftool/dbftool.h"
#include "tools/dbftool/json.h"
#include "tools/dbftool/table_open.h"

namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string IsoDate(std::int32_t day) {
  int y, m, d;
  TdbDBFDate::ToYmd(day, y, m, d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

// The field's value as the dataset reads it; empty for fields it does not offer.
std::string TypedValue(const DBF_dBaseFld& t, int n) {
  const DbfFieldDesc& f = t.Field(n);
  bool vfp = t.Version() == dbf_layout::kVersionVfp;
  switch (f.type) {
    case 'C': {
      std::string_view text = TrimRight(t.RawView(n));
      return text.empty() ? "null" : JsonString(cp1251::ToUtf8(text));
    }
    case 'D': {
      std::int32_t day = t.GetDate(n);
      return day == 0 ? "null" : JsonString(IsoDate(day));
    }
    case 'L': return t.GetLogical(n) ? "true" : "false";
    case 'N':
    case 'F':
      if (f.decimals > 0) return JsonNumber(t.GetNumber(n));
      return JsonNumber(std::nearbyint(t.GetNumber(n)));  // ties to even
    case 'I': return JsonNumber(t.GetNumber(n));
    case 'Y': return vfp ? JsonNumber(t.GetNumber(n)) : std::string();
    case 'T': {
      if (!vfp) return {};
      double ms = t.GetNumber(n);
      return ms == 0 ? "null" : JsonNumber(ms);
    }
    default: return {};  // memo, blob and unknown types are left out
  }
}

int RunList(const DbfToolArgs& args, std::ostream& out) {
  if (args.common.hasFilter) throw std::runtime_error("Filtering needs the navigation layer");
  auto table = OpenFileLayer(args);
  const bool raw = args.Has("--raw");
  for (table->GoRecord(kGoFirst); !table->IsEOF() && !table->IsBOF(); table->GoRecord(kGoNext)) {
    if (table->IsDeleted() && !args.common.useDeleted) continue;
    out << "{\"recno\": " << table->RecNo() << ", \"deleted\": " << (table->IsDeleted() ? "true" : "false")
        << ", \"values\": {";
    bool first = true;
    for (int n = 1; n <= table->FieldCount(); ++n) {
      std::string value = raw ? JsonString(cp1251::ToUtf8(table->RawView(n))) : TypedValue(*table, n);
      if (value.empty()) continue;
      out << (first ? "" : ", ") << JsonString(cp1251::ToUtf8(table->Field(n).name)) << ": " << value;
      first = false;
    }
    out << "}}\n";
  }
  return 0;
}

const bool registered = DbfToolRegister({"list", {"--raw"}, {}, RunList});

}  // namespace
