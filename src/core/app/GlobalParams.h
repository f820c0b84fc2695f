#pragma once

#include <string>

namespace pelloria {

// Application-wide settings. The base URL is the folder prefix of the application's own files;
// no runtime object here carries a URL to derive it from, so it stays empty unless set.
class GlobalParams {
 public:
  static const std::string& baseURL();
  static void setBaseURL(std::string url);
};

}  // namespace pelloria
