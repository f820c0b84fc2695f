#pragma once

#include <map>
#include <string>

namespace pelloria::platform {

class DisplayObject;

// The live display objects by class, counted in debug builds only (a release build counts
// nothing and pays nothing), so a test can show that leaving a screen frees its objects.
class DisplayCensus {
 public:
#ifdef NDEBUG
  static constexpr bool ENABLED = false;
#else
  static constexpr bool ENABLED = true;
#endif

  // Live objects that are a T, subclasses included.
  template <typename T>
  static int count() {
    return countIf([](const DisplayObject& object) { return dynamic_cast<const T*>(&object) != nullptr; });
  }
  // Live objects by the name of their own class.
  static std::map<std::string, int> byClass();

 private:
  friend class DisplayObject;
  static void enter(const DisplayObject* object);
  static void leave(const DisplayObject* object);
  static int countIf(bool (*is)(const DisplayObject&));
};

}  // namespace pelloria::platform
