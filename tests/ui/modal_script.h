#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace kr4::testing {

// Runs the script on the modal dialog the next action opens, from inside its modal loop, and
// then rejects the dialog if it is still open. A check that fails in the script (an ASSERT
// returns from it) so ends that test instead of leaving the modal loop waiting for ever.
template <typename Dialog, typename Script>
void OnNextModalDialog(Script script) {
  QTimer::singleShot(0, [script] {
    const QPointer<QDialog> open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (auto* dialog = qobject_cast<Dialog*>(open.data())) {
      script(*dialog);
    } else {
      ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " is open";
    }
    if (open && open->isVisible()) {
      open->reject();
    }
  });
}

}  // namespace kr4::testing
