// Driving the register editor in tests: typing into an amount cell as the
// user does (F2, the keys, Enter), and the grid's column as it is shown.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "registers/register_store.h"

class QLineEdit;
class QWidget;

namespace registers {
class RegisterRowsGrid;
class Tform_zpreestr_editor;
}  // namespace registers

namespace test {

// Sends a key press and release carrying each character of text (any
// script; the test library's own key clicks take ASCII only).
void Type(QWidget* widget, const QString& text);

// The amount editor open in the grid now, or nullptr.
QLineEdit* OpenAmountEditor(registers::RegisterRowsGrid& grid);

// Opens the amount editor of shown row `row`, column `column` with F2,
// types `keys` (each a key press) and, when `enter`, closes it with Enter.
void TypeIntoCell(registers::RegisterRowsGrid& grid, int row, int column, const QString& keys, bool enter = true);

// The display texts of a column of the grid, in the shown order.
std::vector<std::string> ShownColumn(registers::RegisterRowsGrid& grid, int column);

// A row with an account and an amount (nullopt: empty).
registers::RowInput EditorRow(const char* lastName, std::optional<double> summa = std::nullopt,
                        const char* firstName = "", const char* ncard = "40817810000000000001");

}  // namespace test
