#include "core/eventbus/DisplayEventPool.h"

namespace pelloria {

const platform::Event& DisplayEventPool::blankOf(std::string_view type) {
  auto found = _blanks.find(type);
  if (found == _blanks.end()) found = _blanks.emplace(std::string(type), platform::Event(std::string(type))).first;
  return found->second;
}

std::shared_ptr<platform::Event> DisplayEventPool::take(std::string_view type, std::any data) {
  const platform::Event& blank = blankOf(type);
  std::shared_ptr<platform::Event> event;
  if (_idle.empty()) {
    event = std::make_shared<platform::Event>(blank);
  } else {
    event = std::move(_idle.back());
    _idle.pop_back();
    *event = blank;  // clears the last dispatch's stop marks and target too
  }
  event->setData(std::move(data));
  return event;
}

void DisplayEventPool::give(std::shared_ptr<platform::Event> event) {
  event->setData({});  // the payload must not outlive the dispatch
  _idle.push_back(std::move(event));
}

}  // namespace pelloria
