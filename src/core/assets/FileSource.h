#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/ApplicationFiles.h"
#include "platform/files/FileResult.h"
#include "platform/runtime/WorkLane.h"

namespace pelloria::platform {
class IRuntime;
struct DecodedImage;
}  // namespace pelloria::platform

namespace pelloria {

// The one road by which the asset pipeline reads the application's files: off the main thread,
// the outcome arriving at the start of a later frame. A url is the application folder's path
// (the root path the start-up sets) or a name relative to it; anything that would leave the
// folder is refused by the platform's reader, never read.
class FileSource {
 public:
  using Read = std::function<platform::FileResult(std::string_view relativePath)>;
  struct Outcome {
    platform::FileResult file;
    std::shared_ptr<const platform::DecodedImage> image;  // when asked to decode
  };
  using Done = std::function<void(Outcome)>;
  // More work on what was read, on the same worker as the read.
  using Step = std::function<void(Outcome&)>;

  // Without a runtime nothing can be read: every request fails, at once.
  explicit FileSource(std::shared_ptr<platform::IRuntime> runtime);

  // The test seam: replaces the platform read (it runs on a worker thread).
  void setRead(Read read) { _read = std::move(read); }

  // The path under the application folder that a url names.
  std::string relativePath(std::string_view url) const;
  void fetch(const std::string& url, bool decodeImage, Done onDone, std::weak_ptr<const void> owner) const;
  void fetch(const std::string& url, Step then, Done onDone, std::weak_ptr<const void> owner,
             platform::WorkLane lane = platform::WorkLane::First) const;
  // Decodes encoded image bytes already in memory, the same way.
  void decode(std::vector<std::uint8_t> bytes, Done onDone, std::weak_ptr<const void> owner) const;

 private:
  std::weak_ptr<platform::IRuntime> _runtime;
  void run(std::shared_ptr<Outcome> outcome, std::function<void()> work, Done onDone, std::weak_ptr<const void> owner,
           platform::WorkLane lane = platform::WorkLane::First) const;
  static void decodeInto(Outcome& outcome);

  std::string _folder;  // with a trailing "/"
  Read _read;
};

}  // namespace pelloria
