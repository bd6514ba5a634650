// The register editor's rules as plain code: which controls the lock, the
// rows and the residence choice leave enabled, what the "КВД:" field takes,
// and when Save is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace registers {

inline constexpr const char* kNoRowsMessage = "Количество сотрудников должно быть больше нуля.";
inline constexpr const char* kSumNotPositiveMessage = "Сумма должна быть больше нуля.";
inline constexpr const char* kCloseUnsavedQuestion = "Закрыть реестр без сохранения?";
inline constexpr const char* kDeleteRowQuestion = "Удалить из реестра?";

struct EditorSituation {
  bool locked = false;
  int rows = 0;
  bool residenceChosen = false;
};

struct EditorEnabling {
  bool deleteRow = false;     // btnDeleteRecord
  bool residence = false;     // lcbDICT_RESIDENT
  bool addEmployees = false;  // btnAddRecord "Сотрудники"
  bool gridEditable = false;  // cell selection and the amount editors
  bool operator==(const EditorEnabling&) const = default;
};

// The enabling rules: the row-delete button needs a row and the lock
// released, the residence choice needs no rows, "Сотрудники" needs a chosen
// residence and the lock released; the grid edits only while unlocked.
EditorEnabling Enabling(const EditorSituation& s);

// The "КВД:" field's key rule: typed (one character, UTF-8; "\b" for
// Backspace) is taken only when it is Backspace, or a digit 1 to 5 typed
// into the empty field. So the field holds at most one digit from 1 to 5.
bool KvdAccepts(std::string_view current, std::string_view typed);
// Whether a whole text (pasted or set) fits the rule: "" or one digit 1–5.
bool KvdValid(std::string_view text);

// The refusal of Save, or nullopt when the register may be saved: no rows
// (kNoRowsMessage), then an amount sum that is not above zero
// (kSumNotPositiveMessage).
std::optional<std::string> SaveRefusal(int rows, double amountSum);

}  // namespace registers
