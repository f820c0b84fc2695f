/*
 * Lets rules read trigger data by field name although it arrives as a type-erased std::any. The
 * lookup tries the known data types in turn and then matches the name within the one that fits. An
 * empty any, an unknown type or an unknown name gives no value, which lets AchievementEffect fall
 * back to the operand's own text.
 */
#include "game/achievements/AchievementFields.h"

#include "events/AchievementEvent.h"

namespace pelloria {

namespace {

using Field = std::optional<AchievementValue>;

// Numbers leave here as double, the variant's only numeric alternative; a 32-bit int converts
// exactly.
Field number(int value) { return static_cast<double>(value); }

// Shared by bare board parameters and by those inside a level end, so a rule uses the same names
// for both.
Field paramsField(const LevelAndBoardParams& params, std::string_view name) {
  if (name == "zoneNum") return number(params.zoneNum);
  if (name == "levelNum") return number(params.levelNum);
  if (name == "isHardMode") return params.isHardMode;
  if (name == "isBonus") return params.isBonus;
  if (name == "didWinLevel") return params.didWinLevel;
  if (name == "movesRemaining") return number(params.movesRemaining);
  if (name == "wallsRemaining") return number(params.wallsRemaining);
  if (name == "glassRemaining") return number(params.glassRemaining);
  if (name == "toxinsRemaining") return number(params.toxinsRemaining);
  if (name == "immovablesRemaining") return number(params.immovablesRemaining);
  return std::nullopt;
}

Field levelEndField(const AchievementEvent::LevelEnd& end, std::string_view name) {
  // An empty quote counts as an absent field, not as empty text, so the caller's fallback applies.
  if (name == "endQuote") return end.endQuote.empty() ? Field() : end.endQuote;
  return end.params ? paramsField(*end.params, name) : Field();
}

}  // namespace

std::optional<AchievementValue> AchievementFields::find(const std::any& data, std::string_view name) {
  // The pointer form of any_cast returns null on a mismatch instead of throwing, which makes this
  // chain possible. It matches the exact stored type only, so data of a new type needs its own
  // branch here.
  if (const auto* merge = std::any_cast<AchievementEvent::Merge>(&data))
    return name == "color" ? Field(merge->color) : Field();
  if (const auto* locked = std::any_cast<AchievementEvent::LockedMerge>(&data)) {
    if (name == "levelNum") return number(locked->levelNum);
    if (name == "color") return locked->color;
    return name == "isMamaMerge" ? Field(locked->isMamaMerge) : Field();
  }
  if (const auto* mama = std::any_cast<AchievementEvent::MamaMatch>(&data)) {
    if (name == "levelNum") return number(mama->levelNum);
    if (name == "color") return mama->color;
    return name == "size" ? number(mama->size) : Field();
  }
  if (const auto* wall = std::any_cast<AchievementEvent::WallRemoved>(&data))
    return name == "levelNum" ? number(wall->levelNum) : Field();
  if (const auto* params = std::any_cast<LevelAndBoardParams>(&data)) return paramsField(*params, name);
  if (const auto* end = std::any_cast<AchievementEvent::LevelEnd>(&data)) return levelEndField(*end, name);
  return std::nullopt;
}

}  // namespace pelloria
