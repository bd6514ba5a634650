// The look of every window: one non-native drawing style (on Windows the
// platform's own), and the icons of one freedesktop icon theme chosen by the
// program itself, so that buttons show their pictures also without a desktop
// session that names a theme (on Windows the theme ships beside the program).
#pragma once

class QIcon;
class QString;

namespace widgets {

// The icon theme the program uses (installed from the distribution's packages).
inline constexpr const char* kIconTheme = "Tango";

// Sets the style, Fusion (on Windows the platform's own, and every kind of
// widget in the application's font), its header sort arrows pointing up for
// ascending order, as in spreadsheets, the icon theme and the Russian texts of
// the platform's own dialogs and buttons. REQUIRES: a QApplication exists, its
// font set.
void SetLookAndFeel();

// The theme's icon of that name (an empty icon when the theme lacks it).
QIcon ThemeIcon(const QString& name);

}  // namespace widgets
