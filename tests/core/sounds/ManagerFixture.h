/*
 * Builds what the sound tests share: a folder of files, a headless runtime over it, the file and
 * resource managers, and a SoundManager that is given both through the context. A test writes its
 * sounds first, then calls initialize with a list and runs frames until the start-up sounds have
 * loaded. Events and logged errors are gathered in lists as they come, and the tests look there
 * afterwards. File reads run on worker threads, so their counts sit behind a lock.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "SoundFixture.h"
#include "core/ErrorLog.h"
#include "core/app/ApplicationContext.h"
#include "core/app/IRealizationProvider.h"
#include "core/assets/FileManager.h"
#include "core/assets/FileSource.h"
#include "core/assets/ResourceManager.h"
#include "core/common/ScriptedRandom.h"
#include "core/sounds/SoundManager.h"
#include "core/sounds/SoundManagerEvent.h"
#include "platform/files/ApplicationFiles.h"

namespace pelloria::test {

// Hands the context the file and resource managers the test made.
class Shelf : public IRealizationProvider {
 public:
  void init(const std::shared_ptr<IApplicationContext>&) override {}
  // A name that was not added gives an empty realization instead of an error.
  Realization getRealizationByName(std::string_view name) const override {
    const auto found = _services.find(std::string(name));
    return found == _services.end() ? Realization{} : found->second;
  }
  void addRealizationByName(std::string_view name, Realization realization) override {
    _services[std::string(name)] = std::move(realization);
  }
  void clear() override { _services.clear(); }

 private:
  std::map<std::string, Realization> _services;
};

// A sound manager over the real asset pipeline, reading a folder of the test's (or the built
// application's folder), on the fixture's virtual clock.
class ManagerFixture : public SoundFixture {
 protected:
  void SetUp() override { start(std::filesystem::path(::testing::TempDir()) / "pelloria-sounds" / testName()); }

  // With fresh set, the folder is deleted with all its contents and made anew, so nothing is left
  // from an earlier run. Pass false for a folder that must survive, such as the built
  // application's.
  void start(const std::filesystem::path& applicationFolder, bool fresh = true) {
    folder = applicationFolder;
    if (fresh) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
    }
    runtime = std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.applicationDirectory = folder.string()});
    SoundFixture::SetUp();
    source = std::make_shared<FileSource>(runtime);
    fileManager = std::make_shared<FileManager>(source);
    fileManager->initialize();
    fileManager->setRootPath(folder.string() + "/");
    resourceManager = std::make_shared<ResourceManager>(fileManager);
    resourceManager->initialize();
    auto shelf = std::make_shared<Shelf>();
    shelf->addRealization<IFileManager>(fileManager);
    shelf->addRealization<IResourceManager>(resourceManager);
    context->setRealizationProvider(shelf);
    manager = std::make_shared<SoundManager>(context, device, &tweens, &random);
    for (const char* type : {SoundManagerEvent::INITIALIZED, SoundManagerEvent::LOADING_PROGRESS,
                             SoundManagerEvent::SOUNDS_PACK_LOADED, SoundManagerEvent::OTHER_SOUND_LOADED})
      manager->addEventListener(type, _record);
    ErrorLog::setCallback([this](const std::string& trace) { faults.push_back(trace); });
  }
  // The callback holds a pointer to this fixture, so it has to be taken out before the fixture
  // goes; a later log entry would otherwise write into a destroyed object.
  void TearDown() override { ErrorLog::setCallback({}); }

  static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  void write(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
    const auto full = folder / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // A WAV file of a loud 16-bit mono tone at 22050 per second.
  void writeWav(const std::string& path, double ms) const {
    // The frame count is rounded down: 100 ms gives 2205 frames.
    const auto frames = static_cast<std::size_t>(22050 * ms / 1000);
    write(path, WavBuilder().format(1, 1, 22050, 16).chunk("data", toneSamples(frames)).bytes());
  }
  // Reads the list and runs frames until the start-up sounds have loaded.
  void initialize(const std::string& list) {
    // A failed assertion here leaves only this function, not the test that called it. The text is
    // parsed into a member because the manager is given a pointer to the document, and its loading
    // goes on over later frames.
    ASSERT_TRUE(document.load_string(list.c_str())) << list;
    manager->initialize(&document);
    runUntil(SoundManagerEvent::INITIALIZED);
  }
  // Events are counted from the start of the test, so this returns at once if the event has
  // already come. After 300 frames it gives up and returns false, which keeps a missing event from
  // hanging the test.
  bool runUntil(const std::string& event) {
    for (int frame = 0; frame < 300 && count(event) == 0; ++frame) runtime->runFrames(1);
    return count(event) > 0;
  }
  int count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
  bool faulted(const std::string& message) const {
    for (const auto& fault : faults)
      if (fault.find(message) != std::string::npos) return true;
    return false;
  }

  // Counts the reads of each file from here on; the first `failures[path]` reads of a path fail.
  void countReads(std::map<std::string, int> failures = {}) {
    source->setRead([this, failures = std::move(failures),
                     files = platform::ApplicationFiles(folder.string())](std::string_view path) mutable {
      // The lock is held through the real read as well, so reads run one at a time. It also guards
      // the failures map, which gains an entry of 0 for each path it does not know.
      const std::lock_guard lock(_readsMutex);
      const std::string name(path);
      // With failures of 2 for a path, reads 1 and 2 fail, and read 3 goes to the disk because 3
      // is above 2. An unlisted path has 0, so even its first read goes through.
      if (++_reads[name] <= failures[name]) return platform::FileResult{name, "scripted failure", {}};
      return files.read(path);
    });
  }
  // A path that was not read gives 0. The lock is needed because workers may still be counting.
  int readsOf(const std::string& path) {
    const std::lock_guard lock(_readsMutex);
    return _reads[path];
  }

  std::filesystem::path folder;
  std::shared_ptr<FileSource> source;
  std::shared_ptr<ApplicationContext> context = std::make_shared<ApplicationContext>();
  std::shared_ptr<FileManager> fileManager;
  std::shared_ptr<ResourceManager> resourceManager;
  // The manager is given this object's address. Members are destroyed in reverse order, so
  // standing above the manager keeps the generator alive until the fixture has let go of it.
  ScriptedRandom random{0.5};
  std::shared_ptr<SoundManager> manager;
  pugi::xml_document document;
  std::vector<std::string> events;
  std::vector<std::string> faults;

 private:
  std::mutex _readsMutex;  // the reads run on the workers
  std::map<std::string, int> _reads;
  platform::Listener _record = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });
};

}  // namespace pelloria::test
