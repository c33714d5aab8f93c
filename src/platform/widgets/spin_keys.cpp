/*
 * Turns plain arrow and page key presses on a field into clicks on a spin button's arrows, through
 * an event filter installed on the field.
 */
#include "platform/widgets/spin_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

#include "platform/widgets/spin_button.h"

namespace kr4 {

namespace {

class SpinKeyFilter : public QObject {
 public:
  // The field is the filter's parent and deletes it; the spin button is only borrowed and must
  // outlive the field's key presses.
  SpinKeyFilter(QWidget* field, SpinButton* spin) : QObject(field), spin_(spin) {
    field->installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Qt marks numeric pad keys with KeypadModifier, so that one passes; Shift+Up, for example,
    // stays with the field.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) {
      return false;
    }
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_PageUp:
        spin_->upButton()->click();
        return true;
      case Qt::Key_Down:
      case Qt::Key_PageDown:
        spin_->downButton()->click();
        return true;
      default:
        return false;
    }
  }

 private:
  SpinButton* spin_;
};

}  // namespace

void StepWithKeys(QWidget* field, SpinButton* spin) { new SpinKeyFilter(field, spin); }

}  // namespace kr4
