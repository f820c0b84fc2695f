#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace pelloria::platform {

// A display object with an ordered list of children; later children draw in front. Adding a
// child that has another parent moves it. Index arguments out of range are refused (null or
// false), never undefined. "added"/"removed" go to the child, "addedToStage"/
// "removedFromStage" to the whole subtree when the stage is gained or lost.
class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
  std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose = false);
  std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
  void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);  // end inclusive, -1 last

  std::shared_ptr<DisplayObject> getChildAt(int index) const;  // negative counts from the end
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  bool setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
  bool swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
  bool swapChildrenAt(int a, int b);
  int numChildren() const { return static_cast<int>(_children.size()); }
  // This object or one of its descendants.
  bool contains(const DisplayObject* object) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

  // Sends a non-bubbling event to this object and every descendant (a snapshot of the tree).
  void broadcastEventWith(const std::string& type, std::any data = {});

  Rectangle getBounds(const DisplayObject* targetSpace) override;
  std::shared_ptr<DisplayObject> hitTest(Point local, bool forTouch = false) override;
  void render(Painter& painter) override;
  void dispose() override;

 protected:
  DisplayObjectContainer() = default;

 private:
  void detach(int index, bool dispose);
  void collect(std::vector<std::shared_ptr<DisplayObject>>& out);

  std::vector<std::shared_ptr<DisplayObject>> _children;
};

}  // namespace pelloria::platform
