/*
 * Checks one goal placard at a time: its value text, caption, bounce, icon and back. The placards
 * are made directly, with callbacks that read a number held by the test, so a test changes that
 * number and calls updateLabel() to see the effect. They do not belong to the HUD, so the tests
 * destroy them themselves.
 */
#include "HudFixture.h"
// After the fixture, whose gmock include must come first.
#include "platform/display/Image.h"

namespace pelloria::test {
namespace {

class GoalCriterionTextFieldTest : public HudFixture {
 protected:
  // The base must be set up first, since playing a level relies on it. The level supplies the
  // services and grid that placards need.
  void SetUp() override {
    HudFixture::SetUp();
    play(plainLevel({"123123"}));
  }
  std::shared_ptr<GoalCriterionTextField> placard(std::string name, std::string caption, double target,
                                                  std::shared_ptr<platform::DisplayObject> icon = nullptr) {
    // Both callbacks read the member at each call, so a later change is seen. The goal is met from
    // 3 upwards, whatever target is passed for display.
    return GoalCriterionTextField::create(
        services(), std::move(name), std::move(caption), std::move(icon), [this] { return value; },
        [this] { return value >= 3; }, target);
  }

  double value = 0;
};

// A target of 0 means there is none, and the slash is left out.
TEST_F(GoalCriterionTextFieldTest, TheValueShowsCommasAndTheTargetShowsPlainAfterASlash) {
  const struct {
    double value, target;
    const char* text;
  } cases[] = {{0, 5, "0 / 5"}, {1234, 5000, "1,234 / 5000"}, {7, 0, "7"}, {12500, 0, "12,500"}};
  for (const auto& c : cases) {
    value = c.value;
    const auto field = placard("Score", "", c.target);
    EXPECT_EQ(field->valueLabel()->text(), c.text);
    field->destroy();
  }
}

TEST_F(GoalCriterionTextFieldTest, OnlyAChangedValueIsRewrittenAndBounces) {
  const auto field = placard("Mama Matches", "", 3);
  auto& label = *field->valueLabel();
  EXPECT_FLOAT_EQ(label.scaleX(), 1.6f) << "the first value bounces as soon as it is built";
  advance(GoalCriterionTextField::BOUNCE_TIME);
  EXPECT_NEAR(label.scaleX(), 1, 1e-3);
  field->updateLabel();
  EXPECT_NEAR(label.scaleX(), 1, 1e-3) << "same value: no bounce";
  // The first update goes from 0 to 2 and the next back to 1, so any change counts, not just
  // progress.
  for (double next : {2.0, 1.0}) {  // up and down both bounce
    value = next;
    field->updateLabel();
    EXPECT_FLOAT_EQ(label.scaleX(), 1.6f);
    advance(GoalCriterionTextField::BOUNCE_TIME);
  }
  EXPECT_FALSE(field->checkIfFulfilled());
  value = 3;
  // No updateLabel() in between: the check asks the callback and not the label's text.
  EXPECT_TRUE(field->checkIfFulfilled());
  field->destroy();
}

TEST_F(GoalCriterionTextFieldTest, TheCaptionIsTheVerbOrTheNameAndShrinksToFit) {
  const auto verb = placard("Glass", "Break", 0);
  EXPECT_EQ(verb->nameLabel()->text(), "Break");
  const auto name = placard("Lowest Tile Value", "", 3);
  EXPECT_EQ(name->nameLabel()->text(), "Lowest Tile Value");
  const auto bounds = name->nameLabel()->textBounds();
  ASSERT_TRUE(bounds);
  EXPECT_LE(bounds->width, GoalCriterionTextField::CAPTION_WIDTH) << "auto-scaled into its box";
  EXPECT_GT(bounds->width, 0);
  // Must come before the next placard is made, whose caption is expected to follow the tile size.
  board->geometry().setMaxTileSize(2);
  const auto mini = placard("Mama Matches", "", 3);
  EXPECT_EQ(mini->nameLabel()->text(), "Mini Mamas");
  for (const auto& field : {verb, name, mini}) field->destroy();
}

TEST_F(GoalCriterionTextFieldTest, TheIconSitsRightOfTheValueAndTheBackDarkensInHatMode) {
  auto icon = platform::Sprite::create();
  icon->addChild(platform::Image::create(texture("toxinIcon")));
  value = 4;
  const auto field = placard("Toxins", "Clear", 0, icon);
  // Waits until the label is back at scale 1, so the bounce cannot affect the measurements.
  advance(GoalCriterionTextField::BOUNCE_TIME);
  const auto text = field->valueLabel()->textBounds();
  ASSERT_TRUE(text);
  EXPECT_FLOAT_EQ(field->valueLabel()->x(), -icon->width() / 2) << "the value moves left by half the icon";
  // The value is centred on its x, so half the text's width leads to its right edge, and the icon
  // follows after a gap of 8 px.
  EXPECT_NEAR(icon->x(), field->valueLabel()->x() + text->width / 2 + 8, 1e-3);
  EXPECT_EQ(field->back()->texture(), texture("movesGoalsBackR_light"));
  // Set before the second placard is created, which then gets the dark back.
  dataManager->setIsHardMode(true);
  const auto dark = placard("Toxins", "Clear", 0);
  EXPECT_EQ(dark->back()->texture(), texture("movesGoalsBackR_dark"));
  field->destroy();
  dark->destroy();
}

}  // namespace
}  // namespace pelloria::test
