#include "app/start.h"

#include <QCoreApplication>
#include <QScreen>

#include "framework/widgets/look_and_feel.h"
#include "framework/widgets/qt_messages.h"

namespace app {
namespace {

// The name of the running program, set before any window exists. It is not
// the display name, which the window system would add to every caption.
bool SetApplicationTitle() {
  QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  widgets::SetLookAndFeel();
  return true;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const QStringList& args, std::string& error) {
  CommandLine line;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--dir") && i + 1 < args.size() && !args[i + 1].isEmpty()) {
      line.programDir = args[++i].toStdString();
    } else if (args[i] == QLatin1String("--dir")) {
      error = "После --dir нужна папка программы.";
      return std::nullopt;
    } else {
      error = "Неизвестный параметр: " + args[i].toStdString() + ". Допустимо: --dir ПАПКА";
      return std::nullopt;
    }
  }
  return line;
}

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
