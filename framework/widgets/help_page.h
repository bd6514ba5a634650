// Which page of the user guide belongs to the window at hand: every window
// names its page once (SetHelpPage), a part of a window (a page of tabs) may
// name its own; F1 opens the page of the nearest named one.
#pragma once

#include <string>

class QWidget;

namespace widgets {

// REQUIRES: page is a file name of the guide's folder ("journal.html").
void SetHelpPage(QWidget* widget, const char* page);

// The page of widget or of the nearest of its parents, its window and the
// windows that own it (a message box its window's) that names one; empty
// when none does, or widget is null.
std::string HelpPageOf(const QWidget* widget);

}  // namespace widgets
