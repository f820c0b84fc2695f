/*
 * Exercises the interface kit from layout text to pixels. build() parses an XML layout and has the
 * builder add its controls under the root sprite, taking pictures from an atlas registered in the
 * texture manager; touch() sends made-up touches straight to a control. The tests then check
 * positions, presses, colliders, copying and text through the public state of the controls, and
 * the last one renders a frame in software and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>

#include "core/config/ConfiguredContext.h"
// After the fixture, whose includes come first.
#include "core/TraceCapture.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/CircleCollider.h"
#include "core/ui/GuiBuilder.h"
#include "core/ui/UIButton.h"
#include "core/ui/UICustomButton.h"
#include "core/ui/UIImage.h"
#include "core/ui/UIText.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/IRuntime.h"
#include "platform/xml/Xml.h"

namespace pelloria {
namespace {

// The game's own context with a small atlas of three regions in its texture manager, and a
// stage of 480 x 762 drawn by SDL's software renderer.
class GuiKitTest : public ::testing::Test {
 protected:
  // The context has to be started first, since textures() looks the manager up through it. Once
  // the atlas is registered, layouts can name its regions; the stage colour is checked again in
  // the rendered frame.
  void SetUp() override {
    context = configured.start();
    auto texture = platform::TexturePage::fromColor(render, 128, 128);
    atlas = platform::TextureAtlas::fromXml(texture, R"(<TextureAtlas imagePath="gui.png">
        <SubTexture name="line" x="0" y="0" width="1" height="40"/>
        <SubTexture name="box" x="10" y="0" width="100" height="40"/>
        <SubTexture name="boxDown" x="10" y="50" width="100" height="40"/>
      </TextureAtlas>)");
    ASSERT_TRUE(atlas);
    textures()->addTextureAtlas("gui", atlas, 0);
    stage->setColor(0x203040);
  }
  // Runs before the fixture's members are destroyed, so the context and the render context still
  // exist while the atlas is taken out.
  void TearDown() override { textures()->removeTextureAtlas("gui", true); }

  std::shared_ptr<ITextureManager> textures() const { return context->getRealization<ITextureManager>(); }
  // The parse result stays in a member because the element handed to the builder belongs to it; a
  // second call replaces it. Without a map from the caller, null is passed on and the map returned
  // is the builder's own.
  std::shared_ptr<IGuiBuilder::Controls> build(const std::string& layout, double scale = 1,
                                               std::shared_ptr<IGuiBuilder::Controls> controls = nullptr) {
    document = platform::xml::parse(layout);
    EXPECT_TRUE(document.ok()) << document.error;
    return GuiBuilder(context).buildUI(document.document->document_element(), root, std::move(controls), scale);
  }
  // Dispatches directly on the target, so no hit test on the stage picks the receiver: a touch may
  // lie outside the control, as the drag tests need. Coordinates are the stage's.
  void touch(const std::shared_ptr<platform::DisplayObject>& target, platform::TouchPhase phase, float x, float y) {
    platform::TouchEvent event({platform::Touch(1, phase, {x, y}, target)});
    target->dispatchEvent(event);
  }
  std::shared_ptr<platform::Sprite> box(float width, float height) {
    auto state = platform::Sprite::create();
    state->addChild(platform::Quad::create(width, height));
    return state;
  }

  testing::ConfiguredContext configured;
  std::shared_ptr<ApplicationContext> context;
  // A plain pointer to the backend that the render context owns. It must stay declared before that
  // member, whose initializer sets it; declared later, its own nullptr would overwrite the value.
  platform::SdlRenderBackend* software = nullptr;
  std::shared_ptr<platform::RenderContext> render = [this] {
    auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
    software = backend.get();
    return std::make_shared<platform::RenderContext>(std::move(backend));
  }();
  std::shared_ptr<platform::TextureAtlas> atlas;
  // Needs the render context above, and the root sprite below needs the stage, so the order of
  // these members matters.
  std::shared_ptr<platform::Stage> stage = platform::Stage::create(480, 762, render);
  std::shared_ptr<platform::Sprite> root = [this] {
    auto sprite = platform::Sprite::create();
    stage->addChild(sprite);
    return sprite;
  }();
  platform::xml::ParseResult document;
};

TEST_F(GuiKitTest, TheLayoutBuildsNamedControlsInDocumentOrderAtTheLayoutScale) {
  const testing::TraceCapture trace;
  const auto controls = build(R"(<ui><menu><menudata>
      <uiElement name="a" x="10.7" y="3"/>
      <uiElement name="line" texture="line" x="0" y="0" scaleX="10" scaleY="1"/>
      <uiElement name="wide" texture="box" x="0" y="0" scaleX="0.5" scaleY="1"/>
      <blink name="odd"><uiElement name="inside"/></blink>
      <uiElement name="lost" texture="noSuchTexture"/>
      <uiButton name="b" upSprite="box" downSprite="box" x="10.7" y="0" scaleX="2" scaleY="1" text="Go"
                width="100" height="40" font="Verdana" size="12" color="0xFFFFFF"/>
      <textField name="t" x="10" y="20" width="100" height="30" text="Hi" font="Verdana" size="14" color="0"
                 align="center" rotation="0"/>
    </menudata></menu></ui>)", 2);
  // Five of the seven top-level elements are left: "odd" is of an unknown type and "lost" names a
  // texture that does not exist.
  EXPECT_EQ(root->numChildren(), 5);
  EXPECT_EQ(root->getChildAt(0)->name(), "a");
  EXPECT_EQ(controls->size(), 5u);
  EXPECT_FALSE(controls->count("inside")) << "an unknown element is skipped with its children";
  EXPECT_FALSE(controls->count("lost"));
  // 10.7 x 2 = 21.4 keeps its fraction here, while the button with the same x is cut to 21.
  EXPECT_FLOAT_EQ(controls->at("a")->x(), 21.4f);
  EXPECT_FLOAT_EQ(controls->at("line")->width(), 20) << "1 px wide: times scaleX and the layout scale";
  // 100 x 0.5 = 50: unlike the 1 px line, this wider picture does not take the layout scale of 2
  // into its width.
  EXPECT_FLOAT_EQ(controls->at("wide")->width(), 50);
  EXPECT_FLOAT_EQ(controls->at("b")->x(), 21) << "a button's position is cut after scaling";
  EXPECT_FLOAT_EQ(controls->at("b")->scaleX(), 2) << "not times the layout scale";
  EXPECT_FALSE(std::static_pointer_cast<UIButton>(controls->at("b"))->button()->downState())
      << "the same down sprite is no down texture";
  EXPECT_EQ(std::static_pointer_cast<UIButton>(controls->at("b"))->text(), "Go");
  // A text field is placed by its centre: (10 + 100 / 2) x 2 = 120. In the second layout, at scale
  // 1, the same sum gives 60.
  EXPECT_FLOAT_EQ(controls->at("t")->x(), 120);
  // Both skipped elements must leave a line in the log that names the culprit, or a misspelt
  // layout would just lose a control without a word.
  bool loggedUnknown = false, loggedTexture = false;
  for (const auto& line : trace.lines) {
    loggedUnknown |= line.find("\"blink\"") != std::string::npos;
    loggedTexture |= line.find("noSuchTexture") != std::string::npos;
  }
  EXPECT_TRUE(loggedUnknown);
  EXPECT_TRUE(loggedTexture);

  // Builds into the map of the first call, at scale 1: five entries become seven. An upState child
  // makes the uiButton a custom button, with the state's content kept inside that button.
  const auto more = build(R"(<ui><menu><menudata>
      <textField name="u" x="10" y="0" width="100" height="30" text="7" rotation="0"/>
      <uiButton name="custom" upSprite="" text="">
        <upState><textField name="label" x="0" y="0" width="50" height="20" text="In" rotation="0"/></upState>
      </uiButton>
    </menudata></menu></ui>)", 1, controls);
  EXPECT_EQ(more, controls) << "the caller's map is filled";
  EXPECT_EQ(controls->size(), 7u);
  EXPECT_FLOAT_EQ(controls->at("u")->x(), 60);
  EXPECT_FALSE(controls->count("label")) << "controls of a state are not the layout's";
  const auto custom = std::static_pointer_cast<UICustomButton>(controls->at("custom"));
  EXPECT_TRUE(custom->upState()->getChildByName("label"));
}

TEST_F(GuiKitTest, ACircleColliderHitsOnItsRim) {
  const CircleCollider circle(40);
  struct Case {
    platform::Point offset;
    bool hits;
  };
  // With radius 40 the limit is 1600: 24² + 32² = 1600 lies exactly on the rim and hits, 30² + 30²
  // = 1800 misses. The centre hits, and 40.5 px above it is just outside.
  for (const Case c : {Case{{24, 32}, true}, Case{{30, 30}, false}, Case{{0, 0}, true}, Case{{-40, 0}, true},
                       Case{{0, -40.5f}, false}})
    EXPECT_EQ(circle.hitTestPoint(c.offset), c.hits) << c.offset.x << "," << c.offset.y;
  // The base collider has no shape of its own, so even its origin is a miss.
  EXPECT_FALSE(BaseCollider().hitTestPoint({0, 0}));
}

TEST_F(GuiKitTest, AColliderLetsOnlyTouchesInsideItPressTheButton) {
  const auto button = UIButton::create("round", context, atlas->getTexture("box"));
  root->addChild(button);
  // The centre is that of the 100 x 40 picture, so most of the box's left and right parts lie
  // outside the circle.
  button->addCircleCollider(20);  // centred at (50, 20)
  int triggered = 0;
  const auto onTriggered = platform::makeListener([&](platform::Event&) { ++triggered; });
  button->addEventListener(platform::Event::TRIGGERED, onTriggered);
  const auto inner = button->button();
  // 45 px from the centre against a radius of 20. The touch goes to the inner button, which would
  // otherwise take it as a press.
  touch(inner, platform::TouchPhase::Began, 95, 20);  // in the box, outside the circle
  touch(inner, platform::TouchPhase::Ended, 95, 20);
  EXPECT_EQ(triggered, 0);
  EXPECT_FLOAT_EQ(inner->alpha(), 1) << "a disabled button looks the same";
  // About 7 px from the centre. The miss before left the inner button disabled, so the collider
  // has to enable it again in time for this same touch to press it.
  touch(inner, platform::TouchPhase::Began, 55, 25);
  touch(inner, platform::TouchPhase::Ended, 55, 25);
  EXPECT_EQ(triggered, 1) << "the first touch inside after a miss presses at once";
}

TEST_F(GuiKitTest, ACustomButtonPressesShrinksCancelsAndTriggers) {
  const auto runtime = configured.runtime;
  const auto button = UICustomButton::create("c", context, box(100, 40));
  // The up state is required; a custom button without one is refused at creation.
  EXPECT_THROW(UICustomButton::create("none", context, nullptr), std::invalid_argument);
  root->addChild(button);
  button->setX(100);
  button->setY(100);
  int triggered = 0;
  const auto onTriggered = platform::makeListener([&](platform::Event&) { ++triggered; });
  button->addEventListener(platform::Event::TRIGGERED, onTriggered);

  touch(button, platform::TouchPhase::Began, 150, 120);
  EXPECT_TRUE(button->isDown());
  EXPECT_FLOAT_EQ(button->contents()->scaleX(), 0.9f);
  // Shrinking to 0.9 takes 10 px off the width and 4 off the height; moving the contents by half
  // of that, 5 and 2, keeps them centred.
  EXPECT_FLOAT_EQ(button->contents()->x(), 5);
  EXPECT_FLOAT_EQ(button->contents()->y(), 2);
  EXPECT_EQ(runtime->cursor(), platform::IRuntime::Cursor::Hand);
  // The finger may slide some way off without losing the press: 40 px past the edge still triggers
  // on release.
  touch(button, platform::TouchPhase::Moved, 100 + 100 + 40, 120);  // 40 px past the right edge
  touch(button, platform::TouchPhase::Ended, 240, 120);
  EXPECT_EQ(triggered, 1);
  EXPECT_FLOAT_EQ(button->contents()->scaleX(), 1);

  touch(button, platform::TouchPhase::Began, 150, 120);
  // 60 px is too far, and the press is dropped at once. Together with the 40 px above, this puts
  // the limit between the two without fixing its exact value.
  touch(button, platform::TouchPhase::Moved, 150, 100 - 60);  // 60 px above
  EXPECT_FALSE(button->isDown());
  // A moved touch alone never starts a press, so the release over the button does nothing.
  touch(button, platform::TouchPhase::Moved, 150, 120);
  touch(button, platform::TouchPhase::Ended, 150, 120);
  EXPECT_EQ(triggered, 1) << "coming back does not press again";

  touch(button, platform::TouchPhase::Began, 150, 120);
  // Disabling in the middle of a press cancels it, so the release that follows must not trigger;
  // the contents go half transparent and the hand cursor is given back.
  button->setEnabled(false);
  EXPECT_FALSE(button->isDown());
  EXPECT_FLOAT_EQ(button->contents()->alpha(), 0.5f);
  touch(button, platform::TouchPhase::Ended, 150, 120);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(runtime->cursor(), platform::IRuntime::Cursor::Default);

  // With a down state of its own the button swaps its contents on a press and keeps them at full
  // size; shrinking is only for buttons without one.
  const auto down = box(100, 40);
  const auto withDown = UICustomButton::create("d", context, box(100, 40), "", down);
  root->addChild(withDown);
  touch(withDown, platform::TouchPhase::Began, 10, 10);
  EXPECT_EQ(withDown->contents()->getChildAt(0), down);
  EXPECT_FLOAT_EQ(withDown->contents()->scaleX(), 1);
}

TEST_F(GuiKitTest, ACustomButtonsTextComesBackInTheSameField) {
  const auto button = UICustomButton::create("c", context, box(100, 40), "One");
  const auto field = button->label().field();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->parent(), button->contents().get());
  // An empty text takes the field off the contents but keeps the object, so the next text goes
  // back into the same field and whoever holds it still has the right one.
  button->setText("");
  EXPECT_FALSE(field->parent());
  EXPECT_EQ(button->text(), "");
  button->setText("Two");
  EXPECT_EQ(button->label().field(), field);
  EXPECT_EQ(field->parent(), button->contents().get());
  EXPECT_EQ(button->text(), "Two");
  // Created without a text, the label still answers with its default font and alignment.
  const auto bare = UICustomButton::create("bare", context, box(10, 10));
  EXPECT_EQ(bare->label().fontName(), "Verdana");
  EXPECT_EQ(bare->label().hAlign(), "center");
}

TEST_F(GuiKitTest, ControlsFindTickCopyAndShowTheirParts) {
  // Notes its name and then calls the base, which passes the step on to its children, so the log
  // shows parents before children.
  struct Ticking : Control {
    Ticking(std::string name, std::vector<std::string>& log)
        : Control(std::move(name), nullptr, nullptr), log(log) {}
    void updateLogic(double dt) override {
      log.push_back(name());
      Control::updateLogic(dt);
    }
    // Refers to the vector of the test, which is declared before the controls and so outlives
    // them.
    std::vector<std::string>& log;
  };
  std::vector<std::string> ticks;
  const auto top = std::make_shared<Ticking>("top", ticks);
  const auto a = std::make_shared<Ticking>("a", ticks);
  const auto a1 = std::make_shared<Ticking>("a1", ticks);
  const auto b = std::make_shared<Ticking>("b", ticks);
  const auto plain = platform::Sprite::create();
  top->addChild(a);
  a->addChild(a1);
  top->addChild(plain);
  // Sits below a plain sprite. The step passes only from control to control, so this one is never
  // ticked and is missing from the expected list.
  plain->addChild(std::make_shared<Ticking>("hidden", ticks));
  top->addChild(b);
  top->updateLogic(33);
  EXPECT_EQ(ticks, (std::vector<std::string>{"top", "a", "a1", "b"}));
  EXPECT_EQ(top->getChildControl("a"), a);
  EXPECT_FALSE(top->getChildControl("a1")) << "direct children only";

  const auto image = UIImage::create("img", context, platform::Image::create(atlas->getTexture("box")));
  EXPECT_TRUE(image->enabled());
  image->addChild(UIText::create("txt", UITextFormat(80, 20, "12"), context));
  image->addChild(UICustomButton::create("btn", context, box(10, 10)));
  // Disabling takes the picture out of the display tree, leaving the other children in place.
  // Enabling adds it at the end, where index -1 finds it.
  image->setEnabled(false);
  EXPECT_FALSE(image->image()->parent());
  image->setEnabled(true);
  EXPECT_EQ(image->getChildAt(-1), image->image()) << "shown again on top";
  image->setX(7);
  // The copy takes over the position and the text child, and gets a picture object of its own that
  // shares the texture.
  const auto copy = std::dynamic_pointer_cast<UIImage>(image->clone(context, true));
  ASSERT_TRUE(copy);
  EXPECT_FLOAT_EQ(copy->x(), 7);
  EXPECT_NE(copy->image(), image->image());
  EXPECT_EQ(copy->image()->texture(), image->image()->texture());
  EXPECT_TRUE(copy->getChildControl("txt"));
  EXPECT_FALSE(copy->getChildControl("btn")) << "a custom button is not copied";

  const auto text = std::static_pointer_cast<UIText>(image->getChildControl("txt"));
  struct Case {
    std::string text;
    int number;
  };
  // The whole text has to be a number: "4x" gives 0 and not 4, and so do an empty text and a word.
  // A sign is accepted.
  for (const Case& c : {Case{"12", 12}, Case{"", 0}, Case{"twelve", 0}, Case{"-3", -3}, Case{"4x", 0}}) {
    text->setText(c.text);
    EXPECT_EQ(text->intFormatText(), c.number) << c.text;
  }
  text->setIntFormatText(7);
  EXPECT_EQ(text->text(), "7");
}

// The vector text field over DejaVu Sans: wrapped lines in the box, tinted glyphs, written to
// build/<preset>/gui.png.
TEST_F(GuiKitTest, TheVectorTextFieldDrawsWrappedTintedText) {
  const auto title = UIText::create("title", UITextFormat(440, 60, "Vector text, bold", "Verdana", 36, 0xFFDD57,
                                                          "center", true), context);
  // A text is placed by its centre, so 440 x 60 at (240, 60) covers x 20 to 460 and y 30 to 90.
  // The paragraph below covers x 40 to 440 and y 120 to 320, the area scanned for white.
  title->setX(240);
  title->setY(60);
  root->addChild(title);
  const auto paragraph = UIText::create(
      "body",
      UITextFormat(400, 200,
                   "AVAST! Tiles of one colour and one size merge. A long paragraph wraps at word boundaries "
                   "inside its box.\nA line break starts a new line.",
                   "Verdana", 22, 0xFFFFFF, "left"),
      context);
  paragraph->setX(240);
  paragraph->setY(220);
  root->addChild(paragraph);
  const auto button = UICustomButton::create("play", context, box(200, 60), "Play");
  button->label().setFontSize(30);
  button->label().setFontColor(0xDA5444);
  // The button is placed by its top left corner instead: 200 px from x = 140 are centred on the
  // 480 px stage.
  button->setX(140);
  button->setY(400);
  root->addChild(button);
  stage->renderFrame();
  ASSERT_TRUE(software->saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/gui.png"));
  int width = 0, height = 0;
  const auto pixels = software->readPixels(width, height);
  // Pixels are stored row by row with four bytes each, the fourth being left out of the
  // comparison. At a width of 480, (5, 5) starts at (5 x 480 + 5) x 4 = 9620.
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  int tinted = 0, whiteRows = 0;
  // Counts exact matches only, so glyph edges blended with the background do not add to the sum.
  for (int y = 40; y < 80; ++y)
    for (int x = 20; x < 460; ++x) tinted += at(x, y) == std::array<int, 3>{0xFF, 0xDD, 0x57};
  // Counts pixel rows holding at least one pure white pixel, not the pixels themselves. The limit
  // of 4 x 14 = 56 rows asks for the height of several lines, so a paragraph left on one line
  // would fail.
  for (int y = 120; y < 320; ++y) {
    bool white = false;
    for (int x = 40; x < 440 && !white; ++x) white = at(x, y) == std::array<int, 3>{255, 255, 255};
    whiteRows += white;
  }
  EXPECT_GT(tinted, 200) << "the title's glyphs take its colour exactly";
  EXPECT_GT(whiteRows, 4 * 14) << "several lines of text";
  // A corner that no control covers keeps the stage colour set in SetUp().
  EXPECT_EQ(at(5, 5), (std::array<int, 3>{0x20, 0x30, 0x40}));
  ASSERT_TRUE(paragraph->textfield()->drawnFontSize() > 0);
}

}  // namespace
}  // namespace pelloria
