/*
 * Answers the register editor's questions from the arguments alone and keeps no state, so a caller
 * has to ask again whenever the lock, the rows or the texts change.
 */
#include "registers/editor_rules.h"

namespace registers {

EditorEnabling Enabling(const EditorSituation& s) {
  EditorEnabling e;
  e.deleteRow = s.rows > 0 && !s.locked;
  e.residence = s.rows == 0;
  e.addEmployees = s.residenceChosen && !s.locked;
  e.gridEditable = !s.locked;
  return e;
}

bool KvdValid(std::string_view text) { return text.empty() || (text.size() == 1 && text[0] >= '1' && text[0] <= '5'); }

bool KvdAccepts(std::string_view current, std::string_view typed) {
  if (typed == "\b") return true;
  return current.empty() && typed.size() == 1 && KvdValid(typed);
}

std::optional<std::string> SaveRefusal(int rows, double amountSum) {
  if (rows <= 0) return std::string(kNoRowsMessage);
  // Written as a negated comparison so that a NaN sum is refused too; amountSum <= 0 would let it
  // pass.
  if (!(amountSum > 0)) return std::string(kSumNotPositiveMessage);
  return std::nullopt;
}

}  // namespace registers
