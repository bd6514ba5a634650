/*
 * Checks the progress window and the scope object that owns one for the length of a block. The
 * window counts steps up to a maximum, and its bar shows the same position. A step also runs
 * waiting events, so work queued before it gets its turn.
 */
#include "framework/widgets/unit_progress.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "framework/widgets/progress_scope.h"
#include "tests/core/qt_app_helper.h"
#include "tests/framework/widgets/window_checks.h"

namespace {

using widgets::ProgressScope;
using widgets::Tform_progress;

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureQtApplication(); }
};

TEST_F(ProgressTest, ProgressWindowIsABorderlessTopmostBarOfItsOwnSize) {
  Tform_progress form;
  EXPECT_EQ(form.objectName(), QStringLiteral("form_progress"));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(104, 24));
  auto* bar = form.findChild<QProgressBar*>(QStringLiteral("cxProgressBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), form.rect());
  EXPECT_TRUE(test::CentredOnScreen(form));
}

TEST_F(ProgressTest, ProgressNeverPassesItsMaximumAndRestartsOnEveryShow) {
  Tform_progress form;
  form.SetMaximum(3);
  form.show();
  // Five steps against a maximum of 3 leave the position at 3.
  for (int i = 0; i < 5; ++i) form.Step();
  EXPECT_EQ(form.Position(), 3);
  EXPECT_EQ(form.cxProgressBar->value(), 3);
  form.hide();
  form.show();
  EXPECT_EQ(form.Position(), 0);

  form.SetMaximum(0);  // nothing to do
  form.Step();
  EXPECT_EQ(form.Position(), 0);
  form.SetMaximum(-4);
  EXPECT_EQ(form.Maximum(), 0);
  form.SetMaximum(10);
  // Two steps bring the position to 2; the maximum of 1 set next sends it back to 0, not down to
  // 1.
  form.Step();
  form.Step();
  form.SetMaximum(1);  // below the position
  EXPECT_EQ(form.Position(), 0);
}

TEST_F(ProgressTest, EachStepLetsPendingWorkRun) {
  Tform_progress form;
  form.SetMaximum(2);
  form.show();
  bool ran = false;
  // A zero timer fires only when events are processed, so the flag can be set only from within
  // Step().
  QTimer::singleShot(0, &form, [&] { ran = true; });
  form.Step();
  EXPECT_TRUE(ran);
}

TEST_F(ProgressTest, ProgressScopeShowsTheWindowForItsLifetime) {
  QPointer<Tform_progress> seen;
  {
    ProgressScope progress(2);
    seen = &progress.Form();
    EXPECT_TRUE(seen->isVisible());
    EXPECT_EQ(seen->Maximum(), 2);
    progress.Step();
    EXPECT_EQ(seen->Position(), 1);
  }
  // A QPointer becomes null when its object is destroyed, so this proves the window is gone and
  // not just hidden.
  EXPECT_TRUE(seen.isNull());
}

}  // namespace
