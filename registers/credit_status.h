// What the bank answered for each row of a register sent for crediting, in
// its own table vd_status.dbf (made at start when missing; the register tables are
// never changed for it): one record per row of the bank's confirmation with
// the register's ID, the row's ID (0 when no row of the register matched),
// the account, the result code, the bank's words and the time it was read.
// A register's state in the journal follows from its export stamp and these
// results. A confirmation read again for the same register replaces the
// results of the one before.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace registers {

// The result codes (RESULT).
enum class CreditResult {
  Credited = 0,
  WrongName = 1,  // the names do not match the account
  AccountClosed = 2,
  AccountMissing = 3,  // no such account at the bank
  NotCredited = 9,     // refused for another reason
};

// "Зачислен", "Неверное ФИО", "Счёт закрыт", "Счёт не найден", "Не зачислен".
const char* CreditResultText(CreditResult r);
// The code as stored; an unknown one reads as NotCredited.
CreditResult CreditResultOf(int code);

struct RowStatus {
  std::int32_t registerId = 0;
  std::int32_t rowId = 0;
  std::string account;
  CreditResult result = CreditResult::NotCredited;
  std::string bankText;  // UTF-8
  std::string readAt;    // "dd.mm.yyyy hh:mm:ss"
};

enum class RegisterState { NotSent, Sent, Credited, PartlyCredited, NotCredited };

// "" (not exported), "Отправлен", "Зачислен", "Зачислен частично", "Не зачислен".
const char* RegisterStateText(RegisterState s);

// The state of a register from whether it was exported and its results.
RegisterState StateOf(bool exported, const std::vector<RowStatus>& results);

class CreditStatusTable {
 public:
  // REQUIRES: programDir is the program folder.
  explicit CreditStatusTable(std::string programDir) : programDir_(std::move(programDir)) {}

  // Every stored result, by register ID, in table order. A folder without
  // the table has none (the table is not made for reading).
  std::map<std::int32_t, std::vector<RowStatus>> All() const;
  std::vector<RowStatus> ForRegister(std::int32_t registerId) const;

  // Replaces the results of register registerId by rows (their registerId
  // set to it).
  void Replace(std::int32_t registerId, const std::vector<RowStatus>& rows);

 private:
  std::string programDir_;
};

}  // namespace registers
