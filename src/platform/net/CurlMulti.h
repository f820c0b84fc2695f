#pragma once

#include <curl/curl.h>

#include <unordered_map>

namespace pelloria::platform {

class UrlLoader;

// What a session and its loaders share: the multi handle and which loader each transfer is for.
// Loaders hold it weakly, so one that outlives its session touches nothing.
struct CurlMulti {
  CURLM* handle = nullptr;
  std::unordered_map<CURL*, UrlLoader*> loaders;
};

}  // namespace pelloria::platform
