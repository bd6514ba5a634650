/*
 * Builds the main window and its data module over a test's folder and reads back what a grid shows
 * and what the employee table holds. The constructor only makes sure a Qt application exists, so a
 * test can fill the folder and script answers first. Start() then creates both objects, joins them
 * and shows the window.
 */
#include "main_window_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTest>

#include "core/catalog/table_catalog.h"
#include "framework/widgets/db_grid.h"
#include "tests/core/http_server_helper.h"
#include "tests/core/qt_app_helper.h"

namespace test {

MainWindowFixture::MainWindowFixture() { EnsureQtApplication(); }

MainWindowFixture::~MainWindowFixture() {
  window.reset();  // before the data module, whose tables the window uses
  dm.reset();
}

void MainWindowFixture::Start() {
  core::Tdm::Options options;
  options.programDir = folder.Dir();
  options.updateHost = "127.0.0.1";
  options.updatePort = UnusedLoopbackPort();
  window = std::make_unique<mainwindow::Tform_main>(&messages, &fileDialogs);
  dm = std::make_unique<core::Tdm>(dmMessages, options);
  // Has to come before show(), whose sequence already works with the data module's tables.
  window->SetDataModule(dm.get());
  window->resize(1200, 800);
  window->show();
  // ADD_FAILURE records the failure but lets Start() return normally, so the test goes on.
  if (!QTest::qWaitForWindowExposed(window.get())) ADD_FAILURE() << "the main window was not shown";
}

std::vector<std::string> MainWindowFixture::GridTexts(widgets::DbGrid& grid, int column) {
  std::vector<std::string> texts;
  QAbstractItemModel* model = grid.Proxy();
  for (int row = 0; row < model->rowCount(); ++row)
    texts.push_back(model->index(row, column).data().toString().toStdString());
  return texts;
}

// A dataset of its own, with no filter, sees the employees of all organizations and does not move
// the window's cursors.
std::vector<std::string> MainWindowFixture::Marks() {
  TDbfDataSet all;
  core::ApplyTableSettings(all);
  all.SetDatabaseName(folder.Dir());
  all.SetTableName(tables::files::kEmployees);
  all.Open();
  std::vector<std::string> marks;
  for (all.First(); !all.Eof(); all.Next())
    marks.push_back(all.FieldByName(tables::col::kLastName).AsString() + "=" +
                    all.FieldByName(tables::col::kSelected).AsString());
  return marks;
}

}  // namespace test
