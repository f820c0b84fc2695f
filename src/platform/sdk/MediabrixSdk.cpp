/*
 * Runs ads in named zones over a simulated network and tells the game how they went. start keeps
 * the receiver, load keeps a zone's texts and asks the network for a fill, and show builds the
 * panel from those texts. Until start has taken effect, load and show are only recorded. Outcomes
 * go through answer, which puts the receiver's call on the network's timer.
 */
#include "platform/sdk/MediabrixSdk.h"

namespace pelloria::platform {

namespace {

// In the order of Callback, because sendScriptedReports casts the index to it: "closed" at 2
// becomes AdClosed.
constexpr const char* REPORT_NAMES[] = {"ready", "unavailable", "closed", "reward", "started"};

// The texts of a zone's panel, in the order the network lays them out.
std::vector<std::string> panelLines(const MediabrixSdk::Parameters& texts) {
  std::vector<std::string> lines;
  for (const char* key : {"rescueTitle", "rescueText", "enticeText", "rewardText", "optinbuttonText"}) {
    const auto found = texts.find(key);
    if (found != texts.end() && found->second) lines.push_back(*found->second);
  }
  // Keys that are absent or hold null add no line, so a zone without texts still gets one.
  if (lines.empty()) lines.push_back("ADVERTISEMENT");
  return lines;
}

}  // namespace

MediabrixSdk& MediabrixSdk::device() {
  static MediabrixSdk sdk;
  return sdk;
}

// reset also uses this, with empty pointers, to clear the run's state before it resets the
// network.
void MediabrixSdk::attach(std::weak_ptr<IRuntime> runtime, std::weak_ptr<NativeContainer> overlay) {
  _network.attach(std::move(runtime), std::move(overlay));
  _receiver = nullptr;
  _owner = {};
  _started = false;
  _loaded.clear();
  _calls.clear();
}

void MediabrixSdk::setScript(AdScript script) { _network.setScript(std::move(script)); }

void MediabrixSdk::reset() {
  attach({}, {});
  _network.reset();
}

void MediabrixSdk::record(Call call) { _calls.push_back(std::move(call)); }

void MediabrixSdk::answer(Callback callback, const std::string& text) {
  _network.later(0, [this, callback, text] {
    // Checked when the timer fires, so an answer that comes due after shutdown is dropped. The
    // owner is held and the receiver copied because the receiver may itself call shutdown, which
    // clears both members.
    if (!_receiver || _owner.gone()) return;
    const auto held = _owner.hold();
    const Receiver receiver = _receiver;
    receiver(callback, text);
  });
}

void MediabrixSdk::start(std::optional<std::string> baseUrl, std::optional<std::string> appId, Receiver receiver,
                         std::weak_ptr<const void> owner) {
  record({"start", std::nullopt, {{"baseURL", baseUrl}, {"appId", appId}}});
  // A second start is recorded but leaves the first receiver in place until shutdown.
  if (!_network.available() || _started) return;
  _started = true;
  _receiver = std::move(receiver);
  _owner = WeakOwner(std::move(owner));
  sendScriptedReports();
}

void MediabrixSdk::sendScriptedReports() {
  for (const auto& report : _network.script().reports)
    for (int index = 0; index < 5; ++index)
      if (report.name == REPORT_NAMES[index])
        _network.later(report.atMs, [this, index, text = report.text.value_or("")] {
          answer(static_cast<Callback>(index), text);
        });
}

void MediabrixSdk::load(std::optional<std::string> zone, Parameters parameters) {
  record({"load", zone, parameters});
  if (!_network.available() || !_started) return;
  const std::string slot = zone.value_or("");
  _loaded[slot] = std::move(parameters);
  _network.fill(
      slot, [this, slot] { answer(Callback::AdReady, slot); }, [this, slot] { answer(Callback::AdUnavailable, slot); });
}

void MediabrixSdk::show(std::optional<std::string> zone) {
  record({"show", zone, {}});
  if (!_network.available() || !_started) return;
  const std::string slot = zone.value_or("");
  SimulatedAdNetwork::Show ad;
  ad.slot = slot;
  // A zone that was never loaded gets an empty entry here, and its panel shows the fallback line.
  ad.lines = panelLines(_loaded[slot]);
  ad.rewarded = !_network.script().interstitialSlots.contains(slot);
  ad.started = [this, slot] { answer(Callback::AdStarted, slot); };
  ad.rewardGranted = [this, slot] { answer(Callback::RewardConfirmed, slot); };
  ad.closed = [this, slot] { answer(Callback::AdClosed, slot); };
  ad.failed = [this, slot] { answer(Callback::AdUnavailable, slot); };
  _network.play(std::move(ad));
}

void MediabrixSdk::pause() { record({"pause", std::nullopt, {}}); }

void MediabrixSdk::resume() { record({"resume", std::nullopt, {}}); }

void MediabrixSdk::shutdown() {
  record({"shutdown", std::nullopt, {}});
  _started = false;
  _receiver = nullptr;
  _owner = {};
}

}  // namespace pelloria::platform
