/*
 * Checks the Russian wording that core::TableErrorText gives for errors of the table engine and of
 * the data layer. The engine's errors are built with its own helpers, so a changed message there
 * shows up here as a text left untranslated.
 */
#include "core/table_error_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dbf_errors.h"
#include "engine/dbf_os.h"
#include "framework/data/errors.h"

namespace {

TEST(TableErrorText, TheEnginesFileMessagesBecomeRussianAndKeepTheFile) {
  const std::string file = "/папка/database_temp.dbf";
  struct Case {
    EDbfError error;
    std::string expected;
  };
  // The write case adds a hint about a full disk that the read and truncate cases do not have, and
  // the refused open is worded as a lack of access.
  for (const Case& c : std::vector<Case>{
           {DbfOsError(DbfOsOp::Write, 28, file),
            "не удалось записать в файл /папка/database_temp.dbf (возможно, на диске нет места)"},
           {DbfOsError(DbfOsOp::Read, 5, file), "не удалось прочитать файл /папка/database_temp.dbf"},
           {DbfOsError(DbfOsOp::Open, 13, file), "нет доступа к файлу /папка/database_temp.dbf"},
           {DbfOsError(DbfOsOp::Truncate, 5, file), "не удалось изменить размер файла /папка/database_temp.dbf"},
           {EDbfError(DbfMessage(dbf_msg::kAppendLock, {file})),
            "файл /папка/database_temp.dbf занят другой копией программы"},
           {EDbfError("Expression is empty"), "Expression is empty"},  // no file message: as it is
       }) {
    EXPECT_EQ(core::TableErrorText(c.error), c.expected) << c.error.what();
  }
  // A data::DatabaseError goes through the same call as an EDbfError; its English words are
  // replaced and the path is kept.
  EXPECT_EQ(core::TableErrorText(data::DatabaseError("Cannot find file " + file)),
            "не найден файл /папка/database_temp.dbf");
}

}  // namespace
