/*
 * Checks how a sound's record gets its values: from constructor arguments, from its defaults, or
 * from the attributes of an XML element. The XML cases parse a string into a document owned by the
 * test, hand its first element to deserializeXML or fromXML, and then read the getters. The two
 * differ in where absent attributes get their values: an existing record keeps some of its own, a
 * new one starts from the defaults.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/sounds/SoundClipParams.h"

namespace pelloria {
namespace {

// The returned node is a handle into doc, so the document must outlive it; that is why the caller
// supplies it.
pugi::xml_node element(pugi::xml_document& doc, const std::string& xml) {
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  return doc.first_child();
}

TEST(SoundClipParams, TypeComesBeforeVolumeAndDefaultsHold) {
  const SoundClipParams params("click", "a.mp3", 1, 0.5);
  EXPECT_EQ(params.type(), 1);
  EXPECT_DOUBLE_EQ(params.volume(), 0.5);
  const SoundClipParams defaults;
  EXPECT_EQ(defaults.name(), std::nullopt);
  EXPECT_EQ(defaults.maxPlaybacks(), 35);
  EXPECT_EQ(defaults.maxPlaybacksBehavior(), "StealOldest");
  EXPECT_EQ(defaults.loops(), 1u);
  EXPECT_EQ(defaults.playBehavior(), "NONE");
}

TEST(SoundClipParams, VolumeRule) {
  // Values above 1 are read as percentages: 1.5 gives 0.015, and 500 gives 5, which is clamped to
  // 1. A missing or non-numeric volume gives full volume, but an empty one gives 0.
  const std::vector<std::pair<const char*, double>> cases = {
      {R"(volume="50")", 0.5}, {R"(volume="0.7")", 0.7}, {R"(volume="70")", 0.7}, {R"(volume="1")", 1},
      {R"(volume="1.5")", 0.015}, {R"(volume="-3")", 0}, {R"(volume="500")", 1}, {"", 1},
      {R"(volume="loud")", 1}, {R"(volume="")", 0},
  };
  for (const auto& [attribute, volume] : cases) {
    pugi::xml_document doc;
    // The record starts at 0.3, which no row expects, so a read that left the old volume in place
    // would fail.
    SoundClipParams params("s", "", 0, 0.3);
    params.deserializeXML(element(doc, std::string("<sound ") + attribute + "/>"));
    EXPECT_DOUBLE_EQ(params.volume(), volume) << attribute;
  }
}

TEST(SoundClipParams, ReadingResetsVolumeAndPolicyButKeepsOtherAbsentFields) {
  SoundClipParams params("s", "old.mp3", 2, 0.3, 0.1, 4, "None", 1.5, 2, 0.2, 0.3, 3, 0.5, "shuffle");
  pugi::xml_document doc;
  params.deserializeXML(element(doc, R"(<sound path="new.mp3" type="1" pan="left" loops="0" name="Nice"/>)"));
  EXPECT_EQ(params.volume(), 1);
  EXPECT_EQ(params.maxPlaybacksBehavior(), "StealOldest");
  EXPECT_EQ(params.path(), "new.mp3");
  EXPECT_EQ(params.type(), 1);
  EXPECT_EQ(params.loops(), 0u);
  EXPECT_EQ(params.name(), "Nice");
  EXPECT_DOUBLE_EQ(params.pan(), 0.5) << "a pan that is no number keeps what it was";
  EXPECT_DOUBLE_EQ(params.fadeIn(), 1.5);
  EXPECT_DOUBLE_EQ(params.fadeOut(), 2);
  EXPECT_EQ(params.maxPlaybacks(), 4);
  EXPECT_EQ(params.playBehavior(), "shuffle");
}

TEST(SoundClipParams, FromXmlStartsFromTheDefaults) {
  pugi::xml_document doc;
  const auto params = SoundClipParams::fromXML(element(
      doc, R"(<params maxPlaybacks="2" maxPlaybacksBehavior="stealoldest" fadeIn="0.5" volumeRand="0.1" spawnIntensity="0.2" spawnIntensityRand="0.05" playBehavior="sequence" pan="-1"/>)"));
  EXPECT_EQ(params->name(), std::nullopt);
  EXPECT_EQ(params->maxPlaybacks(), 2);
  EXPECT_EQ(params->maxPlaybacksBehavior(), "stealoldest") << "kept as written; it matches no policy";
  EXPECT_DOUBLE_EQ(params->fadeIn(), 0.5);
  EXPECT_DOUBLE_EQ(params->volumeRand(), 0.1);
  EXPECT_DOUBLE_EQ(params->spawnIntensity(), 0.2);
  EXPECT_DOUBLE_EQ(params->spawnIntensityRand(), 0.05);
  EXPECT_EQ(params->playBehavior(), "sequence");
  EXPECT_DOUBLE_EQ(params->pan(), -1);
}

}  // namespace
}  // namespace pelloria
