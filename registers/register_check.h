// The check of a salary register before its crediting file goes to the
// bank: one line of Russian text per problem found, naming the row.
//
// Header: a register without rows; PRSN_COUNT or SUMMA different from the
// count and the amount sum of the rows.
// Each row (numbered from 1 in the order of the row table, the order of
// the crediting file), in this order:
//   - the account (blanks and control characters around it removed, as the
//     export takes it) is missing; or not 20 decimal digits; or fails the
//     control key; its balance account (digits 1–5) is not 40817 in a
//     resident register or not 40820 in a non-resident one ("Н"); its
//     currency code (digits 6–8) is not 810;
//   - the amount is not above zero (an empty amount is zero);
//   - the ВЗС amount (one that is neither empty nor zero) is negative or
//     above the amount; the register's КВД is empty, or 2 or 4 (incomes
//     exempt from collection);
//   - the account was already in an earlier row;
//   - the row's employee, the employee of the organization with the row's
//     name (names as a row holds them, cut to 20 characters, trailing
//     blanks ignored) and its account, is in the archive (also when only
//     archived employees have that name); or no employee of that name is
//     in the organization; or the account is not the account of a working
//     employee of that name: a single one's own account is named, and of
//     several namesakes none is taken for the row's employee.
// Amounts are written "1234,56".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dm_tables.h"
#include "framework/data/dataset.h"
#include "framework/data/date.h"
#include "registers/register_header.h"
#include "registers/register_store.h"

namespace registers {

struct DirectoryEmployee {
  std::string lastName, firstName, secondName, ncard;
  bool archived = false;  // DELETED "*"
};

// The problems of a register with these rows (in table order) against the
// directory of its organization's employees.
std::vector<std::string> CheckRegister(const RegisterHeader& header, const std::vector<RowInput>& rows,
                                       const std::vector<DirectoryEmployee>& directory);

// Every employee of organization org (num_reestr exactly, trailing blanks
// ignored), archived ones too, read from the employee table of programDir
// through a component of its own.
std::vector<DirectoryEmployee> ReadDirectory(const std::string& programDir, std::string_view org);

struct RegisterCheck {
  RegisterHeader header;
  std::vector<std::string> findings;
};

// The check of header's current register: its stored rows and the
// directory of its organization read from dm's program folder.
// REQUIRES: dm points at the working register files.
RegisterCheck CheckStoredRegister(core::DmTables& dm, data::DataSet& header);

// "Проверка реестра № 3 от 05.03.2024".
std::string CheckTitle(const RegisterHeader& header);
// The title with ": замечаний нет." or ": замечаний: N.".
std::string CheckSummary(const RegisterCheck& check);

}  // namespace registers
