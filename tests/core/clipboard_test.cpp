/*
 * Checks that text and files reach the system clipboard as Unicode, and that calls with nothing to
 * deliver leave its content alone. The clipboard is shared by all the tests, so those that expect
 * it unchanged first put a known text there.
 */
#include "core/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "core/file_error.h"
#include "core/recode.h"
#include "qt_app_helper.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_test.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

class Clipboard : public testsupport::FolderTest {
 protected:
  static void SetUpTestSuite() { test::EnsureQtApplication(); }
  static QString Text() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(Clipboard, EmptyTextKeepsWhatTheClipboardHeld) {
  core::PutTextOnClipboard(QStringLiteral("before"));
  ASSERT_EQ(Text(), QStringLiteral("before"));
  core::PutTextOnClipboard(QString());
  EXPECT_EQ(Text(), QStringLiteral("before"));
}

// The lone LF becomes CR LF and the unfinished last line gains one. The byte literal is split
// before the 5, which the hex escape would otherwise swallow.
TEST_F(Clipboard, FileTextArrivesAsUnicodeWithCrLfLines) {
  // "Иванов №5" and "Ёж" in code page 1251, the last line without a break.
  const auto p = WriteBytes(dir_ / "reg.txt",
                            "\xC8\xE2\xE0\xED\xEE\xE2 \xB9"
                            "5\n\xA8\xE6");
  core::CopyFileToClipboard(p);
  EXPECT_EQ(Text(), QStringLiteral("Иванов №5\r\nЁж\r\n"));
}

TEST_F(Clipboard, ExportOrderLeavesWindowsTextOnClipboardAndDosInFile) {
  const auto p = WriteBytes(dir_ / "reg.txt", "\xA8\xE6\r\n");
  core::CopyFileToClipboard(p);
  // Recoding rewrites the file in place, so copying must come first, while the bytes are still in
  // code page 1251.
  core::RecodeFileForDos(p, core::CodePage::Dos);
  EXPECT_EQ(Text(), QStringLiteral("Ёж\r\n"));
  EXPECT_EQ(ReadBytes(p), "\xF0\xA6\r\n");
}

TEST_F(Clipboard, UnreadableFileLeavesClipboardAlone) {
  core::PutTextOnClipboard(QStringLiteral("kept"));
  EXPECT_THROW(core::CopyFileToClipboard(dir_ / "missing.txt"), core::FileError);
  EXPECT_EQ(Text(), QStringLiteral("kept"));
}

}  // namespace
