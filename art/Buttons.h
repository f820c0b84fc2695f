#pragma once

#include "art/Paint.h"
#include "assetgen/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::assetgen {

class Atlas;

enum class ButtonShape { Round, Pill };

// One look for every button: a glossy body in a colour with an icon; the pressed state is
// darker and sits lower.
struct ButtonLook {
  ButtonShape shape = ButtonShape::Round;
  int width = 100;
  int height = 100;
  std::uint32_t fill = 0;
  std::uint32_t rim = 0;
  // Draws the icon in a box of the button's size; may be empty.
  std::function<void(cairo_t*, double w, double h)> icon;
};

void paintButton(cairo_t* cr, const ButtonLook& look, bool pressed);
// Adds "<name>_up" and a pressed picture "<name>_<state>" for each state ("down", "over").
void addButton(Atlas& atlas, const std::string& name, const ButtonLook& look,
               const std::vector<std::string>& pressedStates = {"down"});

// Icons shared by buttons and HUD pieces, each drawn into a w x h box.
namespace icon {
void play(cairo_t* cr, double w, double h);
void pause(cairo_t* cr, double w, double h);
void undo(cairo_t* cr, double w, double h);
void replay(cairo_t* cr, double w, double h);
void menu(cairo_t* cr, double w, double h);
void cross(cairo_t* cr, double w, double h);
void plus(cairo_t* cr, double w, double h);
void arrow(cairo_t* cr, double w, double h, bool left);
void speaker(cairo_t* cr, double w, double h, bool muted);
void gamepad(cairo_t* cr, double w, double h, bool signIn);
void trophy(cairo_t* cr, double w, double h);
void credits(cairo_t* cr, double w, double h);
void hat(cairo_t* cr, double cx, double cy, double width, bool earned);
void coin(cairo_t* cr, double cx, double cy, double r);
void gift(cairo_t* cr, double w, double h);
void screen(cairo_t* cr, double cx, double cy, double size);
void lock(cairo_t* cr, double cx, double cy, double size, paint::Rgb tint);
}  // namespace icon

}  // namespace pelloria::assetgen
