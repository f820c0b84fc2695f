/*
 * Fills a sound's play record from one element of the sound list. fromXML() starts from a default
 * record, while the manager makes a record named after the id and calls deserializeXML() on it, so
 * whatever the element leaves out mostly keeps its earlier value. Numbers are converted as they
 * are read, and only volume is brought into a range.
 */
#include "core/sounds/SoundClipParams.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "core/sounds/PlaybacksBehavior.h"
#include "platform/xml/Number.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace xml = platform::xml;
namespace number = platform::number;

// Type and volume sit side by side and convert into each other, so arguments given in the wrong
// order still compile.
SoundClipParams::SoundClipParams(std::optional<std::string> name, std::string path, int type, double volume,
                                 double volumeRand, int maxPlaybacks, std::string maxPlaybacksBehavior, double fadeIn,
                                 double fadeOut, double spawnIntensity, double spawnIntensityRand, std::uint32_t loops,
                                 double pan, std::string playBehavior)
    : _name(std::move(name)),
      _path(std::move(path)),
      _volume(volume),
      _volumeRand(volumeRand),
      _type(type),
      _maxPlaybacks(maxPlaybacks),
      _maxPlaybacksBehavior(std::move(maxPlaybacksBehavior)),
      _fadeIn(fadeIn),
      _fadeOut(fadeOut),
      _spawnIntensity(spawnIntensity),
      _spawnIntensityRand(spawnIntensityRand),
      _loops(loops),
      _pan(pan),
      _playBehavior(std::move(playBehavior)) {}

std::shared_ptr<SoundClipParams> SoundClipParams::fromXML(const pugi::xml_node& element) {
  auto params = std::make_shared<SoundClipParams>();
  params->deserializeXML(element);
  return params;
}

// Exactly 1 stays full volume; 250 becomes 2.5 and is then cut to 1, and a negative value becomes
// 0.
double SoundClipParams::volumeFromText(double value) { return std::clamp(value > 1 ? value * 0.01 : value, 0.0, 1.0); }

void SoundClipParams::deserializeXML(const pugi::xml_node& element) {
  const auto read = [&element](const char* name, auto& field) {
    if (const auto text = xml::attributeText(element, name)) field = number::fromText(*text);
  };
  const auto readText = [&element](const char* name, std::string& field) {
    if (const auto text = xml::attributeText(element, name)) field = *text;
  };
  readText("path", _path);
  // A record made with the list id as its name keeps it unless the element has a name of its own.
  if (const auto name = xml::attributeText(element, "name")) _name = *name;
  if (const auto type = xml::attributeText(element, "type")) _type = number::int32FromText(*type);
  const double volume = number::fromText(xml::attributeText(element, "volume").value_or("1"));
  // NaN is caught first because it compares false with both bounds, so the clamp would not limit
  // it.
  _volume = std::isnan(volume) ? 1 : volumeFromText(volume);
  read("volumeRand", _volumeRand);
  if (const auto limit = xml::attributeText(element, "maxPlaybacks")) _maxPlaybacks = number::int32FromText(*limit);
  _maxPlaybacksBehavior = xml::attributeText(element, "maxPlaybacksBehavior").value_or(PlaybacksBehavior::STEAL_OLDEST);
  read("fadeIn", _fadeIn);
  read("fadeOut", _fadeOut);
  read("spawnIntensity", _spawnIntensity);
  read("spawnIntensityRand", _spawnIntensityRand);
  if (const auto loops = xml::attributeText(element, "loops")) _loops = number::uint32FromText(*loops);
  if (const auto pan = xml::attributeNumber(element, "pan"); pan && !std::isnan(*pan)) _pan = *pan;
  readText("playBehavior", _playBehavior);
}

}  // namespace pelloria
