#pragma once

#include "core/app/ApplicationView.h"

namespace pelloria {

// The game's view: the framework's view, whose runtime and native overlay also carry the
// device's two ad networks.
class AndroidApplicationView : public ApplicationView {
 public:
  using ApplicationView::ApplicationView;

  void initializeDisplay() override;
};

}  // namespace pelloria
