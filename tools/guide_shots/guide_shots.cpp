// guide_shots --dir DEMO --out FOLDER [--screen]: the pictures of the user
// guide, taken of the real windows of the program started on the demo
// folder DEMO (talcards-cli make-demo), one PNG file a window in FOLDER,
// named after the guide's page that shows it. --screen adds a picture of
// the whole screen for each ("screen-" + name), for checking where and how
// large the windows open. Needs a display; scripts/guide-shots.sh gives it
// a virtual one.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "app/runtime_folder.h"
#include "app/start.h"
#include "core/catalog/table_catalog.h"
#include "employees/ui/unit_editor_person.h"
#include "framework/widgets/db_grid.h"
#include "framework/widgets/lookup_box.h"
#include "registers/ui/unit_zpreestr_editor.h"
#include "tools/guide_shots/window_tour.h"

namespace {

using guide_shots::WindowTour;

constexpr int kForeignCountry = 398;
constexpr std::int32_t kRegisterWithFindings = 2;  // of the demo's organization 0012
constexpr int kEmployeeWithRegisters = 1;          // the row in the demo's employee list

void Tour(WindowTour& tour, mainwindow::Tform_main& window) {
  const mainwindow::MainWidgets& w = window.Widgets();
  const mainwindow::MainActions& a = window.Actions();
  QTabWidget* pages = w.cxPageControl1;

  tour.Shoot(&window, "main_window");
  if (tour.Screens())  // a message box, for the check only
    tour.InModal([&] { window.close(); }, [&](QWidget* box) { tour.Shoot(box, "message_box"); });
  tour.WithMenu(&window, w.btnConfigOrg, "bank_exchange");
  tour.WithMenu(&window, w.cxButton7, "settings");
  tour.InModal([&] { w.N19->trigger(); }, [&](QWidget* editor) { tour.Shoot(editor, "organizations"); });

  pages->setCurrentIndex(0);
  tour.Shoot(&window, "employees");
  w.cxGrid1Employees->SetFocusedRowIndex(kEmployeeWithRegisters);
  tour.InModal([&] { a.PersonalEdit->trigger(); },
               [&](QWidget* editor) {
                 tour.Shoot(editor, "employee_editor");
                 auto* person = static_cast<employees::Tform_editor_person*>(editor);
                 person->lcbDICT_COUNTRY->SetKeyValue(data::Value(kForeignCountry));
                 tour.Shoot(editor, "employee_editor_nonresident");
               });
  tour.InModal([&] { a.PersonalSearch->trigger(); }, [&](QWidget* search) { tour.Shoot(search, "employee_search"); });
  tour.InModal([&] { a.PersonalShowReestr->trigger(); },
               [&](QWidget* list) { tour.Shoot(list, "employee_registers"); });

  pages->setCurrentIndex(1);
  tour.Shoot(&window, "archive");

  pages->setCurrentIndex(2);
  tour.WithMenu(&window, w.btnReestrExport, "journal");
  tour.InModal([&] { a.JournEdit->trigger(); },
               [&](QWidget* dialog) {
                 auto* editor = static_cast<registers::Tform_zpreestr_editor*>(dialog);
                 tour.Shoot(editor, "register_editor");
                 editor->btnLock->click();
                 tour.Shoot(editor, "register_editor_unlocked");
                 tour.InModal([&] { editor->btnAddRecord->click(); },
                              [&](QWidget* picker) { tour.Shoot(picker, "register_picker"); });
                 tour.InModal([&] { editor->cxButton1->click(); },
                              [&](QWidget* preview) { tour.Shoot(preview, "register_print"); });
               });
  window.Data()->VD_HEAD.Locate(tables::col::kId, data::Value(kRegisterWithFindings));
  tour.InModal([&] { w.miCheckRegister->trigger(); }, [&](QWidget* check) { tour.Shoot(check, "register_check"); });
}

}  // namespace

int main(int argc, char** argv) {
  app::ProvideRuntimeFolder();
  QApplication application(argc, argv);
  QApplication::setCursorFlashTime(0);  // a text cursor that does not blink: the same pictures every time
  const QStringList args = QApplication::arguments();
  const qsizetype dirAt = args.indexOf("--dir"), outAt = args.indexOf("--out");
  if (dirAt < 0 || outAt < 0 || dirAt + 1 >= args.size() || outAt + 1 >= args.size()) {
    std::fprintf(stderr, "Usage: guide_shots --dir DEMO --out FOLDER [--screen]\n");
    return 1;
  }
  QDir().mkpath(args[outAt + 1]);
  WindowTour tour(args[outAt + 1], args.contains("--screen"));

  core::Tdm::Options options;
  options.programDir = args[dirAt + 1].toStdString();
  options.updateHost = "127.0.0.1";  // no version check worth waiting for
  options.updatePort = 9;
  options.updateTimeout = std::chrono::milliseconds(200);
  app::Started started(std::move(options), nullptr, nullptr);
  started.ShowMainWindow();
  QTimer::singleShot(0, [&] {
    Tour(tour, started.form_main());
    QApplication::exit(0);
  });
  return application.exec();
}
