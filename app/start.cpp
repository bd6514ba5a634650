#include "app/start.h"

#include <QCoreApplication>
#include <QScreen>

#include "core/program_fonts.h"
#include "framework/widgets/look_and_feel.h"
#include "framework/widgets/qt_messages.h"

namespace app {
namespace {

// The name of the running program, set before any window exists. It is not
// the display name, which the window system would add to every caption.
bool SetApplicationTitle() {
  QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  core::LoadProgramFonts();
  widgets::SetLookAndFeel();
  return true;
}

}  // namespace

Started::Started(core::Tdm::Options options, widgets::Messages* windowMessages,
                 widgets::Messages* dmMessages)
    : titleSet_(SetApplicationTitle()),
      ownDmMessages_(dmMessages ? nullptr : std::make_unique<widgets::QtMessages>()),
      form_main_(std::make_unique<mainwindow::Tform_main>(windowMessages)),
      dm_(std::make_unique<core::Tdm>(dmMessages ? *dmMessages : *ownDmMessages_,
                                      std::move(options))) {
  form_main_->SetDataModule(dm_.get());
}

void Started::ShowMainWindow() {
  if (QScreen* screen = form_main_->screen()) form_main_->setGeometry(screen->availableGeometry());
  form_main_->showMaximized();
}

// The windows go before the data module, whose tables they use.
Started::~Started() { form_main_.reset(); }

}  // namespace app
