#pragma once

namespace pelloria::platform {

// How a display object's pixels combine with what lies beneath. Auto takes the parent's mode.
// Pixels are straight (not premultiplied) alpha throughout.
enum class BlendMode { Auto, Normal, Add, Multiply, None };

}  // namespace pelloria::platform
