#pragma once

#include "core/app/ApplicationView.h"

namespace pelloria {

// The game's view; the framework's view as it is.
class AndroidApplicationView : public ApplicationView {
 public:
  using ApplicationView::ApplicationView;
};

}  // namespace pelloria
