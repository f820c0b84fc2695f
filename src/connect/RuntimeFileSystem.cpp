/*
 * Keeps keyed values in the platform's local store, or in a map in memory when that store cannot
 * be opened or flushed. A null _store means memory mode, and the operations test it to choose
 * between the two. Values go through toLocal on the way in and fromLocal on the way out, and
 * loadStorage turns stored texts back into messages.
 */
#include "connect/RuntimeFileSystem.h"

#include <exception>
#include <utility>

#include "connect/EventMessage.h"
#include "core/DebugTrace.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/ILocalStoreProvider.h"

namespace pelloria {
namespace {

using platform::json::Value;

// The store's own entries besides messages: the environment's ids and the debug log.
bool isKnownText(std::string_view key) { return key == "UserId" || key == "DeviceId" || key == "log"; }

// Integers are tested before numbers in general, which would also match them and turn 7 into 7.0.
// Objects, arrays and null are kept as JSON text.
platform::LocalValue toLocal(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number()) return value.get<double>();
  return platform::json::stringify(value);
}

// Text comes back as a string value, not parsed: a saved object is read as its JSON text.
Value fromLocal(const platform::LocalValue& value) {
  return std::visit([](const auto& stored) { return Value(stored); }, value);
}

}  // namespace

RuntimeFileSystem::RuntimeFileSystem(std::shared_ptr<platform::ILocalStoreProvider> provider, const std::string& name)
    : _provider(std::move(provider)) {
  initialize(name);
}

void RuntimeFileSystem::initialize(const std::string& name) {
  try {
    auto opening = _provider->open(name, std::nullopt);
    if (!opening.store) return toMemoryMode(opening.error);
    _store = std::move(opening.store);
    // This first flush shows whether the store can be written. A failure switches to memory at
    // once; a pending one is answered later through the STATUS event, so only that case needs the
    // listener.
    const auto flushed = _store->flush();
    if (flushed.status == platform::FlushStatus::Failed) return toMemoryMode(flushed.error);
    if (flushed.status != platform::FlushStatus::Pending) return;
    _statusListener = platform::makeListener([this](platform::Event& event) {
      // Event data of another type gives null here and is ignored.
      const auto* result = std::any_cast<platform::FlushResult>(&event.data());
      if (result && result->status == platform::FlushStatus::Failed) toMemoryMode(result->error);
    });
    _store->addEventListener(platform::ILocalStore::STATUS, _statusListener);
  } catch (const std::exception& error) {
    toMemoryMode(error.what());
  }
}

void RuntimeFileSystem::toMemoryMode(const std::string& reason) {
  // The listener captures this and belongs to the store's events, so it is taken off before the
  // store is released.
  if (_store && _statusListener) _store->removeEventListener(platform::ILocalStore::STATUS, _statusListener);
  _store.reset();
  // Memory mode starts empty; nothing is copied over from the store.
  _memory.clear();
  DebugTrace::write(MEMORY_MODE + reason);
}

std::vector<std::shared_ptr<EventMessage>> RuntimeFileSystem::loadStorage() {
  std::vector<std::shared_ptr<EventMessage>> messages;
  if (!_store) return messages;
  for (const auto& key : _store->keys()) {
    if (isKnownText(key)) continue;
    const auto stored = _store->get(key);
    const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    const auto parsed = text ? platform::json::parse(*text) : platform::json::ParseResult{};
    auto message = parsed.ok() ? EventMessage::fromJson(*parsed.value) : std::nullopt;
    // PersistentQueue clears entries by event id, so a message under a different key could not be
    // removed and would come back at each start.
    if (message && message->eventId == key) {
      messages.push_back(std::make_shared<EventMessage>(std::move(*message)));
    } else {
      DebugTrace::write("RuntimeFileSystem => skipped a stored entry that is not a message: " + key);
    }
  }
  return messages;
}

void RuntimeFileSystem::saveData(const std::string& key, const Value& value) {
  if (!_store) {
    _memory[key] = fromLocal(toLocal(value));  // the same forms as in the store
    return;
  }
  _store->set(key, toLocal(value));
  // While flushes are held, a save only marks that one is due: 3 held saves end in a single flush
  // from releaseFlushes.
  if (_isHeld)
    _isUnflushed = true;
  else
    _store->flush();  // a deferred or failed flush keeps the value for the next one
}

void RuntimeFileSystem::releaseFlushes() {
  _isHeld = false;
  if (std::exchange(_isUnflushed, false)) flush();
}

void RuntimeFileSystem::addData(const std::string& key, const Value& value) {
  const auto current = loadData(key);
  saveData(key, (current ? platform::json::stringify(*current) : std::string()) + platform::json::stringify(value));
}

std::optional<Value> RuntimeFileSystem::loadData(const std::string& key) const {
  if (!_store) {
    const auto found = _memory.find(key);
    return found == _memory.end() ? std::nullopt : std::optional<Value>(found->second);
  }
  const auto stored = _store->get(key);
  return stored ? std::optional<Value>(fromLocal(*stored)) : std::nullopt;
}

void RuntimeFileSystem::clearData(const std::optional<std::string>& key) {
  // No key clears everything, the stored ids and the log included.
  if (!key) return clear();
  // Unlike saveData, this does not flush; a caller that needs the removal written at once calls
  // flush after it.
  if (_store)
    _store->remove(*key);
  else
    _memory.erase(*key);
}

Value RuntimeFileSystem::loadOrSetDefaultData(const std::string& key, const Value& value) {
  if (auto stored = loadData(key)) return *stored;
  saveData(key, value);
  return value;
}

void RuntimeFileSystem::clear() {
  if (_store)
    _store->clear();
  else
    _memory.clear();
}

void RuntimeFileSystem::flush() {
  if (_store) _store->flush();
}

}  // namespace pelloria
