/*
 * Groups native overlay objects so that they are placed, drawn and hit-tested as one. It overrides
 * the content size, drawing and lookup hooks of its base class, and so can itself be nested as a
 * child.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/display/NativeDisplayObject.h"

namespace pelloria::platform {

// A group of native overlay objects; later children draw in front.
class NativeContainer : public NativeDisplayObject {
 public:
  static std::shared_ptr<NativeContainer> create() { return std::shared_ptr<NativeContainer>(new NativeContainer()); }
  ~NativeContainer() override;

  void addChild(const std::shared_ptr<NativeDisplayObject>& child);
  void addChildAt(const std::shared_ptr<NativeDisplayObject>& child, int index);  // clamped; no ancestor
  // Does nothing for an object that is not a direct child.
  void removeChild(const std::shared_ptr<NativeDisplayObject>& child);
  void removeChildren();
  bool contains(const NativeDisplayObject* child) const;
  int numChildren() const { return static_cast<int>(_children.size()); }
  std::shared_ptr<NativeDisplayObject> getChildAt(int index) const;  // null out of range

  std::shared_ptr<NativeDisplayObject> hitTest(Point global) override;
  std::shared_ptr<NativeDisplayObject> modalNode() override;

  float contentWidth() const override;
  float contentHeight() const override;

 protected:
  // Protected so that outside code goes through create(), since the base class relies on
  // shared_from_this().
  NativeContainer() = default;
  void drawContent(Painter& painter) override;

 private:
  // Shares ownership of the children, ordered from back to front.
  std::vector<std::shared_ptr<NativeDisplayObject>> _children;
};

}  // namespace pelloria::platform
