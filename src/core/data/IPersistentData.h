#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pelloria {

// What a data object could take over from a stored record.
struct RecordReading {
  // False: nothing could be taken over and the object is unchanged, so the defaults take its place.
  bool usable = true;
  // Members of the wrong kind: each took its default, and the rest of the record was kept.
  std::vector<std::string> lostMembers;

  static RecordReading unusable() { return {false, {}}; }
};

// A game data object kept by IPersistentDataManager as one JSON record under its own key.
class IPersistentData {
 public:
  virtual ~IPersistentData() = default;
  virtual void buildDefault() = 0;
  virtual RecordReading parseData(const nlohmann::ordered_json& data) = 0;
  // The record that is stored: the object's public values.
  virtual nlohmann::ordered_json toJson() const = 0;
};

}  // namespace pelloria
