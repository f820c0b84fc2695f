/*
 * Looks up where a face's parts sit, by the tile's size and, for size 2 alone, its orientation.
 */
#include "engine/objects/FaceProperties.h"

#include "engine/objects/Tile.h"

namespace pelloria {
namespace {

struct Anchors {
  platform::Point eye;
  platform::Point mouth;
};

// Sizes from 3 up share the last pair. On a flat size 2 body 100 wide and 50 high, the eye lies 20
// left of the centre and 9.5 above it.
std::optional<Anchors> anchorsOf(const Tile& tile) {
  if (tile.size() < 1) return std::nullopt;
  if (tile.size() == 1) return Anchors{{-0.2f, -0.03f}, {0, 0.18f}};
  if (tile.size() == 2) {
    return tile.isVertical() ? Anchors{{-0.25f, -0.12f}, {0, 0.07f}} : Anchors{{-0.2f, -0.19f}, {0, 0.14f}};
  }
  return Anchors{{-0.21f, -0.15f}, {0, 0.04f}};
}

}  // namespace

std::optional<platform::Point> FaceProperties::getEyePositionFromTile(const Tile& tile) {
  const auto anchors = anchorsOf(tile);
  return anchors ? std::optional(anchors->eye) : std::nullopt;
}

std::optional<platform::Point> FaceProperties::getMouthPositionFromTile(const Tile& tile) {
  const auto anchors = anchorsOf(tile);
  return anchors ? std::optional(anchors->mouth) : std::nullopt;
}

}  // namespace pelloria
