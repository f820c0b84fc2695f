/*
 * Drives the panel manager through opening, stacking, queueing, keys, resizing and closing, using
 * small panel classes that expose one behaviour each. The manager constructs the panels itself
 * from registered names, so these classes report through static members that SetUp clears. Most
 * checks compare complete lists of events or hidden panels, which pins down the order as well as
 * the number. Tests that look at a panel after its close hold a reference to it themselves.
 */
#include "core/panels/PanelManager.h"

#include <any>

#include "core/fsm/BaseFSMConfiguration.h"
#include "core/fsm/IFSM.h"
#include "core/fsm/IState.h"
#include "core/fsm/State.h"
#include "core/panels/Dialog.h"
#include "core/panels/PanelState.h"
#include "core/panels/PopupPanel.h"
#include "core/TraceCapture.h"
#include "core/panels/PanelFixture.h"

namespace pelloria {
namespace {

using testing::PanelFixture;

// Writes its data (an int id) into a shared log when its hiding ends; sees what the manager
// has done with it while it builds.
class LoggedPanel : public Panel {
 public:
  using Panel::Panel;
  inline static std::vector<std::string> hidden;
  // Called in the middle of the build. It often captures a test's locals by reference, so TearDown
  // clears it before another panel can call it.
  inline static std::function<void(LoggedPanel&)> onOpen;

 protected:
  void open() override {
    if (onOpen) onOpen(*this);
  }
  // The cast throws unless the data is exactly an int, so a LoggedPanel that will be closed has to
  // be opened with an int id. Name and id are logged before the base method runs, while both are
  // still set.
  void doSceneHiding() override {
    hidden.push_back(name() + ":" + std::to_string(std::any_cast<int>(data())));
    Panel::doSceneHiding();
  }
};

// Refuses to close on Escape but still logs the key. The log is shared by all dialogs derived from
// it, so it shows the order in which they were reached.
class QuietDialog : public Dialog {
 public:
  explicit QuietDialog(const std::shared_ptr<IApplicationContext>& context) : Dialog(context) {
    setAllowExitEsc(false);
  }
  inline static std::vector<std::string> keys;

 protected:
  void keyDown(int code) override { keys.push_back(name() + ":" + std::to_string(code)); }
};

// The base constructor has just switched Escape off, so it is switched on again here, after it.
class KeyDialog : public QuietDialog {
 public:
  explicit KeyDialog(const std::shared_ptr<IApplicationContext>& context) : QuietDialog(context) {
    setAllowExitEsc(true);
  }
};

class Background : public PopupPanel {
 public:
  using PopupPanel::PopupPanel;
  void draw() { drawBackground(100, 100, 0.5f); }
  const std::shared_ptr<platform::Sprite>& background() const { return _background; }
};

// Loads its assets later, as an asynchronous screen would.
class SlowPanel : public Panel {
 public:
  using Panel::Panel;
  // Stands for the moment the assets arrive. As loadAssets is empty, nothing else reports them as
  // loaded.
  void finishLoading() { assetsLoaded(); }

 protected:
  void loadAssets() override {}
};

// A machine with a single state, none of those a panel normally moves between. BrokenPanel uses it
// to make its build fail.
class OneState : public BaseFSMConfiguration {
 public:
  OneState() { addState(std::make_shared<State>("only")); }
};

class BrokenPanel : public Panel {
 public:
  using Panel::Panel;

 protected:
  std::shared_ptr<IFSMConfiguration> createFSMConfiguration() override { return std::make_shared<OneState>(); }
};

class PanelManagerTest : public PanelFixture {
 protected:
  // The manager exists only after the base SetUp, so the registrations follow it.
  void SetUp() override {
    PanelFixture::SetUp();
    LoggedPanel::hidden.clear();
    LoggedPanel::onOpen = nullptr;
    QuietDialog::keys.clear();
    manager->registerPanel<LoggedPanel>("A");
    manager->registerPanel<LoggedPanel>("B");
    manager->registerPanel<KeyDialog>("D1");
    manager->registerPanel<KeyDialog>("D2");
    manager->registerPanel<QuietDialog>("Quiet");
  }
  void TearDown() override {
    LoggedPanel::onOpen = nullptr;
    PanelFixture::TearDown();
  }

  // Passes the id as an int, the type LoggedPanel casts its data back to.
  std::shared_ptr<IPanel> open(const std::string& name, int id) { return manager->open(name, id); }
  // A panel interface is not a display object by type, so this casts across to the other side of
  // the same object. The pointer owns nothing and is good only while some reference keeps the
  // panel alive.
  static platform::DisplayObject* display(const std::shared_ptr<IPanel>& panel) {
    return dynamic_cast<platform::DisplayObject*>(panel.get());
  }
};

TEST_F(PanelManagerTest, OneNameOpenedTwiceStacksTwoInstancesAndClosesInOpeningOrder) {
  const auto first = open("A", 1);
  const auto second = open("A", 2);
  const auto layer = manager->layer(PanelManager::PANEL);
  ASSERT_EQ(layer->numChildren(), 2);
  EXPECT_EQ(layer->getChildAt(1).get(), display(second));
  // The list for a name runs from the oldest instance to the newest, which is why closing by name
  // below takes number 1.
  EXPECT_EQ(*manager->getPanel("A"), (std::vector<std::shared_ptr<IPanel>>{first, second}));

  manager->closeByName("A");
  EXPECT_EQ(LoggedPanel::hidden, std::vector<std::string>{"A:1"});
  EXPECT_EQ(events, (std::vector<std::string>{"open A", "open A", "close A"}));
  EXPECT_TRUE(display(first)->isDisposed());
  EXPECT_EQ(display(first)->parent(), nullptr);
  EXPECT_EQ(*manager->getPanel("A"), std::vector<std::shared_ptr<IPanel>>{second});
}

TEST_F(PanelManagerTest, ClosingByNameReachesEveryInstanceEvenAsTheListShrinks) {
  for (int id : {1, 2, 3}) open("A", id);
  open("B", 9);
  // With true every instance goes, not just the oldest. Each close shortens the list being walked:
  // stepping an index through 1, 2, 3 as they vanish would close 1 and 3 and miss 2. B has to stay
  // untouched.
  manager->closeByName("A", true);
  EXPECT_EQ(LoggedPanel::hidden, (std::vector<std::string>{"A:1", "A:2", "A:3"}));
  EXPECT_FALSE(manager->getPanel("A"));
  EXPECT_EQ(manager->getPanel("B")->size(), 1u);
}

TEST_F(PanelManagerTest, ReopeningClosesEveryEarlierInstanceBeforeTheNewOneOpens) {
  open("A", 1);
  open("A", 2);
  events.clear();
  // The false means that only one instance may be open, so both earlier ones close first. The
  // events were cleared above so that the list holds this call alone.
  manager->open("A", 3, false);
  EXPECT_EQ(events, (std::vector<std::string>{"close A", "close A", "open A"}));
  EXPECT_EQ(manager->getPanel("A")->size(), 1u);
}

TEST_F(PanelManagerTest, NothingHappensForPanelsThatAreNotOpen) {
  EXPECT_FALSE(manager->getPanel("A"));
  manager->close(nullptr);
  const auto panel = open("A", 1);
  manager->close(panel);
  manager->close(panel);  // closed already
  manager->closeByName("nobody", true);
  EXPECT_EQ(events, (std::vector<std::string>{"open A", "close A"}));
}

TEST_F(PanelManagerTest, RegistrationKeepsTheFirstClassAndUnknownNamesOpenNothing) {
  // SetUp has already given the name A to LoggedPanel. The second registration is reported and
  // ignored, and the last check shows that A still opens something that is no Dialog.
  manager->registerPanel<KeyDialog>("A");
  EXPECT_EQ(manager->open("nobody"), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"Error: panel A has already been registered", "Error: panel not found"}));
  EXPECT_FALSE(std::dynamic_pointer_cast<Dialog>(open("A", 1)));
}

TEST_F(PanelManagerTest, APanelIsListedBeforeItsBuildAndLayeredAfterIt) {
  bool listed = false;
  bool inTree = true;
  // Runs inside the build and notes what is true at that moment: the manager already lists the
  // panel, but it has no parent yet.
  LoggedPanel::onOpen = [&](LoggedPanel& panel) {
    listed = manager->getPanel("A").has_value();
    inTree = panel.parent() != nullptr;
  };
  const auto panel = manager->open("A", 7);
  EXPECT_TRUE(listed);
  EXPECT_FALSE(inTree);
  EXPECT_TRUE(panel->isInitialized());
  EXPECT_EQ(panel->panelName(), "A");
  EXPECT_EQ(std::any_cast<int>(panel->data()), 7);
  EXPECT_EQ(panel->panelWidth(), 540);
  EXPECT_EQ(panel->panelHeight(), 960);
  // Data can be replaced while the panel is open, without opening it again.
  panel->setData(8);
  EXPECT_EQ(std::any_cast<int>(panel->data()), 8);
}

TEST_F(PanelManagerTest, EachKindGoesToItsOwnLayerUnlessTold) {
  manager->registerPanel<Background>("Popup");
  struct Case {
    const char* name;
    int layer;
  };
  // The numbers are positions in the manager's stack of layers: 2 for panels, 3 for dialogs and 4
  // for popups, so a popup covers a dialog. The data is 0 rather than empty because A casts it to
  // an int when it hides.
  for (const Case& c : {Case{"A", 2}, Case{"Popup", 4}, Case{"D1", 3}}) {
    const auto panel = manager->open(c.name, 0);
    EXPECT_EQ(panel->layer(), c.layer) << c.name;
    EXPECT_EQ(display(panel)->parent(), manager->layer(c.layer).get()) << c.name;
  }
  const auto top = manager->open("A", 1, true, PanelManager::TOP);
  open("A", 2);
  EXPECT_EQ(display(top)->parent(), manager->layer(PanelManager::TOP).get());
  // An index of -1 counts from the end, so this is the last child and the layer drawn above the
  // others.
  EXPECT_EQ(root->getChildAt(-1), manager->layer(PanelManager::TOP));

  testing::TraceCapture trace;
  // A layer that does not exist is no failure: the panel opens in its own layer and the log says
  // so.
  const auto stray = manager->open("A", 3, true, 9);
  EXPECT_EQ(display(stray)->parent(), manager->layer(PanelManager::PANEL).get());
  EXPECT_TRUE(trace.contains("4: Log :  panel A: there is no layer 9, it opens in its own layer 2")) << trace.lines.at(0);
}

TEST_F(PanelManagerTest, WaitingDialogsOpenOneAtATimeAndAClosedNameDropsItsRequest) {
  // The -1 leaves the layer to the dialog's kind, and the last true asks to wait for a turn. The
  // caller gets null whether the dialog opens now or later, so the test looks it up by name.
  EXPECT_EQ(manager->open("D1", 1, true, -1, true), nullptr);  // opened at once, still null
  ASSERT_TRUE(manager->getPanel("D1"));
  EXPECT_EQ(manager->open("D2", 2, true, -1, true), nullptr);
  EXPECT_EQ(manager->open("D1", 3, true, -1, true), nullptr);
  EXPECT_FALSE(manager->getPanel("D2"));
  EXPECT_EQ(manager->dialogQueue().size(), 2u);

  manager->closeByName("D1");  // also drops the queued D1
  EXPECT_TRUE(manager->getPanel("D2"));
  EXPECT_TRUE(manager->dialogQueue().empty());
  manager->closeByName("D2");
  // Had the queued D1 survived the close above, it would have opened now that D2 is gone.
  EXPECT_FALSE(manager->getPanel("D1"));
}

TEST_F(PanelManagerTest, KeysReachEveryDialogTopmostFirstButEscapeOnlyTheTopmost) {
  open("D1", 1);
  open("Quiet", 2);
  pressKey(65);
  EXPECT_EQ(QuietDialog::keys, (std::vector<std::string>{"Quiet:65", "D1:65"}));

  QuietDialog::keys.clear();
  // Escape stops at the topmost dialog even though that one refuses to close: Quiet logs 27, and
  // D1 below, which would accept it, neither sees the key nor closes.
  pressKey(platform::KeyData::ESCAPE);
  EXPECT_EQ(QuietDialog::keys, std::vector<std::string>{"Quiet:27"});
  EXPECT_TRUE(manager->getPanel("Quiet"));
  EXPECT_TRUE(manager->getPanel("D1"));

  manager->closeByName("Quiet");
  events.clear();
  pressKey(platform::KeyData::ESCAPE);
  // The Escape event comes before the close it causes, and it carries no name.
  EXPECT_EQ(events, (std::vector<std::string>{"closeEsc ", "close D1"}));
}

TEST_F(PanelManagerTest, AFailedBuildLeavesNoHalfBuiltPanelBehind) {
  manager->registerPanel<BrokenPanel>("Broken");
  // The panel is listed before it is built, so a throwing build has to take it off the list again.
  // No OPEN event is sent for it either.
  EXPECT_ANY_THROW(manager->open("Broken"));
  EXPECT_FALSE(manager->getPanel("Broken"));
  EXPECT_EQ(manager->layer(PanelManager::PANEL)->numChildren(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(PanelManagerTest, APanelMachineIsNeverSteppedAndCloseSendsOneClose) {
  testing::TraceCapture trace;
  // Holding the panel here lets the test call close a second time and read its state after the
  // manager has let go.
  const auto panel = std::dynamic_pointer_cast<Panel>(open("A", 1));
  EXPECT_EQ(panel->fsm()->getName(), "fsm.panel.A");
  EXPECT_EQ(panel->fsm()->getCurrentState()->name(), PanelState::STATE_HIDED);
  int closes = 0;
  const auto count = platform::makeListener([&](platform::Event&) { ++closes; });
  panel->addEventListener(PanelEvent::CLOSE, count);
  panel->close();
  panel->close();
  // The first close ends the panel's initialised state, so the second one finds nothing to do.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(panel->isInitialized());
  EXPECT_EQ(panel->fsm()->getCurrentState()->name(), PanelState::STATE_HIDED);
  EXPECT_FALSE(trace.contains("--Show scene A"));  // a synchronous panel never shows
  EXPECT_TRUE(trace.contains("--Hide scene A"));
}

TEST_F(PanelManagerTest, APanelThatLoadsLaterShowsThen) {
  testing::TraceCapture trace;
  manager->registerPanel<SlowPanel>("Slow");
  const auto panel = std::dynamic_pointer_cast<SlowPanel>(manager->open("Slow"));
  EXPECT_FALSE(trace.contains("--Show scene Slow"));
  panel->finishLoading();
  EXPECT_TRUE(trace.contains("--Show scene Slow"));
}

// The panel asks to close before its build is finished. The request is dropped, not kept for
// later, so the panel ends up open and listed as usual.
TEST_F(PanelManagerTest, CloseDuringTheBuildDoesNothing) {
  LoggedPanel::onOpen = [](LoggedPanel& panel) { panel.close(); };
  const auto panel = open("A", 1);
  EXPECT_TRUE(panel->isInitialized());
  EXPECT_TRUE(manager->getPanel("A"));
}

TEST_F(PanelManagerTest, APanelClosingItselfFromItsOwnHandlerDropsItsLastReferenceSafely) {
  std::weak_ptr<IPanel> watched = open("A", 1);
  auto* object = display(watched.lock());
  std::string seen;
  const auto closeSelf = platform::makeListener(
      [&, manager = manager.get()](platform::Event& event) {
        auto* panel = dynamic_cast<Panel*>(event.currentTarget());
        manager->closeByName("A");
        seen = panel->name();  // still alive until the handler returns
      },
      std::dynamic_pointer_cast<Panel>(watched.lock()));
  object->addEventListener("tap", closeSelf);
  // The last use of the bare pointer; when this returns, the panel it points to is gone.
  object->dispatchEventWith("tap");
  EXPECT_EQ(seen, "A");
  EXPECT_TRUE(watched.expired());
}

TEST_F(PanelManagerTest, ThePopupBackgroundGoesToTheBottomAndDrawsNothing) {
  manager->registerPanel<Background>("Popup");
  const auto popup = std::dynamic_pointer_cast<Background>(manager->open("Popup"));
  popup->addChild(platform::Sprite::create());
  popup->draw();
  // The background is drawn after another child was added and still has to end up below it. It is
  // an empty sprite, so it adds a child to the popup but nothing to see.
  EXPECT_EQ(popup->getChildAt(0), popup->background());
  EXPECT_EQ(popup->background()->numChildren(), 0);
  EXPECT_EQ(popup->numChildren(), 2);
}

TEST_F(PanelManagerTest, BringingToFrontAndBackMovesEveryInstanceOfTheName) {
  const auto a = open("A", 1);
  const auto b = open("B", 2);
  const auto layer = manager->layer(PanelManager::PANEL);
  manager->bringPanelToFront("A");
  // A was opened first and lies below B, so becoming the last child shows that it has moved.
  EXPECT_EQ(layer->getChildAt(-1).get(), display(a));
  manager->bringPanelToBack("B");
  EXPECT_EQ(layer->getChildAt(0).get(), display(b));
}

TEST_F(PanelManagerTest, ResizingReachesEveryOpenPanel) {
  const auto a = open("A", 1);
  const auto b = open("B", 2);
  manager->updateSize(960, 1524);
  EXPECT_EQ(a->panelWidth(), 960);
  EXPECT_EQ(b->panelHeight(), 1524);
  // The new size is also kept for later: a panel opened after the change starts with it, not with
  // the size the fixture gave.
  EXPECT_EQ(open("A", 3)->panelWidth(), 960);
}

}  // namespace
}  // namespace pelloria
