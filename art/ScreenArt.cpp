/*
 * Registers the pictures for the menus, the level select screen, the shop and the hearts in one
 * Atlas, each under a name with a pixel size. drawScreenArt runs four helpers that share nothing
 * but that atlas. Plain pictures hand a cairo callback to game.draw, while buttons hand a
 * ButtonLook to addButton, with the icon as a callback on (cr, w, h). Lambdas serve as factories
 * for repeated looks and return callbacks that hold their settings by value.
 */
#include "art/Art.h"
#include "art/Buttons.h"
#include "art/Paint.h"
#include "art/Palette.h"
#include "assetgen/Atlas.h"

#include <string>

namespace pelloria::assetgen {

using namespace paint;
namespace pal = palette;

namespace {
const Rgb kWhite = {1, 1, 1};

void drawMenuButtons(Atlas& game) {
  // One size serves as both width and height, so these buttons are square. drawIcon is auto to
  // take plain icon functions as well as lambdas.
  auto round = [](int size, std::uint32_t fill, std::uint32_t rim, auto drawIcon) {
    return ButtonLook{ButtonShape::Round, size, size, fill, rim, drawIcon};
  };
  addButton(game, "resumeButton", round(120, pal::kGreen, pal::kGreenRim, icon::play));
  addButton(game, "menuButton", round(110, pal::kBlue, pal::kBlueRim, icon::menu));
  addButton(game, "replayButton", round(110, pal::kOrange, pal::kOrangeRim, icon::replay));
  // icon::speaker needs a fourth argument, so a lambda wraps it to fit the (cr, w, h) icon call;
  // only that flag differs between the icons of the two mute pictures.
  addButton(game, "muteButton",
            round(90, pal::kBlue, pal::kBlueRim, [](cairo_t* cr, double w, double h) { icon::speaker(cr, w, h, false); }));
  addButton(game, "muteButtonMuted",
            round(90, pal::kGrey, pal::kGreyRim, [](cairo_t* cr, double w, double h) { icon::speaker(cr, w, h, true); }));
  addButton(game, "googleGameServicesSignIn",
            round(90, pal::kGreen, pal::kGreenRim, [](cairo_t* cr, double w, double h) { icon::gamepad(cr, w, h, true); }),
            {"over"});
  addButton(game, "googleGameServicesSignOut",
            round(90, pal::kGrey, pal::kGreyRim, [](cairo_t* cr, double w, double h) { icon::gamepad(cr, w, h, false); }),
            {"over"});
  addButton(game, "trophyButton", round(90, pal::kGold, pal::kGoldRim, icon::trophy), {"over"});
  addButton(game, "creditButton", round(90, pal::kPurple, pal::kPurpleRim, icon::credits), {"over"});
  addButton(game, "hardModeOnButton", round(110, pal::kRed, pal::kRedRim, [](cairo_t* cr, double w, double h) {
              icon::hat(cr, w / 2, h / 2, w * 0.62, true);
            }));
  addButton(game, "hardModeOffButton", round(110, pal::kGrey, pal::kGreyRim, [](cairo_t* cr, double w, double h) {
              icon::hat(cr, w / 2, h / 2, w * 0.62, false);
            }));
  addButton(game, "arrowButtonL", {ButtonShape::Pill, 64, 84, pal::kOrange, pal::kOrangeRim,
                                   [](cairo_t* cr, double w, double h) { icon::arrow(cr, w, h, true); }});
  addButton(game, "arrowButtonR", {ButtonShape::Pill, 64, 84, pal::kOrange, pal::kOrangeRim,
                                   [](cairo_t* cr, double w, double h) { icon::arrow(cr, w, h, false); }});
}

void drawLevelSelect(Atlas& game) {
  // Being constexpr, S can be used in the lambdas below without a capture. The bodies start at 2
  // and measure S - 4 = 72, which leaves 2 px clear on each side.
  constexpr int S = 76;
  // The zone number ends the picture names and also indexes kZone and kZoneRim, so both tables
  // need entries for 0 to 5.
  for (int zone = 0; zone < 6; ++zone) {
    const std::string z = std::to_string(zone);
    game.draw("levelButton" + z, S, S, [zone](cairo_t* cr) {
      bubbleBody(cr, 2, 2, S - 4, S - 4, 20, rgb(pal::kZone[zone]), rgb(pal::kZoneRim[zone]), 4);
    });
    game.draw("levelButtonLocked_lock" + z, S, S,
              [zone](cairo_t* cr) { icon::lock(cr, S / 2.0, S / 2.0, S * 0.62, rgb(pal::kZone[zone])); });
  }
  game.draw("levelButtonLocked", S, S, [](cairo_t* cr) {
    bubbleBody(cr, 2, 2, S - 4, S - 4, 20, rgb(0x9C98AE), rgb(0x5F5B73), 4);
  });
  auto pip = [](bool on) {
    return [on](cairo_t* cr) {
      // With half of the 2 px stroke added, the lit pip reaches 9.5 + 1 = 10.5 from its centre at
      // 11, just inside the 22 px picture; the unlit one reaches 8.
      circle(cr, 11, 11, on ? 9.5 : 7);
      set(cr, on ? kWhite : Rgb{0.2, 0.15, 0.35}, on ? 1 : 0.45);
      // Keeps the circle as the current path; a plain cairo_fill would clear it and leave the
      // stroke nothing to draw.
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2);
      set(cr, rgb(pal::kNightRim), 0.6);
      cairo_stroke(cr);
    };
  };
  game.draw("levelsPagePip_on", 22, 22, pip(true));
  game.draw("levelsPagePip_off", 22, 22, pip(false));
  game.draw("levelsPagePipHat_on", 30, 24, [](cairo_t* cr) { icon::hat(cr, 15, 12, 28, true); });
  game.draw("levelsPagePipHat_off", 30, 24, [](cairo_t* cr) { icon::hat(cr, 15, 12, 28, false); });
}

void drawShop(Atlas& game) {
  game.draw("currencyIcon", 48, 48, [](cairo_t* cr) { icon::coin(cr, 24, 24, 22); });
  // The dark bars behind the coin count and the lives countdown.
  auto counterBar = [](int w, int h) {
    // w and h end with the outer call, so the returned callback has to copy them.
    return [w, h](cairo_t* cr) {
      // A radius of half the bar's height rounds the ends fully: 150 x 44 gives a bar of 146 x 36
      // with radius 18.
      roundedRect(cr, 2, 4, w - 4, h - 8, (h - 8) / 2.0);
      set(cr, rgb(pal::kNightRim), 0.55);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2.5);
      set(cr, kWhite, 0.7);
      cairo_stroke(cr);
    };
  };
  game.draw("coinsDisplayBack", 150, 44, counterBar(150, 44));
  game.draw("livesDisplayCountdownBack", 120, 40, counterBar(120, 40));
  addButton(game, "getCoinsButton", {ButtonShape::Round, 44, 44, pal::kGreen, pal::kGreenRim, icon::plus});
  addButton(game, "livesDisplay_plusButton", {ButtonShape::Round, 40, 40, pal::kGreen, pal::kGreenRim, icon::plus});
  addButton(game, "adAvailableButtonSmall", {ButtonShape::Round, 44, 44, pal::kRed, pal::kRedRim, icon::gift});
  addButton(game, "adAvailableButtonLarge", {ButtonShape::Round, 60, 60, pal::kRed, pal::kRedRim, icon::gift});
  auto wide = [](int w, int h, std::uint32_t fill, std::uint32_t rim, std::function<void(cairo_t*, double, double)> i) {
    return ButtonLook{ButtonShape::Pill, w, h, fill, rim, std::move(i)};
  };
  addButton(game, "buyMovesButton", wide(240, 90, pal::kOrange, pal::kOrangeRim, [](cairo_t* cr, double, double h) {
              // Three discs, each 20 px wide, at x = 34, 48 and 62, so neighbours overlap by 6 px.
              // The width argument is unused, which keeps them at the left end.
              for (int i = 0; i < 3; ++i) {
                circle(cr, 34 + i * 14, h / 2, 10);
                set(cr, rgb(0xFFE2A8));
                cairo_fill(cr);
              }
            }));
  addButton(game, "watchAdForCoinsButton", wide(240, 90, pal::kBlue, pal::kBlueRim, [](cairo_t* cr, double, double h) {
              icon::screen(cr, 44, h / 2, 46);
            }));
  addButton(game, "buyCoinsButton", wide(260, 80, pal::kGreen, pal::kGreenRim, nullptr));
  addButton(game, "buyLivesButton", wide(300, 90, pal::kRed, pal::kRedRim, [](cairo_t* cr, double, double h) {
              heart(cr, 42, h / 2, 36);
              set(cr, kWhite);
              cairo_fill(cr);
            }));
  game.draw("adAvailableIcon", 36, 36, [](cairo_t* cr) { icon::screen(cr, 18, 17, 34); });
  auto sticker = [](const char* line1, const char* line2, std::uint32_t fill, std::uint32_t rim) {
    // The copy holds the pointers, not the text, so line1 and line2 must outlive the callback, as
    // string literals do.
    return [=](cairo_t* cr) {
      star(cr, 45, 45, 43, 36, 16);
      set(cr, rgb(rim));
      cairo_fill(cr);
      // The smaller star covers the first except for a rim, 4 px deep at the points (43 against
      // 39). The gradient spans its height, from 45 - 39 = 6 to 45 + 39 = 84.
      star(cr, 45, 45, 39, 33, 16);
      fillVertical(cr, lighter(rgb(fill), 0.25), rgb(fill), 6, 84);
      cairo_new_path(cr);
      text(cr, line1, 15, 45, 37, kWhite, rgb(rim), 2);
      text(cr, line2, 15, 45, 55, kWhite, rgb(rim), 2);
    };
  };
  game.draw("mostPopularSticker", 90, 90, sticker("MOST", "POPULAR", pal::kRed, pal::kRedRim));
  game.draw("bestValueSticker", 90, 90, sticker("BEST", "VALUE", pal::kGreen, pal::kGreenRim));
}

void drawHearts(Atlas& game) {
  auto shinyHeart = [](double cx, double cy, double size, Rgb fill) {
    return [=](cairo_t* cr) {
      heart(cr, cx, cy, size);
      set(cr, darker(fill, 0.35));
      cairo_fill(cr);
      // The lighter heart is smaller and sits slightly higher, so the dark one shows as a rim that
      // is thicker below. At size 50 it measures 43 and sits 1.5 px up.
      heart(cr, cx, cy - size * 0.03, size * 0.86);
      fillVertical(cr, lighter(fill, 0.3), fill, cy - size / 2, cy + size / 2);
      // Drops any path still there, so the highlight's circle is not joined to the heart.
      cairo_new_path(cr);
      circle(cr, cx - size * 0.2, cy - size * 0.16, size * 0.09);
      set(cr, {1, 1, 1}, 0.8);
      cairo_fill(cr);
    };
  };
  game.draw("heartIcon", 56, 52, shinyHeart(28, 27, 50, rgb(pal::kRed)));
  const std::uint32_t shades[3] = {0xF0485A, 0xFF7FA8, 0xFFB3C6};
  for (int i = 0; i < 3; ++i)
    game.draw("heartEffectIcon" + std::to_string(i), 40, 38, shinyHeart(20, 19, 36, rgb(shades[i])));
}
}  // namespace

void drawScreenArt(Atlas& game) {
  drawMenuButtons(game);
  drawLevelSelect(game);
  drawShop(game);
  drawHearts(game);
}

}  // namespace pelloria::assetgen
