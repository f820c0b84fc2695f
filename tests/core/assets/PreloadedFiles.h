#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/assets/FileInfo.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::testing {

// Loads files into the file manager's cache as the preloader does, running the runtime's frames
// until every one has ended. Returns how many loaded.
inline int preloadFiles(IFileManager& files, platform::HeadlessRuntime& runtime, const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<IFile>> started;
  int ended = 0, loaded = 0;
  const auto onEnd = platform::makeListener([&](platform::Event& event) {
    ++ended;
    loaded += event.type() == platform::Event::COMPLETE;
  });
  for (const auto& name : names) {
    auto file = files.createFileFromFileInfo(FileInfo(name));
    file->addEventListener(platform::Event::COMPLETE, onEnd);
    file->addEventListener(platform::Event::ERROR, onEnd);
    file->load();
    started.push_back(std::move(file));
  }
  for (int frame = 0; frame < 600 && ended < static_cast<int>(names.size()); ++frame) runtime.runFrames(1);
  for (const auto& file : started) {
    file->removeEventListener(platform::Event::COMPLETE, onEnd);
    file->removeEventListener(platform::Event::ERROR, onEnd);
  }
  return loaded;
}

}  // namespace pelloria::testing
