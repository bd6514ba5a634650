// Table functions: they read the table of the evaluated record.

#include "engine/dbf_errors.h"
#include "engine/dbf_expr.h"
#include "engine/dbf_func.h"

namespace {

// Null when the context has no link. The callers test for it: RECNO then gives 0, BOF and EOF give
// false.
const TdbExpTableState* State(TdbExpArgs& a) {
  return a.Context().link ? a.Context().link->State() : nullptr;
}

void Recno(TdbExpArgs& a, TdbExpValue& r) {
  const TdbExpTableState* s = State(a);
  SetNumber(r, s ? s->CurrentRecNo() : 0);
}

void Deleted(TdbExpArgs& a, TdbExpValue& r) {
  const char* record = a.Context().record;
  // The first byte of the record is its deletion mark: a blank means not deleted, any other byte
  // deleted. Without a record the result is false.
  SetBoolean(r, record && record[0] != ' ');
}

void Bof(TdbExpArgs& a, TdbExpValue& r) {
  const TdbExpTableState* s = State(a);
  SetBoolean(r, s && s->AtBOF());
}

void Eof(TdbExpArgs& a, TdbExpValue& r) {
  const TdbExpTableState* s = State(a);
  SetBoolean(r, s && s->AtEOF());
}

void Type(TdbExpArgs& a, TdbExpValue& r) {
  const std::string_view name = a.Text(1);
  const TdbExpUserLink* link = a.Context().link;
  const TdbExpField* field = link ? link->FindField(name) : nullptr;
  if (!field) {
    // Without a link the file name part is empty, so the message names "->X" for field X.
    const std::string where = (link ? link->FileName() : std::string()) + "->" + std::string(name);
    throw EDbfError(DbfMessage(dbf_msg::kNoField, {where}));
  }
  a.Store().assign(1, field->type);
  SetStoredText(a, r);
}

void Fieldno(TdbExpArgs& a, TdbExpValue& r) {
  const TdbExpUserLink* link = a.Context().link;
  // An unknown field gives 0 here, where TYPE throws. Without a link the argument is not even
  // evaluated.
  const TdbExpField* field = link ? link->FindField(a.Text(1)) : nullptr;
  SetNumber(r, field ? field->number : 0);
}

// Registered for the table but never reached: the global LEN is found first.
void Len(TdbExpArgs& a, TdbExpValue& r) { SetNumber(r, static_cast<double>(a.Text(1).size())); }

}  // namespace

void AddTableFunctions(std::vector<TdbUDF>& out) {
  // The order of entries is free, because the registry sorts them by name.
  out.insert(out.end(), {{"BOF", Bof}, {"DELETED", Deleted}, {"EOF", Eof}, {"FIELDNO", Fieldno},
                         {"LEN", Len}, {"RECNO", Recno}, {"TYPE", Type}});
}
