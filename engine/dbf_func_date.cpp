// Date functions. Dates are Julian day numbers; 0 and the empty date of
// CTOD (kEmptyDate) stand for no date.

#include <cmath>

#include "engine/dbf_date.h"
#include "engine/dbf_errors.h"
#include "engine/dbf_expr_text.h"
#include "engine/dbf_func.h"
#include "framework/data/cp1251.h"

double TextToDateValue(std::string_view text) {
  const std::string_view t = TrimLeft(TrimRight(text));
  if (t.empty()) return kEmptyDate;
  try {
    return TdbDBFDate::FromText(t);
  } catch (const EDbfConvertError&) {
    // The message shows the text in UTF-8, as every message does.
    throw EDbfConvertError(DbfMessage(dbf_msg::kInvalidDate, {cp1251::ToUtf8(t)}));
  }
}

namespace {

void Ctod(TdbExpArgs& a, TdbExpValue& r) { SetDate(r, TextToDateValue(a.Text(1))); }

void Date(TdbExpArgs&, TdbExpValue& r) { SetDate(r, TdbDBFDate::Today()); }

// 1 = Sunday … 7 = Saturday; day 0 (4713 BC, January 1st) was a Monday.
void Dow(TdbExpArgs& a, TdbExpValue& r) {
  const std::optional<std::int32_t> day = DayNumber(a.Get(1, TdbExpType::Date).number);
  SetNumber(r, day ? static_cast<double>((std::int64_t{*day} + 1) % 7 + 1) : 0);
}

void Dtoc(TdbExpArgs& a, TdbExpValue& r) {
  const std::int32_t day = DayNumber(a.Get(1, TdbExpType::Date).number).value_or(0);
  const bool compact = a.Present(2) && a.Number(2) == 1;
  a.Store() = compact ? TdbDBFDate::ToDbf(day) : TdbDBFDate::ToDisplay(day);
  SetStoredText(a, r);
}

void Dtos(TdbExpArgs& a, TdbExpValue& r) {
  a.Store() = TdbDBFDate::ToDbf(DayNumber(a.Get(1, TdbExpType::Date).number).value_or(0));
  SetStoredText(a, r);
}

}  // namespace

void AddDateFunctions(std::vector<TdbUDF>& out) {
  out.insert(out.end(), {{"CTOD", Ctod}, {"DATE", Date}, {"DOW", Dow}, {"DTOC", Dtoc}, {"DTOS", Dtos}});
}
