// Placing a top-level window in the middle of its screen's work area (the
// screen without task bars and docks).
#pragma once

class QWidget;

namespace widgets {

// Moves window so that its frame is centred on the available area of the
// screen it is on (the primary screen when it has none yet).
void CentreOnScreen(QWidget& window);

}  // namespace widgets
