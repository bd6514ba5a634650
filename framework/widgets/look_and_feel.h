// The look of every window: one non-native drawing style, and the icons of
// one freedesktop icon theme chosen by the program itself, so that buttons
// show their pictures also without a desktop session that names a theme.
#pragma once

class QIcon;
class QString;

namespace widgets {

// The icon theme the program uses (installed from the distribution's packages).
inline constexpr const char* kIconTheme = "Tango";

// Sets the Fusion style (its header sort arrows pointing up for ascending
// order, as in spreadsheets), the icon theme and the Russian texts of the
// platform's own dialogs and buttons. REQUIRES: a QApplication exists.
void SetLookAndFeel();

// The theme's icon of that name (an empty icon when the theme lacks it).
QIcon ThemeIcon(const QString& name);

}  // namespace widgets
