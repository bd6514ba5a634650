// The small dialog that asks for the date of dismissal before the list of
// dismissed employees is written: one date field (today offered), OK and
// Cancel.
#pragma once

#include <optional>

#include "framework/data/date.h"

class QWidget;

namespace exchange {

// The date chosen, or nullopt when the dialog is cancelled.
std::optional<data::Date> AskDismissalDate(QWidget* owner, data::Date today);

}  // namespace exchange
