#pragma once

#include <any>
#include <string>

namespace pelloria {

// What the panel manager hands out for an open screen or popup.
class IPanel {
 public:
  virtual ~IPanel() = default;

  // The registry name it was opened under.
  virtual const std::string& panelName() const = 0;
  // From the start of its build until its hiding has ended.
  virtual bool isInitialized() const = 0;
  // The layer it goes to when opened with layer -1.
  virtual int layer() const = 0;
  virtual const std::any& data() const = 0;
  virtual void setData(std::any data) = 0;
  virtual int panelWidth() const = 0;
  virtual int panelHeight() const = 0;
  // Starts hiding; once it has ended the panel sends "close" on itself.
  virtual void close() = 0;
};

}  // namespace pelloria
