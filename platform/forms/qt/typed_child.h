// Finding the layer's own helper objects among a QObject's children (private to the layer).
#pragma once

#include <QObject>

namespace forms::detail {

// The first child of owner of the type. The layer's helpers have no meta-object of their own,
// so Qt's findChild would take any child of their Qt base class for one.
template <class Child>
Child* TypedChild(const QObject* owner) {
  for (QObject* child : owner->children()) {
    if (auto* found = dynamic_cast<Child*>(child)) return found;
  }
  return nullptr;
}

}  // namespace forms::detail
