/*
 * Wraps the base event delivery in a try block; after a reported exception the event counts as not
 * handled.
 */
#include "framework/widgets/guarded_application.h"

#include <exception>

namespace widgets {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    (messages_ ? *messages_ : boxes_).Error(e.what());
  }
  return false;
}

}  // namespace widgets
