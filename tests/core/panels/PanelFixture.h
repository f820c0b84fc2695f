/*
 * Gives panel tests a working panel manager on a stage without a renderer, together with a record
 * of what it reports. SetUp builds the context from its modules, takes the manager out of it and
 * attaches it to a sprite on the stage. From then on panel events and logged errors are collected
 * as short strings, in the order they arrive, for tests to compare as whole lists.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ErrorLog.h"
#include "core/app/ApplicationContext.h"
#include "core/eventbus/EventBusModule.h"
#include "core/fsm/FSMModule.h"
#include "core/panels/PanelEvent.h"
#include "core/panels/PanelManager.h"
#include "core/panels/PanelManagerModule.h"
#include "core/poolmanager/PoolManagerModule.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/runtime/InputData.h"

namespace pelloria::testing {

// The manager as the game starts it: a real context with the bus, pools and state machines,
// its layers in a container on a stage of 540 x 960.
class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    context = std::make_shared<ApplicationContext>();
    context->addModule(std::make_shared<EventBusModule>());
    context->addModule(std::make_shared<PoolManagerModule>());
    context->addModule(std::make_shared<FSMModule>());
    context->addModule(std::make_shared<PanelManagerModule>());
    // All modules are added before this call, and the manager is asked for only after it.
    context->initialize(std::make_shared<ParameterDictionary>());
    manager = std::dynamic_pointer_cast<PanelManager>(context->getRealization<IPanelManager>());
    ASSERT_TRUE(manager);
    stage = platform::Stage::create(540, 960);
    root = platform::Sprite::create();
    stage->addChild(root);
    manager->setDisplayContainer(root, 540, 960);
    for (const char* type : {PanelEvent::OPEN, PanelEvent::CLOSE, PanelEvent::CLOSE_ESC})
      manager->addEventListener(type, recordEvents);
    // Only the first line of a trace is kept, so tests need not know the stack below it; a trace
    // without a line break is kept whole.
    ErrorLog::setCallback([this](const std::string& trace) { errors.push_back(trace.substr(0, trace.find('\n'))); });
  }

  // The callback holds this fixture's address and is set globally, so it must be gone before the
  // fixture is. A derived TearDown has to call this one.
  void TearDown() override { ErrorLog::setCallback(nullptr); }

  // Sends a key release through the stage, which is also what ends up in a dialog's keyDown.
  void pressKey(int code) { stage->processKey("keyUp", platform::KeyData{code}); }

  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<PanelManager> manager;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<platform::Sprite> root;
  std::vector<std::string> events;  // "open A", "close A", "closeEsc "
  std::vector<std::string> errors;
  // The cast is unchecked, so this listener may be added only for types sent as PanelEvent. An
  // event without a name leaves a trailing space, as in "closeEsc ".
  platform::Listener recordEvents = platform::makeListener([this](platform::Event& event) {
    events.push_back(event.type() + " " + static_cast<PanelEvent&>(event).name());
  });
};

}  // namespace pelloria::testing
