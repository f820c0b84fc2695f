// Desktop entry point: picks the runtime, builds the game's root object and runs it.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/AndroidApplicationStarter.h"
#include "core/Version.h"
#include "core/modules/exceptions/ModuleError.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/runtime/SdlRuntime.h"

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
  pelloria::platform::StageSize window{480, 762};
};

double number(std::string_view flag, const std::string& text) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !(value >= 0)) throw std::invalid_argument(std::string(flag) + " needs a number >= 0, not '" + text + "'");
  return value;
}

pelloria::platform::StageSize windowSize(const std::string& text) {
  const auto x = text.find('x');
  const auto fail = [&] { return std::invalid_argument("--window needs WxH (such as 480x762), not '" + text + "'"); };
  if (x == std::string::npos) throw fail();
  const double width = number("--window", text.substr(0, x));
  const double height = number("--window", text.substr(x + 1));
  if (width < 1 || height < 1 || width > 16384 || height > 16384) throw fail();
  return {static_cast<int>(width), static_cast<int>(height)};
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
    else if (flag == "--frames") options.frames = static_cast<std::int64_t>(number(flag, value()));
    else if (flag == "--seconds") options.seconds = number(flag, value());
    else if (flag == "--data-dir") options.dataDir = value();
    else if (flag == "--window") options.window = windowSize(value());
    else throw std::invalid_argument("unknown option " + std::string(flag));
  }
  return options;
}

std::shared_ptr<IRuntime> makeRuntime(const Options& options) {
  const pelloria::platform::RuntimeBase::RunLimits limits{options.frames, options.seconds};
  if (options.headless) {
    pelloria::platform::HeadlessRuntime::Options headless;
    headless.stage = options.window;
    headless.limits = limits;
    return std::make_shared<pelloria::platform::HeadlessRuntime>(headless);
  }
  pelloria::platform::SdlRuntime::Options windowed;
  windowed.stage = options.window;
  windowed.limits = limits;
  return std::make_shared<pelloria::platform::SdlRuntime>(windowed);
}

int run(const Options& options) {
  if (!options.dataDir.empty()) setenv("PELLORIA_DATA_DIR", options.dataDir.c_str(), 1);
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

}  // namespace

int main(int argc, char** argv) {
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
  try {
    return run(options);
  } catch (const pelloria::modules::ModuleError& error) {
    std::cerr << "pelloria: the start-up failed: " << error.what() << "\n";
    return EXIT_START_FAILED;
  } catch (const std::exception& error) {
    std::cerr << "pelloria: " << error.what() << "\n";
    return EXIT_FAILURE;
  }
}
