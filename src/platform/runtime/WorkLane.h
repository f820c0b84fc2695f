#pragma once

namespace pelloria::platform {

// Which background work the workers take first: every waiting job of the first lane, in the
// order started, before any of the spare lane, which is for work that may wait for the rest
// (a head start on what is needed later).
enum class WorkLane { First, Spare };

}  // namespace pelloria::platform
