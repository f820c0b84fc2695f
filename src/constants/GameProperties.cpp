/*
 * Holds the store links in one shared object that configure replaces and the two getters read;
 * before configure runs they give the defaults.
 */
#include "constants/GameProperties.h"

#include "core/data/GameSettings.h"

namespace pelloria {

namespace {

struct StoreLinks {
  std::string quorvia = GameProperties::DEFAULT_QUORVIA_STORE_LINK;
  std::string pelloria = GameProperties::DEFAULT_PELLORIA_STORE_LINK;
};

// Made on first use. The getters return references into this object, so a later configure changes
// the text behind them.
StoreLinks& storeLinks() {
  static StoreLinks links;
  return links;
}

}  // namespace

void GameProperties::configure(const GameSettings& settings) {
  storeLinks() = {settings.get(SETTING_QUORVIA_STORE_LINK, DEFAULT_QUORVIA_STORE_LINK, SettingForms::isSecureAddress),
                  settings.get(SETTING_PELLORIA_STORE_LINK, DEFAULT_PELLORIA_STORE_LINK, SettingForms::isSecureAddress)};
}

const std::string& GameProperties::QuorviaStoreLink() { return storeLinks().quorvia; }

const std::string& GameProperties::PelloriaStoreLink() { return storeLinks().pelloria; }

}  // namespace pelloria
