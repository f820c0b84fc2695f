/*
 * Serves saves and loads from the platform's store while _store is set, and from the map _memory
 * once it is null. The constructor opens the store and tries a first flush; a failure there, or
 * one reported later to the status listener, copies the values into the map and drops the store.
 * That move goes one way, as nothing reopens a store. Holds delay only the flush, not the change
 * itself.
 */
#include "core/storage/StorageManagerLocalStore.h"

#include <any>
#include <utility>

#include "core/Logger.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/ILocalStoreProvider.h"

namespace pelloria {

namespace {

// The two value kinds hold the same four alternatives, in another order.
StorageValue toStorageValue(const platform::LocalValue& value) {
  // Converts by the type held, not by the index, because the same index means different types in
  // the two variants.
  return std::visit([](const auto& held) { return StorageValue(held); }, value);
}

platform::LocalValue toLocalValue(const StorageValue& value) {
  return std::visit([](const auto& held) { return platform::LocalValue(held); }, value);
}

void logSaveOutcome(const platform::FlushResult& result) {
  switch (result.status) {
    case platform::FlushStatus::Written:
      Logger::log(StorageManagerLocalStore::LOG_SAVED);
      break;
    case platform::FlushStatus::Pending:
      Logger::log(StorageManagerLocalStore::LOG_NOT_ENOUGH_SPACE);
      break;
    case platform::FlushStatus::Failed:
      Logger::log(StorageManagerLocalStore::LOG_SAVE_ERROR);
      break;
  }
}

}  // namespace

StorageManagerLocalStore::StorageManagerLocalStore(platform::ILocalStoreProvider& provider, const std::optional<std::string>& name,
                                                   const std::optional<std::string>& path) {
  open(provider, name, path);
}

StorageManagerLocalStore::~StorageManagerLocalStore() { stopListening(); }

void StorageManagerLocalStore::open(platform::ILocalStoreProvider& provider, const std::optional<std::string>& name,
                                    const std::optional<std::string>& path) {
  // A missing name becomes a failed opening, so it is logged and handled like a store that would
  // not open.
  platform::LocalStoreOpening opening = name ? provider.open(*name, path) : platform::LocalStoreOpening::failed(NO_NAME);
  if (!opening.store) {
    Logger::log(LOG_OPEN_ERROR, opening.error);
    Logger::log(LOG_IN_MEMORY);
    return;
  }
  // Logged before the read-only check, so findings are reported for a store that is about to be
  // given up as well.
  logFindings(opening);
  _store = std::move(opening.store);
  if (opening.readOnly) {
    Logger::log(LOG_READ_ONLY);
    switchToMemory();
    return;
  }
  // Shows whether the store can be written before a save depends on it. A pending answer keeps the
  // store in use until the listener hears the outcome.
  const platform::FlushResult first = _store->flush();
  if (first.status == platform::FlushStatus::Pending) {
    listenForPendingFlush();
  } else if (first.status == platform::FlushStatus::Failed) {
    Logger::log(LOG_OPEN_ERROR, first.error);
    switchToMemory();
  }
}

void StorageManagerLocalStore::logFindings(const platform::LocalStoreOpening& opening) {
  if (!opening.corruption.empty()) Logger::log(LOG_CORRUPT_COPY, opening.corruption);
  for (const std::string& notice : opening.notices) Logger::log(LOG_STORE_NOTICE, notice);
}

void StorageManagerLocalStore::listenForPendingFlush() {
  // The listener handle is ours, so the store never calls it after we are gone.
  _statusListener = platform::makeListener([this](platform::Event& event) {
    if (const auto* result = std::any_cast<platform::FlushResult>(&event.data())) onStoreStatus(*result);
  });
  _store->addEventListener(platform::ILocalStore::STATUS, _statusListener);
}

void StorageManagerLocalStore::onStoreStatus(const platform::FlushResult& result) {
  // Another pending answer settles nothing, so the listener stays; a final one ends the listening,
  // and only a failure gives up the store.
  if (result.status == platform::FlushStatus::Pending) return;
  stopListening();
  if (result.status == platform::FlushStatus::Failed) {
    Logger::log(LOG_PENDING_FAILED, result.error);
    switchToMemory();
  }
}

void StorageManagerLocalStore::stopListening() {
  // Needs _store, so this has to run before the pointer is dropped. Calling it again does no harm,
  // since the handle is empty by then.
  if (_store && _statusListener) _store->removeEventListener(platform::ILocalStore::STATUS, _statusListener);
  _statusListener.reset();
}

void StorageManagerLocalStore::switchToMemory() {
  stopListening();
  // What this run saved stays readable; only its survival across a restart is lost.
  for (const std::string& key : _store->keys())
    if (auto value = _store->get(key)) _memory.insert_or_assign(key, toStorageValue(*value));
  // Dropped only after the copy: from here on isInMemory() is true and loads are answered from the
  // map filled above.
  _store.reset();
  Logger::log(LOG_IN_MEMORY);
}

void StorageManagerLocalStore::saveData(const std::string& key, const StorageValue& value) {
  if (isInMemory()) {
    _memory.insert_or_assign(key, value);
    return;
  }
  // Set at once even under a hold, so the store already has the value when loadData() asks it;
  // only the flush waits.
  _store->set(key, toLocalValue(value));
  if (_holds > 0) {
    ++_heldSaves;
    return;
  }
  logSaveOutcome(_store->flush());
}

void StorageManagerLocalStore::releaseSaves() {
  // A release without a hold is ignored. With two holds the first release takes the count from 2
  // to 1 and returns, and the second reaches 0 and flushes.
  if (_holds == 0 || --_holds > 0) return;
  // Zeroed before the checks below, so saves counted before a move to memory are not carried into
  // the next hold.
  const int saves = std::exchange(_heldSaves, 0);
  if (isInMemory() || saves == 0) return;
  // Each save still reports its outcome, which is the one flush's.
  const platform::FlushResult result = _store->flush();
  // Three held saves give one flush and three log lines.
  for (int save = 0; save < saves; ++save) logSaveOutcome(result);
}

std::optional<StorageValue> StorageManagerLocalStore::loadData(const std::string& key) {
  if (isInMemory()) {
    const auto found = _memory.find(key);
    if (found == _memory.end()) return std::nullopt;
    return found->second;
  }
  if (auto value = _store->get(key)) return toStorageValue(*value);
  return std::nullopt;
}

StorageValue StorageManagerLocalStore::loadOrSetDefaultData(const std::string& key, const StorageValue& defaultValue) {
  // Tests whether a value is present, not what it is, so a stored false is returned and the
  // default is not saved.
  if (auto stored = loadData(key)) return *stored;
  saveData(key, defaultValue);
  return defaultValue;
}

void StorageManagerLocalStore::clearData() {
  if (isInMemory()) {
    _memory.clear();
    return;
  }
  // Only a failure is logged here; a written or pending outcome passes silently, unlike after a
  // save.
  if (_store->clear().status == platform::FlushStatus::Failed) Logger::log(LOG_SAVE_ERROR);
}

void StorageManagerLocalStore::destroy() {
  // Unregisters while the store is still there. Afterwards the manager counts as in memory, with
  // an empty map.
  stopListening();
  _store.reset();
  _memory.clear();
}

}  // namespace pelloria
