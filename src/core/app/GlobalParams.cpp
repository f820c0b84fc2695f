/*
 * Keeps one base URL for the whole process behind two static accessors.
 */
#include "core/app/GlobalParams.h"

#include <utility>

namespace pelloria {

namespace {

// Built on first use, so it is ready even during static initialisation.
std::string& storedBaseURL() {
  static std::string url;
  return url;
}

}  // namespace

const std::string& GlobalParams::baseURL() { return storedBaseURL(); }

void GlobalParams::setBaseURL(std::string url) { storedBaseURL() = std::move(url); }

}  // namespace pelloria
