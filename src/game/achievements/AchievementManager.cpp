/*
 * Connects the achievement rules to the device's game service. Construction loads the rules file
 * and makes a tracker for each of its elements; the trackers' completions and steps enter a queue,
 * which is sent while the player is signed in and updated by the provider's answers. Percent
 * reports skip the queue and go straight to the provider. Until initialize finds a provider there
 * is neither queue nor reporting, and tracker events are dropped. The manager also follows the
 * sign-in state and records it in the player data as the automatic log-in choice.
 */
#include "game/achievements/AchievementManager.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/gameservice/GameServiceEvent.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "core/storage/IStorageManager.h"
#include "data/PlayerData.h"
#include "events/AchievementEvent.h"
#include "events/GameFlowEvent.h"
#include "game/achievements/AchievementQueue.h"
#include "game/achievements/AchievementTracker.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/tween/TweenEngine.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

using GSE = GameServiceEvent;

// The device's game service, when it has one.
std::shared_ptr<platform::GameServiceExtension> platformService() {
  auto extension = platform::GameServiceExtension::installed();
  return extension && extension->isSupported() ? extension : nullptr;
}

// Throws std::bad_any_cast when the event carries anything but a Progress, so trackers must attach
// one to all three event types.
const AchievementEvent::Progress& progressOf(const platform::Event& event) {
  return std::any_cast<const AchievementEvent::Progress&>(event.data());
}

}  // namespace

AchievementManager::AchievementManager(std::shared_ptr<IApplicationContext> context, platform::TweenEngine* tweens)
    : _context(std::move(context)), _tweens(tweens ? *tweens : platform::TweenEngine::shared()) {
  // The listeners must exist before readRulesFile, because loadRules attaches them to each
  // tracker. They are kept as members so that clearTrackers can remove the same objects.
  _onComplete = platform::makeListener([this](platform::Event& event) { onComplete(event); }, _token);
  _onPercent = platform::makeListener([this](platform::Event& event) { onPercent(event); }, _token);
  _onStep = platform::makeListener([this](platform::Event& event) { onStep(event); }, _token);
  readRulesFile();
}

// A pending sign-in check captures this manager and must not outlive it.
AchievementManager::~AchievementManager() { _tweens.killDelayedCallsTo(this); }

// A missing context, file manager or file ends the same way: one log line and no trackers, with
// the manager still usable for signing in.
void AchievementManager::readRulesFile() {
  const auto files = _context ? _context->getRealization<IFileManager>() : nullptr;
  const auto file = files ? files->getFile(RULES_FILE) : nullptr;
  if (!file) {
    Logger::log(LOG_RULES_UNREADABLE, RULES_FILE, "missing");
    return;
  }
  loadRules(file->content().text());
}

void AchievementManager::loadRules(std::string_view text, std::string_view file) {
  // The old trackers go before the new text is parsed, so unreadable rules leave none at all, not
  // the previous set.
  clearTrackers();
  const platform::xml::ParseResult parsed = platform::xml::parse(text);
  if (!parsed.ok()) {
    Logger::log(LOG_RULES_UNREADABLE, file, parsed.error);
    return;
  }
  for (const pugi::xml_node& element : platform::xml::elements(parsed.document->document_element())) {
    auto tracker = std::make_shared<AchievementTracker>(_context, element);
    tracker->addEventListener(AchievementEvent::ON_ACHIEVEMENT_COMPLETE, _onComplete);
    tracker->addEventListener(AchievementEvent::ON_ACHIEVEMENT_PERCENT, _onPercent);
    tracker->addEventListener(AchievementEvent::ON_ACHIEVEMENT_STEP, _onStep);
    _achievementTrackers.push_back(std::move(tracker));
  }
}

// Player data is stored before the early returns, so the automatic log-in choice can be saved even
// without a provider. The queue is made only after a provider is found, so code that holds a queue
// may use the provider unchecked. Call this once, since each call adds another set of provider
// listeners.
void AchievementManager::initialize(std::shared_ptr<PlayerData> playerData) {
  _playerData = std::move(playerData);
  if (!_context) return;
  _gameServicesProvider = _context->getRealization<IGameServicesProvider>();
  if (!_gameServicesProvider) return;
  _queue = std::make_unique<AchievementQueue>(_context->getRealization<IStorageManager>());
  using Handler = void (AchievementManager::*)(platform::Event&);
  static constexpr std::pair<const char*, Handler> HANDLERS[] = {
      {GSE::AUTH_SUCCEEDED, &AchievementManager::onAuthSucceeded},
      {GSE::AUTH_FAILED, &AchievementManager::onAuthFailed},
      {GSE::ACHIEVEMENT_DATA_LOADED, &AchievementManager::onDataLoaded},
      {GSE::ACHIEVEMENT_PROGRESS_LOADED, &AchievementManager::onDataLoaded},
      {GSE::ACHIEVEMENT_REPORT_SUCCEEDED, &AchievementManager::onReportSucceeded},
      {GSE::ACHIEVEMENT_REPORT_FAILED, &AchievementManager::onReportFailed},
  };
  for (const auto& [type, handler] : HANDLERS) {
    // The init-capture copies the handler because C++17 lambdas cannot capture a structured
    // binding directly. The listener is then stored with its type so that destroy can remove it.
    auto listener = platform::makeListener([this, handler = handler](platform::Event& event) { (this->*handler)(event); },
                                           _token);
    _gameServicesProvider->addEventListener(type, listener);
    _providerListeners.emplace_back(type, std::move(listener));
  }
}

void AchievementManager::setAutoLogIn(bool value) {
  if (_playerData) _playerData->setShouldAutoLogInToGameServices(value);
}

bool AchievementManager::isSignedIn() const {
  const auto service = platformService();
  return service && service->isSignedIn();
}

// Can be called at any moment: while signed out it leaves the entries waiting, and the next
// successful sign-in or queued achievement tries again.
void AchievementManager::sendQueue() {
  if (!_queue || !isSignedIn()) return;
  _queue->sendWaiting([this](const AchievementQueue::Entry& entry) {
    // Zero steps mark a full unlock, reported as completion 1; an entry with 3 steps is reported
    // as progress of 3.
    return entry.steps == 0 ? _gameServicesProvider->reportAchievement(entry.id, 1)
                            : _gameServicesProvider->reportAchievementProgress(entry.id, entry.steps);
  });
}

void AchievementManager::onComplete(platform::Event& event) {
  if (!_queue) return;
  // Queued before sending, so a completion reached while signed out is not lost.
  _queue->add(progressOf(event).id, 0);
  sendQueue();
}

void AchievementManager::onPercent(platform::Event& event) {
  if (!_gameServicesProvider) return;
  // The progress counts percentage points on top of the loaded record's.
  const AchievementEvent::Progress& progress = progressOf(event);
  const auto record = _gameServicesProvider->getAchievementByID(progress.id);
  // With 40 percent recorded and 25 points of progress this reports 0.65; 90 and 25 would exceed
  // the limit and report 1. Without a loaded record it reports 0.
  const double completion = record ? std::min(1.0, (record->percent() + progress.progress) / 100.0) : 0.0;
  _gameServicesProvider->reportAchievement(progress.id, completion);
}

// A count of 0 must not enter the queue, where it would mean a full unlock.
void AchievementManager::onStep(platform::Event& event) {
  const AchievementEvent::Progress& progress = progressOf(event);
  // No service here, or no steps: nothing worth keeping.
  if (!_queue || progress.progress <= 0 || !platformService()) return;
  _queue->add(progress.id, progress.progress);
  sendQueue();
}

void AchievementManager::onAuthSucceeded(platform::Event&) {
  setAutoLogIn(true);
  // The answer is known now, so a waiting check is dropped before it can write the log-in choice
  // again.
  _tweens.killDelayedCallsTo(this);
  _gameServicesProvider->loadAchievementData();
  _gameServicesProvider->loadAchievementProgress();
  sendQueue();
}

void AchievementManager::onAuthFailed(platform::Event&) { setAutoLogIn(false); }

// Listens to both the data and the progress event, and the first to arrive opens the screen.
// Clearing the flag beforehand keeps the second from opening it again.
void AchievementManager::onDataLoaded(platform::Event&) {
  if (!_shouldShowAchievementsAfterLoading) return;
  _shouldShowAchievementsAfterLoading = false;
  _gameServicesProvider->showAchievements();
}

void AchievementManager::onReportSucceeded(platform::Event& event) {
  _queue->confirm(static_cast<GameServiceEvent&>(event).text(GSE::KEY_ACHIEVEMENT_ID));
}

void AchievementManager::onReportFailed(platform::Event& event) {
  const auto& failure = static_cast<GameServiceEvent&>(event);
  const std::string id = failure.text(GSE::KEY_ACHIEVEMENT_ID);
  // A failure that names no achievement is passed on as nullopt, not as an empty id.
  _queue->fail(id.empty() ? std::nullopt : std::optional<std::string>(id));
}

void AchievementManager::showAchievements() {
  if (!_gameServicesProvider) return;
  const auto service = platformService();
  // Without a player id the provider and the device service are shut down and the provider is
  // started afresh before the sign-in state is examined.
  if (!_gameServicesProvider->getPlayerId()) {
    _gameServicesProvider->dispose();
    if (service) service->tearDown();
    _gameServicesProvider->initialize(nullptr);
  }
  if (service && !service->isSignedIn()) {
    // Set before authenticate so that the wish is already recorded when answers arrive. Success
    // then runs through onAuthSucceeded, which starts loading, to onDataLoaded, which shows the
    // screen.
    _shouldShowAchievementsAfterLoading = true;
    _gameServicesProvider->authenticate();
    return;
  }
  _gameServicesProvider->showAchievements();
}

void AchievementManager::resetAchievements() {
  if (_gameServicesProvider) _gameServicesProvider->resetAchievements();
}

void AchievementManager::signIn() {
  if (!_gameServicesProvider) return;
  // Drops an earlier wish to see the achievements, so a plain sign-in does not open their screen.
  _shouldShowAchievementsAfterLoading = false;
  _gameServicesProvider->authenticate();
}

void AchievementManager::signOut() {
  setAutoLogIn(false);
  _tweens.killDelayedCallsTo(this);
  if (const auto service = platformService()) service->signOut();
}

// Saves the current state at once, then keeps checking for a sign-in that comes through later.
// With a limit of 3, a player who stays signed out is checked four times before the result is
// final.
void AchievementManager::reactivate() {
  setAutoLogIn(isSignedIn());
  _numSignedInChecksAfterReactivate = NUM_CHECKS_AFTER_REACTIVATE;
  scheduleCheck();
}

void AchievementManager::scheduleCheck() {
  // Replaces any waiting check, so repeated reactivations leave just one. The last argument of
  // delayedCall is the target by which killDelayedCallsTo finds it.
  _tweens.killDelayedCallsTo(this);
  _tweens.delayedCall(1, [this] { checkGameServiceState(); }, _token, this);
}

void AchievementManager::checkGameServiceState() {
  if (!isSignedIn() && _numSignedInChecksAfterReactivate > 0) {
    --_numSignedInChecksAfterReactivate;
    scheduleCheck();
    return;
  }
  // Reached once the player is signed in or the retries are used up; either way the result is
  // saved before listeners hear of it, so they read the current choice.
  setAutoLogIn(isSignedIn());
  dispatchEventWith(GameFlowEvent::GAME_SERVICE_STATUS_UPDATED);
}

void AchievementManager::clearTrackers() {
  for (const auto& tracker : _achievementTrackers) {
    // Detached before destroy, so a tracker that someone else still holds can no longer report
    // here.
    tracker->removeEventListener(AchievementEvent::ON_ACHIEVEMENT_COMPLETE, _onComplete);
    tracker->removeEventListener(AchievementEvent::ON_ACHIEVEMENT_PERCENT, _onPercent);
    tracker->removeEventListener(AchievementEvent::ON_ACHIEVEMENT_STEP, _onStep);
    tracker->destroy();
  }
  _achievementTrackers.clear();
}

void AchievementManager::destroy() {
  _tweens.killDelayedCallsTo(this);
  _context.reset();
  // The listeners must come off while the provider is still held. Afterwards the null provider and
  // queue make the tracker handlers return early.
  if (_gameServicesProvider)
    for (const auto& [type, listener] : _providerListeners) _gameServicesProvider->removeEventListener(type, listener);
  _providerListeners.clear();
  _gameServicesProvider.reset();
  clearTrackers();
  _queue.reset();
  _playerData.reset();
}

}  // namespace pelloria
