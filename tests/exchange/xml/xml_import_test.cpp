// The XML imports on a program folder's real tables, as a user makes them:
// a payroll file loaded into a register, the bank's confirmations read back,
// the register of the rows not credited, a file loaded twice, and every
// refusal leaving each table file's bytes as they were.
#include <gtest/gtest.h>

#include <map>

#include "core/catalog/table_catalog.h"
#include "core/main_data.h"
#include "exchange/file_import.h"
#include "exchange/main_data_exchange.h"
#include "framework/data/cp1251.h"
#include "tests/exchange/exchange_test_support.h"
#include "registers/credit_resend.h"
#include "registers/credit_status.h"
#include "registers/register_rows.h"
#include "registers/register_rows_status.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_folder.h"
#include "xml_fixtures.h"

namespace exchange::test {
namespace {

namespace col = tables::col;
using registers::CreditResult;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Built by ValidAccount, so that they pass the key test; the differing 19th digit keeps them
// apart. In the tests kA belongs to ИВАНОВ, kB to ПЕТРОВ and kC to СИДОРОВ.
const std::string kA = ValidAccount("4081781000000000001");
const std::string kB = ValidAccount("4081781000000000002");
const std::string kC = ValidAccount("4081781000000000003");
// The payroll fixture names the organization ООО "Ромашка" & К instead, so finding 0012 for such a
// file cannot rest on an equal name.
const std::string kOrg = "ООО Ромашка";

// Every file of the folder with its bytes.
std::map<std::string, std::string> TableBytes(const std::filesystem::path& dir) {
  // Only .dbf files directly in the folder count, so the XML that File writes does not disturb a
  // comparison. With file names as keys, a table added or removed shows up as a difference too.
  std::map<std::string, std::string> all;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".dbf")
      all[entry.path().filename().string()] = ReadBytes(entry.path());
  return all;
}

// Sets up organization 0012 with four employees, three of them with accounts, in a folder of real
// tables. The records are added before MainData is created over the folder, and the exchange
// object then works on that MainData. GoogleTest builds a new fixture for each test, so registers,
// recorded files and queued answers do not carry over from one test to the next.
class XmlImportTest : public ::testing::Test {
 protected:
  XmlImportTest() {
    folder_.AddOrganization("0012", kOrg);
    for (const auto& [last, account] : {std::pair{"ИВАНОВ", kA}, {"ПЕТРОВ", kB}, {"СИДОРОВ", kC}})
      folder_.AddEmployee({.org = "0012", .lastName = last, .firstName = "ИВАН", .account = account});
    folder_.AddEmployee({.org = "0012", .lastName = "КУЗНЕЦОВ", .firstName = "ИВАН"});  // no account yet
    main_ = std::make_unique<core::MainData>(folder_.Dir());
    data_ = std::make_unique<MainDataExchange>(*main_);
  }

  std::filesystem::path File(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = folder_.Path("FROM_BANK") / name;
    WriteBytes(file, bytes);
    return file;
  }
  // Amounts come with a comma, with a point and without decimals: 7000.00 + 1500.50 + 100 =
  // 8600.50. The 910.00 withheld in the first row is not part of the total.
  std::string PayrollOfThree() {
    return PayrollXml({{"Иванов", "Иван", "", kA, "7000,00", "910.00"},
                       {"Петров", "Иван", "", kB, "1500.50"},
                       {"Сидоров", "Иван", "", kC, "100"}},
                      {.total = "8600.50"});
  }
  PayrollImportResult LoadPayroll(const std::string& bytes) {
    // The optional is empty when the user declines a repeated file. Falling back to a default
    // result lets the test go on to its other checks instead of reading an empty optional.
    std::optional<PayrollImportResult> r = ImportPayrollFile(File("pay.xml", bytes), *data_, main_->Dm(), t_.ctx);
    EXPECT_TRUE(r);
    return r.value_or(PayrollImportResult{});
  }
  // The refusal's message of f(); "" when nothing was refused.
  template <class F>
  std::string Refusal(F f) {
    try {
      f();
    } catch (const ExchangeError& e) {
      return e.what();
    }
    return "";
  }
  std::string Header(std::int32_t id, const char* column) {
    // Reopening the table and locating by id makes each read independent of where the import or an
    // earlier check left the dataset.
    TDbfDataSet& head = main_->Dm().VD_HEAD;
    head.Close();
    head.Open();
    EXPECT_TRUE(head.Locate(col::kId, data::Value(id)));
    return head.FieldByName(column).AsString();
  }
  bool InfoHas(const std::string& text) const {
    for (const std::string& line : t_.info.lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // Members are destroyed in reverse order, so data_ goes before the main_ it was built on, and
  // the folder goes last. folder_ must also come first because t_ is built from it.
  testsupport::ProgramFolder folder_;
  std::unique_ptr<core::MainData> main_;
  std::unique_ptr<MainDataExchange> data_;
  TestContext t_{folder_};
};

TEST_F(XmlImportTest, APayrollFileBecomesARegisterOfTheOrganization) {
  const PayrollImportResult r = LoadPayroll(PayrollOfThree());
  EXPECT_EQ(r.rows, 3);
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(Header(r.id, col::kNumReestr), "0012");
  EXPECT_EQ(Header(r.id, col::kDdate), "23.01.2026");
  EXPECT_EQ(Header(r.id, col::kPrsnCount), "3");
  // Read as text, the sum loses its trailing zero: 8600.50 gives "8600.5".
  EXPECT_EQ(Header(r.id, col::kSumma), "8600.5");
  EXPECT_EQ(Header(r.id, col::kKvd), "1");
  EXPECT_EQ(Header(r.id, col::kCitizen), "Р");
  EXPECT_EQ(Header(r.id, col::kComment), "Заработная плата за январь");
  // There is no export date yet: the register has been made but not sent.
  EXPECT_EQ(Header(r.id, col::kDdateExp), "");
  const std::vector<registers::RowInput> rows = registers::LoadRegisterRows(main_->Dm(), r.id);
  ASSERT_EQ(rows.size(), 3u);
  // The names come from the directory, the amounts from the file.
  EXPECT_EQ(rows[0].lastName, "ИВАНОВ");
  EXPECT_EQ(rows[0].ncard, kA);
  EXPECT_EQ(rows[0].summa, 7000.0);
  EXPECT_EQ(rows[0].vzs, 910.0);
  EXPECT_EQ(rows[1].summa, 1500.5);
  EXPECT_EQ(rows[2].summa, 100.0);
}

TEST_F(XmlImportTest, TheSameBytesAreLoadedAgainOnlyWhenTheUserSaysSo) {
  const std::string bytes = PayrollOfThree();
  LoadPayroll(bytes);
  // Taken after the first load, so the comparison covers just what the declined repeat does.
  const auto before = TableBytes(folder_.Path());
  t_.messages.Answer(false);
  // The same bytes under another name still raise the question, so the content decides and not the
  // name. The answer has to be queued before the call.
  EXPECT_FALSE(ImportPayrollFile(File("again.xml", bytes), *data_, main_->Dm(), t_.ctx));
  ASSERT_EQ(t_.messages.entries().size(), 1u);
  EXPECT_EQ(t_.messages.entries()[0].text, "Этот файл уже загружен 31.01.2024 14:05:09. Загрузить ещё раз?");
  EXPECT_EQ(TableBytes(folder_.Path()), before);

  t_.messages.Answer(true);
  std::optional<PayrollImportResult> second = ImportPayrollFile(File("again.xml", bytes), *data_, main_->Dm(), t_.ctx);
  ASSERT_TRUE(second);
  // The declined attempt used up no number, so the second register gets 2.
  EXPECT_EQ(second->number, 2);
  // Other bytes are a new file, and a text answer is recorded the same way.
  const std::string answer = cp1251::FromUtf8("CUS0001TL\r\nНомер реестра;0012\r\nНазвание предприятия;x\r\n-----\r\n"
                                              "^ИВАНОВ^ИВАН^" + std::string(27, '^') + "\r\n");
  EXPECT_EQ(ImportExchangeFile(File("answer.txt", answer), *data_, main_->Dm(), t_.ctx).outcome,
            FileImportOutcome::Done);
  t_.messages.Answer(false);
  EXPECT_EQ(ImportExchangeFile(File("answer2.txt", answer), *data_, main_->Dm(), t_.ctx).outcome,
            FileImportOutcome::Declined);
}

TEST_F(XmlImportTest, RefusalsWriteNothing) {
  const std::string bad = ValidAccount("4081781000000000009");  // no employee has it
  // This is kA with its last digit raised by one, 9 wrapping to 0: still 20 digits, but no longer
  // matching the key. No employee has it either, and the message about the key is the one
  // expected.
  std::string broken = kA;
  broken[19] = broken[19] == '9' ? '0' : static_cast<char>(broken[19] + 1);
  // The account is valid and on file, so being archived is the one reason left for refusing it.
  folder_.AddEmployee({.org = "0012",
                       .lastName = "АРХИВОВ",
                       .archived = true,
                       .firstName = "А",
                       .account = ValidAccount("4081781000000000004")});
  // part is the piece of the message that tells which check refused the file. A row of 1.00
  // against a total of 1.01, for instance, must be answered with the total, СуммаИтого «1.01».
  const struct {
    const char* what;
    std::string bytes;
    bool asRegister;  // import-register, else the import of the bank's answers
    const char* part;
  } cases[] = {
      {"no such employee", PayrollXml({{"Н", "Н", "", bad, "1.00"}}, {.total = "1.00"}), true, "Нпп 1 (Н Н, счёт"},
      {"archived employee",
       PayrollXml({{"А", "А", "", ValidAccount("4081781000000000004"), "1.00"}}, {.total = "1.00"}), true,
       "ни у одного работающего сотрудника"},
      {"key fails", PayrollXml({{"И", "И", "", broken, "1.00"}}, {.total = "1.00"}), true,
       "проверку контрольного ключа"},
      {"total off", PayrollXml({{"И", "И", "", kA, "1.00"}}, {.total = "1.01"}), true, "СуммаИтого «1.01»"},
      {"income code", PayrollXml({{"И", "И", "", kA, "1.00"}}, {.total = "1.00", .incomeCode = "12"}), true,
       "Код вида дохода «12»"},
      {"a confirmation as a register", AccountsConfirmationXml(kOrg, {}), true, "список на зачисление зарплаты"},
      {"a payroll list as an answer", PayrollOfThree(), false, "Импорт реестра из XML"},
      {"not well formed", "<?xml version=\"1.0\"?>\n<СчетаПК><", false, "строка 2"},
      {"confirmation of an unknown register", CreditConfirmationXml(kOrg, 9, "2026-01-23", {}), false,
       "Реестр № 9 от 23.01.2026"},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, so a change is blamed on the case that made it.
    const auto before = TableBytes(folder_.Path());
    const std::filesystem::path file = File("refused.xml", c.bytes);
    const std::string message = Refusal([&] {
      if (c.asRegister) ImportPayrollFile(file, *data_, main_->Dm(), t_.ctx);
      else ImportExchangeFile(file, *data_, main_->Dm(), t_.ctx);
    });
    // An import that goes through leaves the message empty, and no part is found in it, so a
    // missing refusal fails here as well.
    EXPECT_NE(message.find(c.part), std::string::npos) << c.what << ": " << message;
    // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of the tables.
    EXPECT_TRUE(TableBytes(folder_.Path()) == before) << c.what;
  }
}

TEST_F(XmlImportTest, TheAccountsOpenedFillTheEmployees) {
  const std::string kD = ValidAccount("4081781000000000005");
  // The first row fills in the employee without an account, the second reports a refusal with its
  // reason, and the third names nobody in the directory, though it carries the same account as the
  // first.
  const std::string file =
      AccountsConfirmationXml(kOrg, {{"КУЗНЕЦОВ", "ИВАН", "", "", kD, "Счет открыт", "0007"},
                                     {"ПЕТРОВ", "ИВАН", "", "", "", "Не открыт", "", "Неверные паспортные данные"},
                                     {"НЕИЗВЕСТНЫЙ", "ИВАН", "", "", kD, "Счет открыт"}});
  const FileImportResult r = ImportExchangeFile(File("open.xml", file), *data_, main_->Dm(), t_.ctx);
  // КУЗНЕЦОВ and ПЕТРОВ are processed and the unknown employee is skipped. Both updates are
  // КУЗНЕЦОВ's: the account and the card type count separately.
  EXPECT_EQ(r.lines.processed, 2);
  EXPECT_EQ(r.lines.updates, 2);
  EXPECT_EQ(r.lines.skipped, 1);
  EXPECT_TRUE(InfoHas("Обновлен счет: КУЗНЕЦОВ ИВАН "));
  EXPECT_TRUE(InfoHas("Обновлен тип карты: КУЗНЕЦОВ ИВАН "));
  EXPECT_TRUE(InfoHas("Счет не открыт: ПЕТРОВ ИВАН  — Неверные паспортные данные"));
  EXPECT_TRUE(InfoHas("Сотрудник не найден: НЕИЗВЕСТНЫЙ ИВАН "));
  EXPECT_TRUE(InfoHas("Обработано записей: 2"));
  EXPECT_TRUE(InfoHas("Обновлено: 2"));
  data::DataSet& view = main_->PS_DATABASE1;
  ASSERT_TRUE(view.Locate(col::kLastName, data::Value(std::string("КУЗНЕЦОВ"))));
  EXPECT_EQ(view.FieldByName(col::kNCard).AsString(), kD);
  EXPECT_EQ(view.FieldByName(col::kCknNum).AsString(), "0007");
  ASSERT_TRUE(view.Locate(col::kLastName, data::Value(std::string("ПЕТРОВ"))));
  EXPECT_EQ(view.FieldByName(col::kNCard).AsString(), kB);  // refused: as it was
}

TEST_F(XmlImportTest, AConfirmationWithTwoRowsNotCreditedAndItsResend) {
  const PayrollImportResult reg = LoadPayroll(PayrollOfThree());
  {
    // Takes the place of sending the register: the export date is put straight into its header.
    // Edit must come before the assignment, and Post writes the record.
    TDbfDataSet& head = main_->Dm().VD_HEAD;
    head.Close();
    head.Open();
    ASSERT_TRUE(head.Locate(col::kId, data::Value(reg.id)));
    head.Edit();
    head.FieldByName(col::kDdateExp).SetAsString("24.01.2026 10:00:00");
    head.Post();
  }
  EXPECT_EQ(registers::StateOf(true, registers::CreditStatusTable(folder_.Dir()).ForRegister(reg.id)),
            registers::RegisterState::Sent);
  const auto registerFiles = [&] {
    return ReadBytes(folder_.Path() / tables::files::kHeaders) + ReadBytes(folder_.Path() / tables::files::kRows);
  };
  // Read after the export date is posted, so that this edit is not taken for a change made by the
  // confirmation.
  const std::string before = registerFiles();
  const std::string answer =
      CreditConfirmationXml(kOrg, reg.number, "2026-01-23",
                            {{"ИВАНОВ", "ИВАН", "", kA, "Зачислено"},
                             {"ПЕТРОВ", "ИВАН", "", kB, "Не зачислено", "Счет закрыт"},
                             {"СИДОРОВ", "ИВАН", "", kC, "Не зачислено", "Неверное ФИО получателя"}});
  const FileImportResult r =
      ImportExchangeFile(File("confirm.xml", Encoded(answer, "windows-1251")), *data_, main_->Dm(), t_.ctx);
  ASSERT_TRUE(r.credit);
  EXPECT_EQ(r.credit->credited, 1);
  EXPECT_EQ(r.credit->notCredited, 2);
  EXPECT_EQ(r.credit->state, registers::RegisterState::PartlyCredited);
  EXPECT_EQ(registerFiles(), before);  // the register tables are not touched
  EXPECT_TRUE(InfoHas("Состояние реестра: Зачислен частично"));
  // The bank's result and reason are joined with "; " and follow the program's own label for the
  // classified result. The two blanks after the first name come from the empty patronymic.
  EXPECT_TRUE(InfoHas("Счёт закрыт: ПЕТРОВ ИВАН  " + kB + " — Не зачислено; Счет закрыт"));

  const registers::RowsWithStatus rows = registers::LoadRowsWithStatus(main_->Dm(), reg.id);
  ASSERT_EQ(rows.rows.size(), 3u);
  EXPECT_TRUE(rows.unmatched.empty());
  EXPECT_EQ(rows.rows[0].status->result, CreditResult::Credited);
  EXPECT_EQ(rows.rows[1].status->result, CreditResult::AccountClosed);
  EXPECT_EQ(rows.rows[2].status->result, CreditResult::WrongName);
  EXPECT_EQ(rows.rows[2].status->bankText, "Не зачислено; Неверное ФИО получателя");
  EXPECT_EQ(rows.rows[2].status->readAt, "31.01.2024 14:05:09");

  const std::optional<registers::SavedRegister> resend =
      registers::CreateResendRegister(main_->Dm(), reg.id, testsupport::Day(2026, 2, 1));
  ASSERT_TRUE(resend);
  const std::vector<registers::RowInput> again = registers::LoadRegisterRows(main_->Dm(), resend->id);
  // Only the two rows not credited move on, so the new header's sum is 1500.50 + 100 = 1600.50.
  // Its date is the day passed in, while the income code and the citizen mark equal those of the
  // first register.
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].ncard, kB);
  EXPECT_EQ(again[0].summa, 1500.5);
  EXPECT_EQ(again[1].ncard, kC);
  EXPECT_EQ(Header(resend->id, col::kKvd), "1");
  EXPECT_EQ(Header(resend->id, col::kCitizen), "Р");
  EXPECT_EQ(Header(resend->id, col::kSumma), "1600.5");
  EXPECT_EQ(Header(resend->id, col::kDdate), "01.02.2026");

  // A second confirmation of the register replaces the first one's results.
  t_.messages.Answer(true);
  const std::string all = CreditConfirmationXml(kOrg, reg.number, "2026-01-23",
                                                {{"ИВАНОВ", "ИВАН", "", kA, "Зачислено"},
                                                 {"ПЕТРОВ", "ИВАН", "", kB, "Зачислено"},
                                                 {"СИДОРОВ", "ИВАН", "", kC, "Зачислено"}});
  EXPECT_EQ(ImportExchangeFile(File("confirm2.xml", all), *data_, main_->Dm(), t_.ctx).credit->state,
            registers::RegisterState::Credited);
  // Three results and not six: nothing of the first confirmation is left beside the second.
  EXPECT_EQ(registers::CreditStatusTable(folder_.Dir()).ForRegister(reg.id).size(), 3u);
  // With every row credited there is nothing to send again, and no register is made.
  EXPECT_FALSE(registers::CreateResendRegister(main_->Dm(), reg.id, testsupport::Day(2026, 2, 1)));
}

TEST_F(XmlImportTest, AConfirmationFindsItsRegisterByTheGuidOfTheFileSent) {
  const PayrollImportResult reg = LoadPayroll(PayrollOfThree());
  // This record ties the GUID to the register. It is stored in lower case without braces, while
  // the bank's answer has upper case and braces, so the match has to ignore both.
  folder_.Append(tables::files::kSentFiles, [&](TDbfDataSet& t) {
    t.FieldByName(col::kKind).SetAsString("pay");
    t.FieldByName(col::kRegId).SetAsInteger(reg.id);
    t.FieldByName(col::kCNumberOrg).SetAsString("0012");
    t.FieldByName(col::kGuid).SetAsString("6f1c2a9e-0d7b-4c55-9a31-2b8e4f0c7d11");
  });
  // Neither the name nor the number and date lead to the register; the GUID does.
  const std::string answer = CreditConfirmationXml("Другое имя", 99, "2020-01-01",
                                                   {{"ПЕТРОВ", "ИВАН", "", kB, "Не зачислено", "Счет не найден"}},
                                                   "{6F1C2A9E-0D7B-4C55-9A31-2B8E4F0C7D11}");
  const FileImportResult r = ImportExchangeFile(File("confirm.xml", answer), *data_, main_->Dm(), t_.ctx);
  ASSERT_TRUE(r.credit);
  EXPECT_EQ(r.credit->registerId, reg.id);
  // The answer confirms one row of the three, so at(0) is ПЕТРОВ's result.
  EXPECT_EQ(registers::CreditStatusTable(folder_.Dir()).ForRegister(reg.id).at(0).result, CreditResult::AccountMissing);
}

}  // namespace
}  // namespace exchange::test
