#pragma once

namespace pelloria {

// Keys of the module parameter dictionary that the framework itself fills. Under "stage" the
// start-up puts the runtime (std::shared_ptr<platform::IRuntime>), the native stage here; under
// "renderContext" the display tree's GPU device (std::shared_ptr<platform::RenderContext>).
class CommonContextParams {
 public:
  static constexpr const char* PARAM_BASE_URL = "baseurl";
  static constexpr const char* PARAM_SERVICE_PARAMS = "serviceparams";
  static constexpr const char* PARAM_STAGE = "stage";
  static constexpr const char* PARAM_RENDER_CONTEXT = "renderContext";
};

}  // namespace pelloria
