#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace pelloria::platform {

// The runtime's call bridge to a hosting web page: call a page function by its dotted name and
// register functions the page may call back by name. The desktop runs in no page, so nothing is
// installed and page() gives null; tests install a scripted page.
class PageBridge {
 public:
  using Callback = std::function<void(const json::Value& answer)>;

  virtual ~PageBridge() = default;

  // The page function's return value is not read.
  virtual void call(const std::string& function, const std::vector<json::Value>& arguments) = 0;
  // Replaces the function registered under the name. Once the owner is gone the page's call is
  // dropped.
  virtual void addCallback(const std::string& name, Callback callback, std::weak_ptr<const void> owner = {}) = 0;

  // The hosting page, or null when there is none.
  static std::shared_ptr<PageBridge> page();
  static void install(std::shared_ptr<PageBridge> page);
};

}  // namespace pelloria::platform
