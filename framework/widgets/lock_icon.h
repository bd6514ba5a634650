// The icon of a lock button, drawn here since the icon theme has no open
// lock: a closed padlock for the checked state (locked) and an open one,
// its shackle lifted and swung aside, for the unchecked state, told apart
// at a glance at every size a tool button uses.
#pragma once

#include <QIcon>

namespace widgets {

QIcon LockIcon();

}  // namespace widgets
