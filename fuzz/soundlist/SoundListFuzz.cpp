// Any text as the sound list: reading it never crashes, every record holds a volume of 0 to 1,
// and the sounds it makes (every entry but a lazy one becomes a short built-in tone) play,
// pause, resume and stop under their records' limits, loops, fades and overlaps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DebugTrace.h"
#include "core/ErrorLog.h"
#include "core/common/SeededRandomSource.h"
#include "core/sounds/ISoundLibrary.h"
#include "core/sounds/SoundClipParams.h"
#include "core/sounds/SoundManager.h"
#include "core/sounds/Utils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/tween/TweenEngine.h"
#include "platform/xml/Xml.h"

namespace {

using namespace pelloria;

struct Stage {
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  std::shared_ptr<platform::AudioDevice> device;
  std::shared_ptr<platform::DecodedSound> tone;
};

Stage& stage() {
  static Stage* made = [] {
    auto* s = new Stage;
    std::string error;
    s->device = platform::AudioDevice::open(s->runtime, true, error);
    if (!s->device) std::abort();
    std::vector<std::uint8_t> samples(2 * 2205, 0x10);  // 100 ms of 16-bit mono at 22050
    s->tone = s->device->decodePcm(samples, samples.size() / 2, platform::SampleFormat::Int16, false, 22050, error);
    if (!s->tone) std::abort();
    return s;
  }();
  return *made;
}

class Tones : public ISoundLibrary {
 public:
  std::shared_ptr<platform::DecodedSound> createSound(const std::string&) override { return stage().tone; }
};

void require(bool condition) {
  if (!condition) std::abort();
}

void run(platform::TweenEngine& tweens, double ms) {
  for (double done = 0; done < ms; done += 20) {
    stage().runtime->advance(20);
    tweens.advanceTime(0.02);
  }
}

// Every entry's id as the manager names it; the list's entries that load become library
// sounds, so each one makes a clip.
std::vector<std::string> idsOf(pugi::xml_node root) {
  std::vector<std::string> ids;
  for (pugi::xml_node element : root.children()) {
    const auto path = platform::xml::attributeText(element, "path");
    const auto id = platform::xml::attributeText(element, "id");
    if (id) ids.push_back(*id);
    else if (path && !path->empty()) ids.push_back(Utils::getAssetNameFromUrl(*path).value_or(""));
    const auto record = SoundClipParams::fromXML(element);
    require(record && record->volume() >= 0 && record->volume() <= 1);
    if (std::string_view(element.name()) == "sound" && element.attribute("preload").as_int(1) != 0) {
      element.remove_attribute("preload");
      element.append_attribute("preload") = "-1";
    }
  }
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DebugTrace::setSink([](const std::string&) {});
  ErrorLog::setCallback([](const std::string&) {});
  stage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = platform::xml::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok()) return 0;
  const std::vector<std::string> ids = idsOf(parsed.document->document_element());
  SeededRandomSource random(7);
  // Its own tween clock, so fades and repeats that a list makes endless end with the input.
  platform::TweenEngine tweens;
  {
    const auto manager = std::make_shared<SoundManager>(std::weak_ptr<IApplicationContext>(), stage().device,
                                                        &tweens, &random);
    manager->initialize(&*parsed.document, nullptr, std::make_shared<Tones>());
    int plays = 0;
    for (const auto& id : ids) {
      if (++plays > 64) break;
      manager->playSound(id);
      manager->playSound(id, 0.5, 0.3, 2, -1);
    }
    run(tweens, 150);
    manager->pauseAllSounds();
    run(tweens, 50);
    manager->resumeAllSounds();
    run(tweens, 150);
    manager->loadSoundsPack(2);
    manager->loadOtherSounds();
    manager->stopAllSounds();
    manager->destroy();
  }
  stage().runtime->advance(20);  // the runtime lets go of the timers of channels now gone
  return 0;
}
