// The register editor's rows model under Qt's model checker while its rows
// are replaced, appended, removed and edited, and sorted through the grids'
// one proxy by its sort keys.
#include "registers/ui/register_rows_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "framework/widgets/grid_proxy.h"
#include "tests/core/qt_app_helper.h"

namespace {

using registers::RegisterRowsModel;
using registers::RowInput;

std::vector<RowInput> ThreeRows() {
  return {{.lastName = "Петров", .ncard = "1", .summa = 10.5},
          {.lastName = "Иванов", .ncard = "2", .summa = 1234.56},
          {.lastName = "Ёлкин", .ncard = "3"}};
}

// The texts of a column, top to bottom, as the proxy shows them.
std::string Column(const QAbstractItemModel& m, int column) {
  std::string out;
  for (int r = 0; r < m.rowCount(); ++r) out += (r ? "," : "") + m.index(r, column).data().toString().toStdString();
  return out;
}

class RegisterRowsModelTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }
  RegisterRowsModel model;
};

TEST_F(RegisterRowsModelTest, KeepsItsContractWhileRowsChangeAndAmountsAreEdited) {
  // Fatal: a broken rule ends the test program with the checker's message.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  widgets::GridProxy proxy;
  proxy.SetRowsModel(&model);
  QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.sort(RegisterRowsModel::kLastName, Qt::AscendingOrder);
  QSignalSpy edited(&model, &RegisterRowsModel::AmountEdited);

  model.SetRows(ThreeRows());
  model.AppendRows({{.lastName = "Анисимов", .ncard = "4", .summa = 1}});
  EXPECT_EQ(Column(proxy, RegisterRowsModel::kLastName), "Анисимов,Ёлкин,Иванов,Петров");
  model.RemoveRow(0);
  EXPECT_EQ(Column(model, RegisterRowsModel::kLastName), "Иванов,Ёлкин,Анисимов");

  const QModelIndex sum = model.index(1, RegisterRowsModel::kSumma);
  EXPECT_TRUE(model.setData(sum, QStringLiteral("7,25"), Qt::EditRole));
  EXPECT_EQ(model.Rows()[1].summa, 7.25);
  EXPECT_FALSE(model.setData(sum, QStringLiteral("abc"), Qt::EditRole));
  EXPECT_FALSE(model.setData(model.index(1, RegisterRowsModel::kLastName), QStringLiteral("x"), Qt::EditRole));
  EXPECT_EQ(edited.count(), 1);
  EXPECT_DOUBLE_EQ(model.AmountSum(), 1234.56 + 7.25 + 1);

  // An empty amount sorts lowest.
  model.AppendRows({{.lastName = "Без суммы"}});
  proxy.sort(RegisterRowsModel::kSumma, Qt::AscendingOrder);
  EXPECT_EQ(Column(proxy, RegisterRowsModel::kLastName), "Без суммы,Анисимов,Ёлкин,Иванов");
  proxy.sort(RegisterRowsModel::kSumma, Qt::DescendingOrder);
  EXPECT_EQ(Column(proxy, RegisterRowsModel::kLastName), "Иванов,Ёлкин,Анисимов,Без суммы");
}

}  // namespace
