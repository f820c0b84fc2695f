/*
 * Manages the child list of a native overlay group and passes drawing, hit tests and modal lookup
 * on to the children. Changes to the list keep each child's parent pointer in step and then call
 * noteChange(). Drawing runs from first to last, the lookups from last to first, so the front
 * object is found first.
 */
#include "platform/display/NativeContainer.h"

#include <algorithm>

namespace pelloria::platform {

// Children held elsewhere live on, so their raw parent pointer must not keep pointing here.
NativeContainer::~NativeContainer() {
  for (auto& child : _children) child->_parent = nullptr;
}

void NativeContainer::addChild(const std::shared_ptr<NativeDisplayObject>& child) { addChildAt(child, numChildren()); }

void NativeContainer::addChildAt(const std::shared_ptr<NativeDisplayObject>& child, int index) {
  if (!child || child.get() == this) return;
  // An ancestor cannot become its own descendant: drawing would never end.
  const auto* asContainer = dynamic_cast<const NativeContainer*>(child.get());
  if (asContainer && asContainer->contains(this)) return;
  // The old parent may hold the only other reference, so this copy keeps the child alive through
  // the move.
  auto keep = child;
  keep->removeFromParent();
  // Clamped only after the removal, which may have shortened this very list: moving the first of
  // three children to index 3 ends at 2.
  index = std::clamp(index, 0, numChildren());
  _children.insert(_children.begin() + index, keep);
  keep->_parent = this;
  noteChange();
}

void NativeContainer::removeChild(const std::shared_ptr<NativeDisplayObject>& child) {
  const auto found = std::find(_children.begin(), _children.end(), child);
  if (found == _children.end()) return;
  (*found)->_parent = nullptr;
  _children.erase(found);
  noteChange();
}

void NativeContainer::removeChildren() {
  if (_children.empty()) return;
  for (auto& child : _children) child->_parent = nullptr;
  _children.clear();
  noteChange();
}

bool NativeContainer::contains(const NativeDisplayObject* child) const {
  for (const NativeDisplayObject* node = child; node; node = node->parent())
    if (node == this) return true;
  return false;
}

std::shared_ptr<NativeDisplayObject> NativeContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

// Front to back: children last added first, then the container itself.
std::shared_ptr<NativeDisplayObject> NativeContainer::hitTest(Point global) {
  if (!visible()) return nullptr;
  // The copy keeps the children alive and the iteration valid even if the list changes during the
  // calls.
  const auto snapshot = _children;
  for (auto child = snapshot.rbegin(); child != snapshot.rend(); ++child)
    if (auto hit = (*child)->hitTest(global)) return hit;
  return NativeDisplayObject::hitTest(global);
}

// Finds the frontmost modal object, asking the container itself last. A hidden container hides the
// modal objects inside it too.
std::shared_ptr<NativeDisplayObject> NativeContainer::modalNode() {
  if (!visible()) return nullptr;
  const auto snapshot = _children;
  for (auto child = snapshot.rbegin(); child != snapshot.rend(); ++child)
    if (auto modal = (*child)->modalNode()) return modal;
  return NativeDisplayObject::modalNode();
}

// Measures from the local origin to the farthest right edge: children at x 0 and 30, each 50 wide,
// give 80.
float NativeContainer::contentWidth() const {
  float right = 0;
  for (const auto& child : _children) right = std::max(right, child->x() + child->width());
  return right;
}

float NativeContainer::contentHeight() const {
  float bottom = 0;
  for (const auto& child : _children) bottom = std::max(bottom, child->y() + child->height());
  return bottom;
}

void NativeContainer::drawContent(Painter& painter) {
  const auto snapshot = _children;
  for (const auto& child : snapshot) child->draw(painter);
}

}  // namespace pelloria::platform
