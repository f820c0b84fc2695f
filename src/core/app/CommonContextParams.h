#pragma once

namespace pelloria {

// Keys of the module parameter dictionary that the framework itself fills. Under "stage" the
// start-up puts the runtime (std::shared_ptr<platform::IRuntime>), the native stage here.
class CommonContextParams {
 public:
  static constexpr const char* PARAM_BASE_URL = "baseurl";
  static constexpr const char* PARAM_SERVICE_PARAMS = "serviceparams";
  static constexpr const char* PARAM_STAGE = "stage";
};

}  // namespace pelloria
