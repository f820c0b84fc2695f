/*
 * Turns a url or a block of encoded bytes into an Outcome, with the work queued on the runtime's
 * background worker and the result handed to a callback. The fetch and decode methods build one
 * shared Outcome, wrap the work that fills it and leave the rest to run, the one place that needs
 * the runtime. Failures travel as text in the outcome's file error, so the callback has to look
 * there.
 */
#include "core/assets/FileSource.h"

#include "platform/files/ImageDecoder.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

FileSource::FileSource(std::shared_ptr<platform::IRuntime> runtime) : _runtime(runtime) {
  const std::string folder = runtime ? runtime->applicationDirectory() : std::string();
  // The slash makes the prefix test match a whole folder name: with "/app/" the url "/app/a.png"
  // becomes "a.png", while "/apple/a.png" stays as it is.
  _folder = folder.empty() ? std::string() : folder + "/";
  _read = [files = platform::ApplicationFiles(folder)](std::string_view path) { return files.read(path); };
}

std::string FileSource::relativePath(std::string_view url) const {
  if (!_folder.empty() && url.starts_with(_folder)) url.remove_prefix(_folder.size());
  return std::string(url);
}

void FileSource::decodeInto(Outcome& outcome) {
  if (!outcome.file.ok()) return;
  auto image = std::make_shared<platform::DecodedImage>(platform::ImageDecoder::decode(outcome.file.bytes));
  if (image->ok())
    outcome.image = std::move(image);
  else
    outcome.file.error = outcome.file.path + ": " + image->error;
  // Drops the encoded bytes whether or not decoding worked, so they are not held beside the
  // pixels.
  outcome.file.bytes = {};
}

void FileSource::fetch(const std::string& url, bool decodeImage, Done onDone, std::weak_ptr<const void> owner) const {
  fetch(url, decodeImage ? Step(decodeInto) : Step(), std::move(onDone), std::move(owner));
}

void FileSource::fetch(const std::string& url, Step then, Done onDone, std::weak_ptr<const void> owner,
                       platform::WorkLane lane) const {
  auto outcome = std::make_shared<Outcome>();
  // Names the file in the error that run writes without a runtime; otherwise the result of read
  // replaces the whole file result.
  outcome->file.path = url;
  // The work holds copies of the reader and the path, so the worker does not touch this object and
  // a later setRead affects only later fetches.
  run(outcome,
      [read = _read, path = relativePath(url), then = std::move(then), outcome] {
        outcome->file = read(path);
        if (then) then(*outcome);
      },
      std::move(onDone), std::move(owner), lane);
}

void FileSource::decode(std::vector<std::uint8_t> bytes, Done onDone, std::weak_ptr<const void> owner) const {
  auto outcome = std::make_shared<Outcome>();
  outcome->file.bytes = std::move(bytes);
  run(outcome, [outcome] { decodeInto(*outcome); }, std::move(onDone), std::move(owner));
}

void FileSource::run(std::shared_ptr<Outcome> outcome, std::function<void()> work, Done onDone,
                     std::weak_ptr<const void> owner, platform::WorkLane lane) const {
  const auto runtime = _runtime.lock();
  // Here onDone runs inside the call, before fetch or decode returns, so a caller must have its
  // state ready before asking.
  if (!runtime) {
    outcome->file.error = "no runtime to read " + outcome->file.path;
    onDone(std::move(*outcome));
    return;
  }
  runtime->runInBackground(std::move(work), [outcome, onDone = std::move(onDone)] { onDone(std::move(*outcome)); },
                           std::move(owner), lane);
}

}  // namespace pelloria
