#pragma once

#include <nlohmann/json_fwd.hpp>

namespace pelloria {

// A game data object kept by IPersistentDataManager as one JSON record under its own key.
class IPersistentData {
 public:
  virtual ~IPersistentData() = default;
  virtual void buildDefault() = 0;
  // Takes over a parsed record. A record of the wrong shape is refused with false and leaves
  // the object unchanged, so the defaults can take its place.
  virtual bool parseData(const nlohmann::ordered_json& data) = 0;
  // The record that is stored: the object's public values.
  virtual nlohmann::ordered_json toJson() const = 0;
};

}  // namespace pelloria
