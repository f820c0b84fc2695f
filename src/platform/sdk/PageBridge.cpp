/*
 * Keeps the process's one page bridge in a function-local static, which is null until install sets
 * it.
 */
#include "platform/sdk/PageBridge.h"

namespace pelloria::platform {

namespace {

std::shared_ptr<PageBridge>& installed() {
  static std::shared_ptr<PageBridge> page;
  return page;
}

}  // namespace

std::shared_ptr<PageBridge> PageBridge::page() { return installed(); }

void PageBridge::install(std::shared_ptr<PageBridge> page) { installed() = std::move(page); }

}  // namespace pelloria::platform
