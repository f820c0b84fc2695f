#pragma once

#include <cstdint>

// The game's palette. Tile fills and strokes are the colour tables of the board (sand, green,
// yellow, pink); the rest is chosen to sit around them.
namespace pelloria::assetgen::palette {

constexpr int kCell = 68;  // a tile cell on the usual 6-column board

constexpr std::uint32_t kTileFill[4] = {0x777777, 0x059C19, 0xFDBB00, 0xB525D8};
constexpr std::uint32_t kTileStroke[4] = {0x777777, 0x007006, 0xCD7501, 0x760699};
constexpr std::uint32_t kSandRim = 0x555555;  // sand's stroke equals its fill, so its rim is darker

constexpr std::uint32_t kInk = 0x2B1A33;
constexpr std::uint32_t kBoard = 0x24456B;
constexpr std::uint32_t kBoardRim = 0x142C47;
constexpr std::uint32_t kBoardLip = 0x7FB2E0;
constexpr std::uint32_t kCellBack = 0x3A6894;

constexpr std::uint32_t kSkyTop = 0x5FD3F5;
constexpr std::uint32_t kSkyBottom = 0xB9F0C8;
constexpr std::uint32_t kCream = 0xFFF6E0;
constexpr std::uint32_t kCreamRim = 0xE2B878;
constexpr std::uint32_t kNight = 0x3A2A63;
constexpr std::uint32_t kNightRim = 0x21173D;

constexpr std::uint32_t kGreen = 0x3CC43C;
constexpr std::uint32_t kGreenRim = 0x1D7A25;
constexpr std::uint32_t kPurple = 0x9A4BE0;
constexpr std::uint32_t kPurpleRim = 0x5B2391;
constexpr std::uint32_t kOrange = 0xFF9A1F;
constexpr std::uint32_t kOrangeRim = 0xC2570A;
constexpr std::uint32_t kBlue = 0x2FA7F0;
constexpr std::uint32_t kBlueRim = 0x17639E;
constexpr std::uint32_t kRed = 0xF0485A;
constexpr std::uint32_t kRedRim = 0xA11D33;
constexpr std::uint32_t kGold = 0xFFD23F;
constexpr std::uint32_t kGoldRim = 0xC98A0B;
constexpr std::uint32_t kGrey = 0xA8A8B8;
constexpr std::uint32_t kGreyRim = 0x66667A;

// Level-select zones 0 to 5.
constexpr std::uint32_t kZone[6] = {0x3CC43C, 0x2FA7F0, 0xFF9A1F, 0xE04FA8, 0x9A4BE0, 0xF0485A};
constexpr std::uint32_t kZoneRim[6] = {0x1D7A25, 0x17639E, 0xC2570A, 0x95216A, 0x5B2391, 0xA11D33};

}  // namespace pelloria::assetgen::palette
