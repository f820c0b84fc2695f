// Desktop entry point: picks the runtime, builds the game's root object and runs it.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AndroidApplicationStarter.h"
#include "app/BaseApplicationConfigurator.h"
#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/Version.h"
#include "core/modules/exceptions/ModuleError.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "game/GameFlowDirector.h"
#include "platform/audio/AudioDevice.h"
#include "platform/runtime/DecimalText.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/SdlRuntime.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace {

using pelloria::platform::IRuntime;

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_STALLED = 3;
constexpr int EXIT_START_FAILED = 4;

constexpr const char* USAGE = R"(usage: pelloria [options]
  --headless        run on virtual time with no window (stop it with --frames or --seconds)
  --frames N        stop after N frames
  --seconds S       stop after S seconds (virtual when headless, real in a window)
  --data-dir DIR    keep the local stores in DIR
  --window WxH      window or stage size in pixels (default 480x762)
  --level N         open level N straight away instead of the title screen
  --input FILE      feed the timed touches and keys of FILE to a headless run
  --version         print the version and exit
  --help            print this text and exit
)";

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::int64_t frames = 0;
  double seconds = 0;
  std::string dataDir;
  pelloria::platform::StageSize window{static_cast<int>(pelloria::ScreenProperties::ORIGINAL_DIMENSIONS.x),
                                      static_cast<int>(pelloria::ScreenProperties::ORIGINAL_DIMENSIONS.y)};
  std::optional<std::int64_t> level;
  std::optional<pelloria::platform::InputScript> input;
};

std::invalid_argument badValue(std::string_view flag, const char* needs, const std::string& text) {
  return std::invalid_argument(std::string(flag) + " needs " + needs + ", not '" + text + "'");
}

// Plain decimal digits only: no sign, blank, fraction, exponent or hexadecimal prefix.
std::int64_t wholeNumber(std::string_view flag, const std::string& text, std::int64_t largest) {
  const std::string needs = largest == std::numeric_limits<std::int64_t>::max()
                                ? "a whole number from 1 up"
                                : "a whole number from 1 to " + std::to_string(largest);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::from_chars(text.data(), end, value).ptr != end || value < 1 || value > largest)
    throw badValue(flag, needs.c_str(), text);
  return value;
}

double positiveNumber(std::string_view flag, const std::string& text) {
  const auto value = pelloria::platform::plainDecimal(text);
  if (!value || !(*value > 0)) throw badValue(flag, "a finite number above 0", text);
  return *value;
}

pelloria::platform::StageSize windowSize(const std::string& text) {
  constexpr std::int64_t LARGEST_SIDE = 16384;
  const auto x = text.find('x');
  if (x == std::string::npos) throw badValue("--window", "WxH (such as 480x762)", text);
  return {static_cast<int>(wholeNumber("--window", text.substr(0, x), LARGEST_SIDE)),
          static_cast<int>(wholeNumber("--window", text.substr(x + 1), LARGEST_SIDE))};
}

// An empty folder would silently mean the player's own stores.
std::string folder(std::string_view flag, std::string text) {
  if (text.empty()) throw badValue(flag, "a folder", text);
  return text;
}

pelloria::platform::InputScript inputScript(const std::string& path) {
  try {
    return pelloria::platform::InputScript::read(path);
  } catch (const pelloria::platform::InputScript::Error& error) {
    throw std::invalid_argument("--input " + path + ", " + error.what());
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(std::string("--input ") + error.what());
  }
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(flag) + " needs a value");
      return argv[++i];
    };
    if (flag == "--headless") options.headless = true;
    else if (flag == "--help") options.help = true;
    else if (flag == "--version") options.version = true;
    else if (flag == "--frames") options.frames = wholeNumber(flag, value(), std::numeric_limits<std::int64_t>::max());
    else if (flag == "--seconds") options.seconds = positiveNumber(flag, value());
    else if (flag == "--data-dir") options.dataDir = folder(flag, value());
    else if (flag == "--window") options.window = windowSize(value());
    else if (flag == "--level") options.level = wholeNumber(flag, value(), pelloria::GameProperties::NUM_LEVELS);
    else if (flag == "--input") options.input = inputScript(value());
    else throw std::invalid_argument("unknown option " + std::string(flag));
  }
  if (options.input && !options.headless) throw std::invalid_argument("--input needs --headless");
  return options;
}

std::shared_ptr<IRuntime> makeRuntime(const Options& options) {
  const pelloria::platform::RuntimeBase::RunLimits limits{options.frames, options.seconds};
  if (options.headless) {
    pelloria::platform::HeadlessRuntime::Options headless;
    headless.stage = options.window;
    headless.limits = limits;
    headless.awaitsTransfers = true;  // nobody steers the run: the same frames whatever the load
    auto runtime = std::make_shared<pelloria::platform::HeadlessRuntime>(headless);
    if (options.input) options.input->schedule(*runtime);
    return runtime;
  }
  pelloria::platform::SdlRuntime::Options windowed;
  windowed.stage = options.window;
  windowed.limits = limits;
  // No sound server makes SDL's search for a device long: it runs beside the window's start.
  windowed.atVideoStart = pelloria::platform::AudioDevice::beginAttempt;
  return std::make_shared<pelloria::platform::SdlRuntime>(windowed);
}

// The game's own request to open a level at start, kept in the game's local store.
void storeLevelRequest(std::int64_t level) {
  pelloria::platform::SqliteLocalStoreProvider stores;
  pelloria::StorageManagerLocalStore store(stores, pelloria::BaseApplicationConfigurator::SHARED_OBJECT_NAME,
                                           std::nullopt);
  store.saveData(pelloria::GameFlowDirector::GO_STRAIGHT_TO_LEVEL, level);
  store.destroy();
}

int run(const Options& options) {
  if (options.level) storeLevelRequest(*options.level);
  const auto runtime = makeRuntime(options);
  const auto starter = std::make_shared<pelloria::AndroidApplicationStarter>(runtime);
  // In a window the stalled road stays on screen for a developer to see; headless runs have
  // nobody watching, so they end and say why.
  if (options.headless)
    starter->setStallHandler([&runtime](const std::string& waitingFor) {
      std::cerr << "pelloria: the start-up is stuck waiting for " << waitingFor << "\n";
      runtime->quit(EXIT_STALLED);
    });
  starter->onAddedToStage();
  const int code = runtime->run();
  const auto waitingFor = starter->startupWaitingFor();
  if (options.headless && code == 0 && !waitingFor.empty()) {
    std::cerr << "pelloria: the run ended before the game started, waiting for " << waitingFor << "\n";
    return EXIT_STALLED;
  }
  return code;
}

// The start-up frees big buffers (decoded texture pages, files read whole) once their data are
// uploaded. glibc raises its threshold for mapping a block of its own to the size of each such
// block freed, so later ones come from the heap, which keeps tens of MB it no longer uses; a fixed
// threshold hands every big block back when it is freed.
void keepBigBlocksMapped() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  keepBigBlocksMapped();
  Options options;
  try {
    options = parse(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::cerr << "pelloria: " << error.what() << "\n" << USAGE;
    return EXIT_USAGE;
  }
  if (options.help) {
    std::cout << USAGE;
    return EXIT_SUCCESS;
  }
  if (options.version) {
    std::cout << pelloria::Version::FULL() << "\n";
    return EXIT_SUCCESS;
  }
  if (!options.dataDir.empty()) setenv("PELLORIA_DATA_DIR", options.dataDir.c_str(), 1);
  // Held until every store is closed below.
  using pelloria::platform::DataFolderLock;
  const auto lock = DataFolderLock::take(pelloria::platform::SqliteLocalStoreProvider::defaultFolder());
  if (lock->outcome() == DataFolderLock::Outcome::Busy) {
    std::cerr << "pelloria: " << lock->error() << "; only one game at a time can keep its progress there\n";
    return EXIT_FAILURE;
  }
  int code = EXIT_FAILURE;
  try {
    code = run(options);
  } catch (const pelloria::modules::ModuleError& error) {
    std::cerr << "pelloria: the start-up failed: " << error.what() << "\n";
    code = EXIT_START_FAILED;
  } catch (const std::exception& error) {
    std::cerr << "pelloria: " << error.what() << "\n";
  }
  // After the game is gone, so nothing it still saves is left out: each store's file alone then
  // holds its data, and a copy of it is a whole backup.
  pelloria::platform::SqliteLocalStoreProvider::closeAll();
  return code;
}
