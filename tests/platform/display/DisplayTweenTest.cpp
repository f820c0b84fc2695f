/*
 * Checks tweens that act on display objects: disposing the target ends its tween and lets go of
 * what the callbacks hold, and a property name the target's class lacks is reported. Each test
 * owns a TweenEngine and moves it by hand with advanceTime, so it decides what happens before and
 * after a change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/events/PlatformLog.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

// A tile whose looping animation captures the tile itself: only ending the tween when the tile
// is disposed lets it be freed.
TEST(DisplayTween, DisposingATileEndsItsLoopingTweensAndFreesIt) {
  const struct {
    const char* name;
    bool viaParent;  // disposed with the board it sits on
    bool inTimeline;
  } cases[] = {
      {"tween, tile disposed", false, false},
      {"tween, board disposed", true, false},
      {"timeline step, tile disposed", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenEngine engine;
    auto board = Sprite::create();
    auto tile = Quad::create(10, 10);
    board->addChild(tile);
    // A weak pointer, so that watching the tile does not keep it alive.
    const std::weak_ptr<Quad> watch = tile;
    int updates = 0;
    TweenVars pulse{.properties = {{"alpha", 0}},
                    .repeat = -1,
                    .yoyo = true,
                    .onUpdate = [tile, &updates] { ++updates; }};
    if (c.inTimeline) {
      engine.timeline({.steps = {{tile, 1.0, std::move(pulse)}}});
    } else {
      engine.to(tile, 1.0, std::move(pulse));
    }
    engine.advanceTime(0.5);
    if (c.viaParent) {
      board->dispose();
    } else {
      tile->removeFromParent(true);
    }
    tile.reset();
    // The board can still list the tile after its own dispose, so its reference has to go as well.
    board.reset();
    // A tween that was still running would count a second update here.
    engine.advanceTime(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(watch.expired());
  }
}

TEST(DisplayTween, ATweenOfAPropertyTheClassLacksIsReportedOncePerClassAndName) {
#ifdef NDEBUG
  GTEST_SKIP() << "reported in debug builds only";
#endif
  std::vector<std::string> reports;
  PlatformLog::setHook([&](const std::string& line) { reports.push_back(line); });
  TweenEngine engine;
  const auto quad = Quad::create(10, 10);
  const auto sprite = Sprite::create();
  // Overwrite::None lets the later tween of the same quad run beside this one, whose x is checked
  // at the end.
  engine.to(quad, 1.0, {.properties = {{"alhpa", 0}, {"x", 5}}, .overwrite = Overwrite::None});
  // Another object of the same class with the same name adds no line. A new class or a new name
  // does, so the five bad uses give three reports.
  engine.to(Quad::create(5, 5), 1.0, {.properties = {{"alhpa", 0}}});
  engine.fromTo(quad, 1.0, {{"alhpa", 1}, {"scale", 2}}, {.overwrite = Overwrite::None});
  engine.to(sprite, 1.0, {.properties = {{"alhpa", 0}}});
  engine.to(sprite, 1.0, {.properties = {{"colour", 0}}, .overwrite = Overwrite::None});
  const auto disposed = Quad::create(5, 5);
  disposed->dispose();
  engine.fromTo(disposed, 1.0, {{"x", 1}}, {});  // refused for the disposal, not the name
  engine.advanceTime(0.5);
  PlatformLog::setHook(nullptr);
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "a tween names \"alhpa\", which pelloria::platform::Quad does not have",
                         "a tween names \"alhpa\", which pelloria::platform::Sprite does not have",
                         "a tween names \"colour\", which pelloria::platform::Sprite does not have",
                     }));
  // x runs from 0 to 5, and at half time the default ease has covered 0.75 of the way.
  EXPECT_EQ(quad->x(), 5 * 0.75f);  // the rest of the tween runs
}

}  // namespace
}  // namespace pelloria::platform
