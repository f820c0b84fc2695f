#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

namespace pelloria {

// One entry of the sound list, or one multi-sound group: the file, type, volume, playback
// limit and the play rules. A group's members share one record.
class SoundClipParams {
 public:
  // Type comes before volume here, unlike the fields.
  explicit SoundClipParams(std::optional<std::string> name = std::nullopt, std::string path = "", int type = 0,
                           double volume = 1, double volumeRand = 0, int maxPlaybacks = 35,
                           std::string maxPlaybacksBehavior = "StealOldest", double fadeIn = 0, double fadeOut = 0,
                           double spawnIntensity = 0, double spawnIntensityRand = 0, std::uint32_t loops = 1,
                           double pan = 0, std::string playBehavior = "NONE");

  static std::shared_ptr<SoundClipParams> fromXML(const pugi::xml_node& element);
  // Present attributes replace their fields; an absent volume becomes 1 and an absent policy
  // "StealOldest" whatever the record held; a volume or pan that is no number keeps its default.
  void deserializeXML(const pugi::xml_node& element);

  // A volume above 1 is a percentage ("70" is 0.7, so "1.5" is 0.015); clamped to 0..1.
  static double volumeFromText(double value);

  const std::optional<std::string>& name() const { return _name; }
  const std::string& path() const { return _path; }
  void setPath(std::string path) { _path = std::move(path); }
  double volume() const { return _volume; }
  void setVolume(double volume) { _volume = volume; }
  double volumeRand() const { return _volumeRand; }
  int type() const { return _type; }
  int maxPlaybacks() const { return _maxPlaybacks; }
  const std::string& maxPlaybacksBehavior() const { return _maxPlaybacksBehavior; }
  double fadeIn() const { return _fadeIn; }
  double fadeOut() const { return _fadeOut; }
  double spawnIntensity() const { return _spawnIntensity; }
  double spawnIntensityRand() const { return _spawnIntensityRand; }
  std::uint32_t loops() const { return _loops; }
  double pan() const { return _pan; }
  const std::string& playBehavior() const { return _playBehavior; }

 private:
  std::optional<std::string> _name;
  std::string _path;
  double _volume;
  double _volumeRand;
  int _type;
  int _maxPlaybacks;
  std::string _maxPlaybacksBehavior;
  double _fadeIn;
  double _fadeOut;
  double _spawnIntensity;
  double _spawnIntensityRand;
  std::uint32_t _loops;
  double _pan;
  std::string _playBehavior;
};

}  // namespace pelloria
