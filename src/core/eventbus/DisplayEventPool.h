#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.h"

namespace pelloria {

// Reusable display events for dispatches that build their event on the spot. A reused event is
// overwritten from a blank event of the wanted type, which copies into the buffers it already
// has: once every type has been seen and the pool has grown to the deepest nesting, taking and
// giving back allocate nothing (for data that fits inside std::any).
class DisplayEventPool {
 public:
  std::shared_ptr<platform::Event> take(std::string_view type, std::any data);
  void give(std::shared_ptr<platform::Event> event);

 private:
  const platform::Event& blankOf(std::string_view type);

  std::vector<std::shared_ptr<platform::Event>> _idle;
  std::map<std::string, platform::Event, std::less<>> _blanks;
};

}  // namespace pelloria
