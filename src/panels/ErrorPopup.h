#pragma once

#include <memory>

#include "core/panels/BasePopup.h"

namespace pelloria {

class QorTextField;

// "Sorry..." with the text its opener sends; its only control is the close button. Opening it
// reports a page view named by the opener's reason.
class ErrorPopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "Sorry...";

  using BasePopup::BasePopup;

  const std::shared_ptr<QorTextField>& header() const { return _header; }
  const std::shared_ptr<QorTextField>& message() const { return _message; }

 protected:
  void buildElements() override;

 private:
  std::shared_ptr<QorTextField> _header;
  std::shared_ptr<QorTextField> _message;
};

}  // namespace pelloria
