/*
 * Keeps children in draw order and carries events, bounds, hit tests and rendering down the
 * display tree. Additions go through addChildAt, while removeChild, removeChildAt and
 * removeChildren all end in detach, which sends its events while the child is still linked to its
 * parent. Listeners run in the middle of these steps and may change the tree, so a child being
 * moved is held by a shared_ptr copy and detach looks its index up again before erasing. The list
 * shares ownership of the children; the link back to the parent has to be cleared by hand.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace pelloria::platform {

namespace {

// Stage events must reach a whole subtree, so a container broadcasts to its descendants, while a
// leaf just gets the event itself.
void broadcastOn(DisplayObject& object, const char* type) {
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
    container->broadcastEventWith(type);
  else
    object.dispatchEventWith(type);
}

}  // namespace

// Children can outlive the container when others hold them, so their parent link is cleared to
// keep it from dangling.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& child : _children) child->setParent(nullptr);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
  return addChildAt(child, numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                                                  int index) {
  // An index equal to numChildren() is allowed and appends.
  if (!child || child.get() == this || index < 0 || index > numChildren()) return nullptr;
  // An ancestor cannot become its own descendant.
  if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get()); asContainer && asContainer->contains(this))
    return nullptr;
  if (child->parent() == this) {
    // The child already fills one of the slots, so the append position is one too far: with three
    // children, index 3 becomes 2. Re-adding a child through addChild thus brings it to the front,
    // without added or removed events.
    setChildIndex(child, std::min(index, numChildren() - 1));
    return child;
  }
  auto keep = child;  // removing it from its old parent must not free it
  keep->removeFromParent();
  _children.insert(_children.begin() + index, keep);
  // The parent link is set before any event goes out, so "added" can bubble from the child through
  // this container.
  keep->setParent(this);
  keep->notePictureChange(true);
  keep->dispatchEventWith(Event::ADDED, true);
  if (Stage* onStage = stage()) {
    onStage->addFrameReceiversIn(*keep);
    broadcastOn(*keep, Event::ADDED_TO_STAGE);
  }
  return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child,
                                                                   bool dispose) {
  const int index = getChildIndex(child.get());
  return index < 0 ? nullptr : removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This copy keeps the child alive for the return value after detach has dropped it from the
  // list.
  auto child = _children[static_cast<size_t>(index)];
  detach(index, dispose);
  return child;
}

// Callers check the index; detach itself does not. The local copy of the pointer keeps the child
// alive through the listeners, the erase and the optional dispose.
void DisplayObjectContainer::detach(int index, bool dispose) {
  auto child = _children[static_cast<size_t>(index)];
  child->dispatchEventWith(Event::REMOVED, true);
  if (stage()) broadcastOn(*child, Event::REMOVED_FROM_STAGE);
  // A listener of the events above may have moved the child already.
  const int current = getChildIndex(child.get());
  if (current >= 0) {
    // Called while the child is still in the list and linked to its parent; after the two steps
    // below it no longer has that path up the tree.
    child->notePictureLoss();
    _children.erase(_children.begin() + current);
    child->setParent(nullptr);
    root()->onPictureChange(true);
  }
  if (dispose) child->dispose();
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
  if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
  // Each removal shifts the rest down, so the same position is detached again and again while i
  // only counts. With five children and the range 1 to 3, index 1 is detached three times, leaving
  // the old first and last.
  for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i) detach(beginIndex, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  // With three children, -1 becomes 2, the last one; -4 becomes -1 and yields null.
  if (index < 0) index += numChildren();
  if (index < 0 || index >= numChildren()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

// Looks at direct children only, and the lowest index wins when names repeat.
std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& child : _children)
    if (child->name() == name) return child;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < _children.size(); ++i)
    if (_children[i].get() == child) return static_cast<int>(i);
  return -1;
}

bool DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
  const int old = getChildIndex(child.get());
  if (old < 0 || index < 0 || index >= numChildren()) return false;
  if (old == index) return true;
  auto keep = _children[static_cast<size_t>(old)];
  _children.erase(_children.begin() + old);
  // The index is the final position, counted after the erase: moving A to 2 in A B C D gives B C A
  // D. As it is below the old count, it is at most the end of the shortened list.
  _children.insert(_children.begin() + index, keep);
  keep->notePictureChange(true);
  return true;
}

bool DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a,
                                          const std::shared_ptr<DisplayObject>& b) {
  // An object that is not a child gives -1 here, which swapChildrenAt refuses.
  return swapChildrenAt(getChildIndex(a.get()), getChildIndex(b.get()));
}

bool DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return false;
  if (a == b) return true;
  std::swap(_children[static_cast<size_t>(a)], _children[static_cast<size_t>(b)]);
  _children[static_cast<size_t>(a)]->notePictureChange(true);
  _children[static_cast<size_t>(b)]->notePictureChange(true);
  return true;
}

// Climbs the parent links from the object instead of searching the subtree, so the cost is the
// object's depth. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (const DisplayObject* node = object; node; node = node->parent())
    if (node == this) return true;
  return false;
}

// Appends parents before their children. A container child adds itself in its own call, so it is
// not pushed here as well.
void DisplayObjectContainer::collect(std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (auto self = sharedFromThis()) out.push_back(self);
  for (const auto& child : _children) {
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get()))
      container->collect(out);
    else
      out.push_back(child);
  }
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, std::any data) {
  // A snapshot held alive: listeners may reshape or drop parts of the tree meanwhile.
  std::vector<std::shared_ptr<DisplayObject>> targets;
  collect(targets);
  for (const auto& target : targets)
    if (target->hasEventListener(type)) target->dispatchEventWith(type, false, data);
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) {
  if (_children.empty()) {
    // With no children the result is a box of zero size at the container's own origin, expressed
    // in the target space.
    const Point origin = getTransformationMatrix(targetSpace).transform({0, 0});
    return {origin.x, origin.y, 0, 0};
  }
  std::vector<Point> corners;
  for (const auto& child : _children) {
    const Rectangle box = child->getBounds(targetSpace);
    // Each box is already axis-aligned in the target space, so two opposite corners are enough.
    // Boxes from (0, 0) to (10, 10) and from (20, 5) to (30, 15) join into one from (0, 0) to (30,
    // 15).
    corners.insert(corners.end(), {Point{box.x, box.y}, Point{box.right(), box.bottom()}});
  }
  return Rectangle::around(corners);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(Point local, bool forTouch) {
  if (isDisposed() || (forTouch && (!visible() || !touchable()))) return nullptr;
  // Goes from the last child to the first, the reverse of render, so that the object drawn in
  // front wins. The container itself is never the result.
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
    const auto child = *it;  // a copy: hit tests never run listeners, but stay safe
    if (!forTouch && !child->visible()) continue;
    const Matrix& toParent = child->transformationMatrix();
    if (!toParent.isInvertible()) continue;  // covers no area, so nothing of it can be hit
    // The child's matrix maps its space to this one, so the inverse takes the point down into the
    // child.
    const Point childLocal = toParent.inverted().transform(local);
    if (auto target = child->hitTest(childLocal, forTouch)) return target;
  }
  return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) {
  for (size_t i = 0; i < _children.size(); ++i) painter.renderChild(*_children[i]);
}

void DisplayObjectContainer::dispose() {
  // A copy held alive, last child first: a child's dispose may detach it, or its siblings.
  const auto children = _children;
  for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->dispose();
  // The base part goes last, so this container is not yet disposed while its children are.
  DisplayObject::dispose();
}

}  // namespace pelloria::platform
