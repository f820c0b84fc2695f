#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/preloader/IApplicationPreloadManager.h"
#include "core/app/preloader/IApplicationPreloaderAction.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

class BatchResourceLoader;
class IApplicationContext;
class IFileManager;
class IResource;
class IResourceManager;
class IScreenResolutionResolver;
class ISkeletalAnimationManager;
class ITextureManager;

// The start-up preloader: the shared asset list and its assets, then the platform list and its
// assets, then the preloader actions one at a time, behind the progress view. The actions get
// their head start (prepare) once the shared assets have begun loading. A failure of the
// shared list, a shared asset or the platform list stops it: it traces the stage, the file and
// the error and reports "error" (the start-up goes no further); a failed platform asset or
// action still lets it finish with "complete".
class ApplicationPreloadManager : public IApplicationPreloadManager {
 public:
  static constexpr const char* ASSETS_FOLDER = "assets/";
  static constexpr const char* PLATFORM_SPECIFIC_ASSETS_ROOT_FOLDER = "assetsPlatformSpecific/";
  static constexpr const char* ASSETS_CONFIG_FILE = "config/assets.xml";
  static constexpr const char* SUBST_TEXTURES_SUBFOLDER_INDEX = "{r}";
  static constexpr double CONTEXT_INNITIALIZATION_PROGRESS_PART = 0.1;
  static constexpr double LOAD_ASSETS_PROGRESS_PART = 0.9;
  static constexpr double PROGRESS_TIMER_MS = 16;
  static constexpr const char* PROGRESS = "progress";

  // One entry of an asset list, its attributes with "{r}" replaced.
  struct AssetEntry {
    std::string type;  // "file", "font", "texture" or "animation"
    std::string path, config, image, name, skeleton;
  };
  struct AssetList {
    std::vector<AssetEntry> entries;
    std::string error;  // why the list is refused; entries are empty then
  };

  ApplicationPreloadManager(std::shared_ptr<IApplicationContext> context, PreloaderActions actions = {});
  ~ApplicationPreloadManager() override;

  void initialize() override;
  std::shared_ptr<ApplicationPreloaderView> getView() const override { return _preloaderView; }
  void destroy() override;

  // Why preloading stopped ("" while it goes on or after it finished).
  const std::string& failure() const { return _failure; }
  double preloadingProgressValue() const { return _preloadingProgressValue; }

  // The first "{r}" of a value replaced by the index; later ones stay.
  static std::string substituteIndex(std::string value, int index);
  // The recognised entries of a list's text in document order; other types are passed over.
  static AssetList readAssetList(std::string_view text, int index);

 private:
  enum class Stage { Created, SharedList, SharedAssets, PlatformList, PlatformAssets, Actions, Complete };

  void loadListFile(Stage stage, const std::string& folder);
  void loadAssets(Stage stage, const std::string& folder);
  void addEntry(BatchResourceLoader& batch, const AssetEntry& entry);
  void prepareActions();
  void onBatchEnded(bool failed);
  void finishAssets();
  void runNextAction();
  void onActionEnded(platform::Event& event);
  void listenTo(IApplicationPreloaderAction& action, bool on);
  void finish();
  void stop(const std::string& why);
  void reportProgress(double value);
  void startTimer();
  void stopTimer();
  void onTimer();
  void traceBatchProgress();

  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<IScreenResolutionResolver> _screenResolver;
  std::shared_ptr<ApplicationPreloaderView> _preloaderView;
  double _initializationTime = 0;
  double _time = 0;
  PreloaderActions _actions;
  int _currentActionIdx = -1;
  double _summaryActionsLoadingWeight = 0;
  double _preloadingProgressValue = 0;
  std::shared_ptr<BatchResourceLoader> _batchLoader;
  std::shared_ptr<ISkeletalAnimationManager> _skeletalAnimationManager;
  std::shared_ptr<IFileManager> _fileManager;
  std::shared_ptr<ITextureManager> _textureManager;
  std::shared_ptr<IResourceManager> _resourceManager;
  std::shared_ptr<platform::IRuntime> _runtime;
  platform::IRuntime::TimerId _timer = 0;
  Stage _stage = Stage::Created;
  std::string _folder;
  std::string _failure;
  double _lastTracedProgress = -1;
  platform::Listener _actionListener;
  platform::Listener _batchCompleteListener;
  platform::Listener _batchErrorListener;
  platform::Listener _frameListener;
};

}  // namespace pelloria
