// DBF_dBaseFld: the field list and the typed get/put operations on the
// current record buffer.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/dbf_date.h"
#include "engine/dbf_layout.h"
#include "engine/dbf_table.h"
#include "framework/data/cp1251.h"
#include "framework/data/field_def.h"
#include "framework/data/trim.h"

namespace L = dbf_layout;

namespace {

// Fixed-point text of a finite value with "." as the point, independent of
// the process locale.
std::string FixedText(double value, int decimals) {
  // The largest double has 309 digits before the point, so 330 leaves room for those, a sign and
  // the point on top of the decimals. If the conversion still fails, the result is an empty
  // string.
  std::string text(330 + static_cast<std::size_t>(decimals), '\0');
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(ec == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
  return text;
}

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kDayOfYearOne = 1721425;  // day number base of T fields

// A decimal number: optional sign, digits with an optional point and exponent.
// Blanks around it are allowed; nothing else is.
bool ParseDecimal(std::string_view text, double& value) {
  // Blank text succeeds with 0, so a numeric field that was never filled reads as 0 instead of
  // raising an error.
  text = data::TrimBlanks(text);
  if (text.empty()) {
    value = 0;
    return true;
  }
  // std::from_chars takes no leading "+", so the sign is removed here and applied at the end.
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Refuses a second sign, as in "--5", and the words "inf" and "nan", which std::from_chars would
  // accept.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12,5" stops at the comma and fails. By then value may
  // already hold 12, so callers must use it only after a true result.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) value = -value;
  return true;
}

std::int32_t GetI32(const unsigned char* p) { return static_cast<std::int32_t>(L::GetU32(p)); }

bool AllBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Gives the fewest digits that read back as the same double, which may bring in an exponent. An
// infinity comes out as "inf", so it can still be named in an error message.
std::string ShortestNumber(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// strchr also finds the terminating zero of set, so without the first test a zero byte from a
// record would match any set.
bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

}  // namespace

DBF_dBaseFld::DBF_dBaseFld(const std::string& path, bool shared, bool writable, const std::string& key)
    : DBF_dBaseDBF(path, shared, writable, key) {
  const std::vector<unsigned char>& area = DescriptorArea();
  // Byte 0 of the record is the deletion flag, so the first field starts at offset 1.
  int offset = 1;
  // The condition leaves out an incomplete descriptor at the end of the area.
  for (std::size_t d = 0; d + L::kDescriptorSize <= area.size(); d += L::kDescriptorSize) {
    const unsigned char* p = area.data() + d;
    DbfFieldDesc f;
    std::size_t len = 0;
    while (len < L::kDescNameLength && p[L::kDescName + len] != 0) ++len;
    f.name.assign(reinterpret_cast<const char*>(p + L::kDescName), len);
    f.type = static_cast<char>(p[L::kDescType]);
    // A C field has no decimals and uses that byte as the high part of its width: bytes 44 and 1
    // give 44 + 256 = 300.
    f.width = p[L::kDescWidth] + (f.type == 'C' ? 256 * p[L::kDescDecimals] : 0);
    f.decimals = f.type == 'C' ? 0 : p[L::kDescDecimals];
    f.offset = offset;
    offset += f.width;
    // Fields must lie inside the record: a record buffer is record-length bytes.
    if (offset > RecordLength()) throw EDbfError(DbfMessage(dbf_msg::kBadHeader, {FileName()}));
    fields_.push_back(std::move(f));
  }
  // One slot more than there are fields: slot 0 belongs to the deletion flag and slot n to field
  // n, in step with the 1-based field numbers.
  changed_.assign(fields_.size() + 1, false);
}

void DBF_dBaseFld::GoRecord(std::int32_t code) {
  DBF_dBaseDBF::GoRecord(code);
  // Cleared only after the base class has moved, so if the move throws, the marks of the current
  // buffer survive.
  std::fill(changed_.begin(), changed_.end(), false);
}

// Field numbers start at 1, which leaves 0 for "not found". With duplicate names the first field
// wins.
int DBF_dBaseFld::FindField(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (data::SameFieldName(fields_[i].name, name)) return static_cast<int>(i) + 1;
  return 0;
}

// The ByName methods resolve names here, so an unknown name throws. A field number out of range is
// treated differently: the numbered getters return an empty, zero or false value and the numbered
// puts do nothing.
int DBF_dBaseFld::FieldNumber(std::string_view name) const {
  int n = FindField(name);
  if (n == 0) throw EDbfError(DbfMessage(dbf_msg::kNoField, {FileName() + "->" + std::string(name)}));
  return n;
}

// The result points into the record buffer and is no copy, so later writes show through it. GetRaw
// makes the copy for callers that keep the bytes.
std::string_view DBF_dBaseFld::RawView(int n) const {
  if (!InRange(n)) return {};
  const DbfFieldDesc& f = fields_[n - 1];
  return {reinterpret_cast<const char*>(RecordBuffer()) + f.offset, static_cast<std::size_t>(f.width)};
}

bool DBF_dBaseFld::FieldChanged(int n) const {
  return n >= 0 && n < static_cast<int>(changed_.size()) && changed_[n];
}

// Copies exactly the field's width, so bytes must hold at least that many and n must already be
// checked. Only the buffer and the change mark are touched; nothing is written to the table here.
void DBF_dBaseFld::Store(int n, std::string_view bytes) {
  const DbfFieldDesc& f = fields_[n - 1];
  std::memcpy(RecordBuffer() + f.offset, bytes.data(), static_cast<std::size_t>(f.width));
  changed_[n] = true;
}

bool DBF_dBaseFld::IsBinary(const DbfFieldDesc& f) const {
  if (f.type == 'I') return true;
  return Version() == L::kVersionVfp && IsOneOf(f.type, "BGMYT");
}

// The number of bytes the binary get and put code touches, which can differ from the width in the
// descriptor. GetNumber returns 0 for a narrower field and PutNumber refuses it.
int DBF_dBaseFld::BinaryWidth(const DbfFieldDesc& f) {
  return (f.type == 'I' || f.type == 'G' || f.type == 'M') ? 4 : 8;
}

void DBF_dBaseFld::CheckNumeric(const DbfFieldDesc& f) const {
  if (!IsOneOf(f.type, "NFBGIMYT")) throw EDbfError(DbfMessage(dbf_msg::kIncorrectType, {f.name}));
}

void DBF_dBaseFld::BlankRecord() {
  // This also sets byte 0, the deletion flag, to a blank. The loop then corrects the fields for
  // which blanks are not the empty value.
  std::memset(RecordBuffer(), ' ', static_cast<std::size_t>(RecordLength()));
  for (int n = 1; n <= FieldCount(); ++n) {
    const DbfFieldDesc& f = fields_[n - 1];
    if (IsBinary(f)) {
      std::memset(RecordBuffer() + f.offset, 0, static_cast<std::size_t>(f.width));
    } else if (f.type == 'N' || f.type == 'F') {
      std::string zero = FormatNumber(f, 0);
      // FormatNumber pads but does not cut, so another length means the zero does not fit: width 3
      // with 2 decimals gives "0.00", and the field stays blank.
      if (static_cast<int>(zero.size()) == f.width) Store(n, zero);
    }
  }
  Notify(kNotifyBlanked, RecNo());
}

// Dates.

std::int32_t DBF_dBaseFld::GetDateByName(std::string_view name) const {
  int n = FieldNumber(name);
  if (fields_[n - 1].type != 'D') throw EDbfError(DbfMessage(dbf_msg::kIncorrectType, {fields_[n - 1].name}));
  return GetDate(n);
}

// The type is not checked here, unlike in GetDateByName. GetNumber and GetString call this only
// after finding a D field.
std::int32_t DBF_dBaseFld::GetDate(int n) const {
  return InRange(n) ? TdbDBFDate::Decode8(data::TrimRightBlanks(RawView(n))) : 0;
}

void DBF_dBaseFld::PutDateByName(std::string_view name, std::int32_t day) { PutDate(FieldNumber(name), day); }

void DBF_dBaseFld::PutDate(int n, std::int32_t day) {
  if (!InRange(n)) return;
  if (fields_[n - 1].type != 'D') throw EDbfError(DbfMessage(dbf_msg::kIncorrectType, {fields_[n - 1].name}));
  PutRaw(n, TdbDBFDate::ToDbf(day));
}

// Deletion flag.

void DBF_dBaseFld::SetDeletionByte(char flag) {
  if (RecNo() < 1 || RecNo() > RecordCount())
    throw EDbfError(DbfMessage(dbf_msg::kRecordRange, {std::to_string(RecNo()), FileName()}));
  // A flag that already has the wanted value ends the call without a write.
  if (RecordBuffer()[0] == static_cast<unsigned char>(flag)) return;
  RecordBuffer()[0] = static_cast<unsigned char>(flag);
  changed_[0] = true;
  // Field puts leave their change in the buffer, but a deletion or recall calls UpdateRecord at
  // once.
  UpdateRecord(RecNo());
}

void DBF_dBaseFld::DeleteRecord() { SetDeletionByte(L::kDeleted); }

void DBF_dBaseFld::RecallRecord() { SetDeletionByte(L::kActive); }

// Raw bytes.

std::string DBF_dBaseFld::GetRawByName(std::string_view name) const { return GetRaw(FieldNumber(name)); }

std::string DBF_dBaseFld::GetRaw(int n) const { return std::string(RawView(n)); }

void DBF_dBaseFld::PutRawByName(std::string_view name, std::string_view text) { PutRaw(FieldNumber(name), text); }

// Fits text to the field's width: "12" becomes "12   " in a C field of width 5 and "   12" in an N
// field. Longer text loses its end without an error, so PutNumber checks the length itself and
// calls Store directly.
void DBF_dBaseFld::PutRaw(int n, std::string_view text) {
  if (!InRange(n)) return;
  const DbfFieldDesc& f = fields_[n - 1];
  const auto width = static_cast<std::size_t>(f.width);
  std::string bytes(width, ' ');
  std::size_t len = std::min(text.size(), width);
  bool left = f.type == 'C' || f.type == 'D' || f.type == 'L';
  bytes.replace(left ? 0 : width - len, len, text.substr(0, len));
  Store(n, bytes);
}

// Descriptors.

int DBF_dBaseFld::FieldDecimals(int n) const { return InRange(n) ? fields_[n - 1].decimals : 0; }
int DBF_dBaseFld::FieldWidth(int n) const { return InRange(n) ? fields_[n - 1].width : 0; }
int DBF_dBaseFld::FieldOffset(int n) const { return InRange(n) ? fields_[n - 1].offset : 0; }
std::string DBF_dBaseFld::FieldName(int n) const { return InRange(n) ? fields_[n - 1].name : std::string(); }
char DBF_dBaseFld::FieldType(int n) const { return InRange(n) ? fields_[n - 1].type : '\0'; }

// Logicals.

bool DBF_dBaseFld::GetLogicalByName(std::string_view name) const {
  int n = FieldNumber(name);
  if (fields_[n - 1].type != 'L') throw EDbfError(DbfMessage(dbf_msg::kIncorrectType, {fields_[n - 1].name}));
  return GetLogical(n);
}

// Any other first byte, a blank included, reads as false, and so does a field number out of range.
bool DBF_dBaseFld::GetLogical(int n) const {
  std::string_view raw = RawView(n);
  return !raw.empty() && IsOneOf(raw[0], "TtYyJj");
}

void DBF_dBaseFld::PutLogicalByName(std::string_view name, bool value) {
  int n = FieldNumber(name);
  if (fields_[n - 1].type != 'L') throw EDbfError(DbfMessage(dbf_msg::kIncorrectType, {fields_[n - 1].name}));
  PutLogical(n, value);
}

void DBF_dBaseFld::PutLogical(int n, bool value) {
  if (!InRange(n)) return;
  if (fields_[n - 1].type != 'L')
    throw EDbfError(DbfMessage(dbf_msg::kInvalidValue, {"Logical", fields_[n - 1].name}));
  PutRaw(n, value ? "T" : "F");
}

// Numbers.

std::string DBF_dBaseFld::FormatNumber(const DbfFieldDesc& f, double value) const {
  const int decimals = f.decimals;
  // Halves round away from zero (0.125 -> 0.13), as amounts expect; values
  // that round to zero are written as 0, not "-0.00".
  const double scale = std::pow(10.0, decimals);
  // From 1e15 upwards a double has almost no precision left below the last decimal, so rounding is
  // left to FixedText. A product that overflows to infinity fails the test too and leaves value
  // unchanged.
  if (std::fabs(value * scale) < 1e15) value = std::round(value * scale) / scale;
  // Negative zero compares equal to 0, so this assignment replaces it with a plain 0 and drops the
  // sign.
  if (value == 0) value = 0;
  // Written with "." whatever the process locale. The text may be far
  // longer than any field (309 digits and 255 decimals).
  std::string text = FixedText(value, decimals);
  // Short text is right-aligned, long text is returned uncut, and the callers compare its length
  // with the width.
  if (text.size() < static_cast<std::size_t>(f.width)) text.insert(0, f.width - text.size(), ' ');
  return text;
}

double DBF_dBaseFld::ParseNumber(const DbfFieldDesc& f, std::string_view text) const {
  double value = 0;
  if (!ParseDecimal(text, value))
    throw EDbfError(DbfMessage(dbf_msg::kInvalidNumeric,
                               {TableName() + "->" + f.name + " (" + cp1251::ToUtf8(data::TrimBlanks(text)) + ")"}));
  return value;
}

double DBF_dBaseFld::GetNumberByName(std::string_view name) const {
  int n = FieldNumber(name);
  CheckNumeric(fields_[n - 1]);
  return GetNumber(n);
}

// Accepts more types than GetNumberByName: a D field gives its day number, and a C field is parsed
// as text and throws when it holds no number.
double DBF_dBaseFld::GetNumber(int n) const {
  if (!InRange(n)) return 0;
  const DbfFieldDesc& f = fields_[n - 1];
  std::string_view raw = RawView(n);
  if (f.type == 'D') return GetDate(n);
  if (!IsBinary(f)) return ParseNumber(f, raw);
  // Without this test the reads below would run past the field into its neighbour or past the
  // record.
  if (f.width < BinaryWidth(f)) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  switch (f.type) {
    case 'B': return L::GetDouble(p);
    // Y is a 64-bit count of ten-thousandths: 125000 reads as 12.5.
    case 'Y': return static_cast<double>(static_cast<std::int64_t>(L::GetU64(p))) / 10000.0;
    case 'T': {
      std::int32_t day = GetI32(p);
      std::int32_t ms = GetI32(p + 4);
      if (day == 0 && ms == 0) return 0;
      // Milliseconds counted from kDayOfYearOne: day 1721426 with 1000 ms gives 1 * 86400000 +
      // 1000 = 86401000. The 64-bit constants keep the product from overflowing.
      return static_cast<double>((day - kDayOfYearOne) * kMsPerDay + ms);
    }
    default:  // I, G, M: a 4-byte integer; four blanks read as 0
      // Read as an integer, four blanks would be 0x20202020, that is 538976288.
      return AllBlank(raw.substr(0, 4)) ? 0 : GetI32(p);
  }
}

void DBF_dBaseFld::PutNumberByName(std::string_view name, double value) {
  int n = FieldNumber(name);
  CheckNumeric(fields_[n - 1]);
  PutNumber(n, value);
}

// Every check comes before Store, so a refused value leaves the buffer and the change marks as
// they were.
void DBF_dBaseFld::PutNumber(int n, double value) {
  if (!InRange(n)) return;
  const DbfFieldDesc& f = fields_[n - 1];
  CheckNumeric(f);
  if (!IsBinary(f)) {
    // An infinity or NaN is no decimal text, however wide the field.
    if (!std::isfinite(value))
      throw EDbfError(DbfMessage(dbf_msg::kNumberTooBig, {f.name + " - " + ShortestNumber(value)}));
    // A number too long for the field is refused, since cutting it would change its value: 123.456
    // in a field of width 5 with 2 decimals becomes "123.46", which has 6 characters.
    std::string text = FormatNumber(f, value);
    if (static_cast<int>(text.size()) > f.width)
      throw EDbfError(DbfMessage(dbf_msg::kNumberTooBig, {f.name + " - " + text}));
    Store(n, text);
    return;
  }
  if (f.width < BinaryWidth(f)) throw EDbfError(DbfMessage(dbf_msg::kIncorrectType, {f.name}));
  // Starts from the current bytes, so in a field wider than its binary value the remaining bytes
  // are kept.
  std::string bytes(RawView(n));
  auto* p = reinterpret_cast<unsigned char*>(bytes.data());
  switch (f.type) {
    case 'B': L::PutDouble(p, value); break;
    case 'Y': {
      double scaled = std::round(value * 10000.0);
      // The negated comparison also catches NaN, for which every such comparison is false. The
      // limit lies just below the largest 64-bit integer, so the cast that follows is defined.
      if (!(std::fabs(scaled) < 9.2e18)) throw EDbfError(DbfMessage(dbf_msg::kNumberTooBig, {f.name + " - " + ShortestNumber(value)}));
      L::PutU64(p, static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled)));
      break;
    }
    case 'T': {
      double whole = std::trunc(value);
      // 1e17 ms is about 1.16 billion days, so the day number still fits in 32 bits.
      if (!(std::fabs(whole) < 1e17)) throw EDbfError(DbfMessage(dbf_msg::kNumberTooBig, {f.name + " - " + ShortestNumber(value)}));
      auto m = static_cast<std::int64_t>(whole);
      // The reverse of GetNumber: 86401000 gives day 1 + 1721425 = 1721426 and 1000 ms. Zero is
      // stored as two zeros, the form GetNumber reads back as 0.
      std::int64_t day = m == 0 ? 0 : m / kMsPerDay + kDayOfYearOne;
      std::int64_t ms = m == 0 ? 0 : m - (day - kDayOfYearOne) * kMsPerDay;
      L::PutU32(p, static_cast<std::uint32_t>(day));
      L::PutU32(p + 4, static_cast<std::uint32_t>(ms));
      break;
    }
    default: {  // I, G, M: truncated toward zero
      double whole = std::trunc(value);
      // Tested before the cast, because converting a double outside the 32-bit range is undefined.
      // NaN fails both comparisons and is refused as well.
      if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max()))
        throw EDbfError(DbfMessage(dbf_msg::kNumberTooBig, {f.name + " - " + ShortestNumber(value)}));
      L::PutU32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(whole)));
    }
  }
  Store(n, bytes);
}

// Text.

std::string DBF_dBaseFld::GetStringByName(std::string_view name) const { return GetString(FieldNumber(name)); }

std::string DBF_dBaseFld::GetString(int n) const {
  if (!InRange(n)) return {};
  const DbfFieldDesc& f = fields_[n - 1];
  switch (f.type) {
    case 'C': return GetRaw(n);
    case 'D': return TdbDBFDate::ToDisplay(GetDate(n));
    case 'L': return GetLogical(n) ? "T" : "F";
    default: break;
  }
  bool vfp = Version() == L::kVersionVfp;
  // Must come before the binary case, which would show the block number. The letter case of the
  // marker tells whether there is a block: capitals for a number above 0.
  if ((f.type == 'B' && !vfp) || f.type == 'G') {
    bool block = GetNumber(n) > 0;
    if (f.type == 'B') return block ? "--BINARY--" : "--binary--";
    return block ? "-GENERAL--" : "-general--";
  }
  if (IsBinary(f)) {
    double v = GetNumber(n);
    if (f.type == 'Y') {
      return FixedText(v, 4);
    }
    return ShortestNumber(v);
  }
  if (f.type == 'N' || f.type == 'F' || f.type == 'M') {
    std::string_view text = data::TrimBlanks(RawView(n));
    // A blank field shows as a formatted zero, "0.00" with 2 decimals. Other text is returned as
    // stored, without checking that it is a number.
    if (text.empty()) return std::string(data::TrimBlanks(FormatNumber(f, 0)));
    return std::string(text);
  }
  return GetRaw(n);
}

void DBF_dBaseFld::PutStringByName(std::string_view name, std::string_view text) {
  PutString(FieldNumber(name), text);
}

void DBF_dBaseFld::PutString(int n, std::string_view text) {
  if (!InRange(n)) return;
  const DbfFieldDesc& f = fields_[n - 1];
  switch (f.type) {
    case 'C': PutRaw(n, text); return;
    case 'D': PutDate(n, TdbDBFDate::FromText(text)); return;
    case 'L': {
      std::string_view t = data::TrimBlanks(text);
      // Only the first character decides, and blank text means false. Text starting with none of
      // these letters must be a number: "0" is false, "1" is true and "x" throws.
      if (t.empty() || IsOneOf(t[0], "FfNn")) return PutLogical(n, false);
      if (IsOneOf(t[0], "TtYyJj")) return PutLogical(n, true);
      double v = 0;
      if (!ParseDecimal(t, v)) throw EDbfError(DbfMessage(dbf_msg::kInvalidValue, {"Logical", f.name}));
      return PutLogical(n, v != 0);
    }
    default: break;
  }
  // Blank text is stored as 0, since ParseDecimal accepts it.
  if (IsOneOf(f.type, "NFBGIMYT")) {
    double v = 0;
    if (!ParseDecimal(text, v)) throw EDbfError(DbfMessage(dbf_msg::kInvalidValue, {"Number", f.name}));
    PutNumber(n, v);
    return;
  }
  PutRaw(n, text);
}
