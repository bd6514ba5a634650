// The rows of one register as the register editor holds them (RowInput,
// register_store.h), in their own order — the order of loading or adding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dm_tables.h"
#include "registers/register_list.h"
#include "registers/register_store.h"

namespace registers {

// The length, in characters, of an editor row's names and account number;
// longer texts are cut to it when a row is made.
inline constexpr int kRowTextLength = 20;

// utf8 cut to its first n characters (code points).
std::string CutToCharacters(std::string_view utf8, int n);

// The row the picker adds for an employee: names and account cut to
// kRowTextLength, both amounts empty.
RowInput RowForEmployee(std::string_view lastName, std::string_view firstName, std::string_view secondName,
                        std::string_view ncard);

// The stored rows of register id in table order: names, account, SUMMA (an
// empty stored amount read as 0) and VZS (left empty when stored empty).
// The row table is opened with the filter "pid = <id>" and closed again.
// rowIds, when given, receives each row's ID in the same order.
// REQUIRES: dm points at the working register files.
std::vector<RowInput> LoadRegisterRows(core::DmTables& dm, std::int32_t id,
                                       std::vector<std::int32_t>* rowIds = nullptr);

// The first row, in the rows' order, whose family name, first name and
// patronymic equal the employee's and whose account begins with theirs,
// letter case and trailing blanks ignored; -1 when there is none.
int FindEmployeeRow(const std::vector<RowInput>& rows, const EmployeeIdentity& who);

// The number of rows with an account number (the grid's footer).
int AccountCount(const std::vector<RowInput>& rows);

}  // namespace registers
