/*
 * Keeps a process-wide set of the addresses of live display objects and answers counts by walking
 * it. Display objects enter the set in their constructor and leave it in their destructor, and one
 * mutex guards registration, removal and counting alike.
 */
#include "platform/display/DisplayCensus.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "platform/display/DisplayObject.h"

namespace pelloria::platform {

namespace {

struct Register {
  std::mutex mutex;
  std::unordered_set<const DisplayObject*> live;
};

// Never destroyed: objects held by statics leave it after every static is gone.
Register& theRegister() {
  static auto* const instance = new Register;
  return *instance;
}

std::string classNameOf(const DisplayObject& object) {
  const char* mangled = typeid(object).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. On failure it
  // returns null with a nonzero status, and the mangled name serves instead.
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
  return status == 0 ? readable.get() : mangled;
}

}  // namespace

void DisplayCensus::enter(const DisplayObject* object) {
  auto& reg = theRegister();
  const std::lock_guard lock(reg.mutex);
  reg.live.insert(object);
}

void DisplayCensus::leave(const DisplayObject* object) {
  auto& reg = theRegister();
  const std::lock_guard lock(reg.mutex);
  reg.live.erase(object);
}

// The predicate runs with the mutex held, so it must not create or destroy display objects:
// enter() and leave() would lock the same non-recursive mutex.
int DisplayCensus::countIf(bool (*is)(const DisplayObject&)) {
  auto& reg = theRegister();
  const std::lock_guard lock(reg.mutex);
  int count = 0;
  for (const DisplayObject* object : reg.live) count += is(*object) ? 1 : 0;
  return count;
}

std::map<std::string, int> DisplayCensus::byClass() {
  auto& reg = theRegister();
  const std::lock_guard lock(reg.mutex);
  std::map<std::string, int> counts;
  for (const DisplayObject* object : reg.live) ++counts[classNameOf(*object)];
  return counts;
}

}  // namespace pelloria::platform
