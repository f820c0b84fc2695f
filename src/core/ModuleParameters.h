#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ParameterDictionary.h"
#include "core/app/CommonContextParams.h"

namespace pelloria::platform {
class IRuntime;
class RenderContext;
}  // namespace pelloria::platform

namespace pelloria {

// Typed reads of the module parameter dictionary. A key that is absent, null or of another
// kind gives nothing, so each module's own fallback applies.
class ModuleParameters {
 public:
  template <class T>
  static std::optional<T> value(const ParameterDictionary& params, std::string_view key) {
    const auto found = params.find(key);
    if (found == params.end()) return std::nullopt;
    if (const auto* typed = std::any_cast<T>(&found->second)) return *typed;
    return std::nullopt;
  }

  // A text stored as std::string or as a literal; an empty text is present either way, and only
  // a null pointer counts as no text.
  static std::optional<std::string> text(const ParameterDictionary& params, std::string_view key) {
    if (auto text = value<std::string>(params, key)) return text;
    if (auto text = value<const char*>(params, key); text && *text != nullptr) return std::string(*text);
    return std::nullopt;
  }

  // The runtime stage that the start-up puts under "stage"; null before that.
  static std::shared_ptr<platform::IRuntime> stage(const ParameterDictionary& params) {
    return value<std::shared_ptr<platform::IRuntime>>(params, CommonContextParams::PARAM_STAGE).value_or(nullptr);
  }
  // The display tree's GPU device under "renderContext"; null before the tree exists.
  static std::shared_ptr<platform::RenderContext> renderContext(const ParameterDictionary& params) {
    return value<std::shared_ptr<platform::RenderContext>>(params, CommonContextParams::PARAM_RENDER_CONTEXT)
        .value_or(nullptr);
  }
  // The same from a context's parameters, which are null before it is initialised.
  static std::shared_ptr<platform::IRuntime> stage(const std::shared_ptr<ParameterDictionary>& params) {
    return params ? stage(*params) : nullptr;
  }
};

}  // namespace pelloria
