/*
 * Runs one file's loading: load() resets the failure count, request() asks the source, and
 * onOutcome() stores the content, tries again or gives up. Each request carries a number, and an
 * answer whose number is no longer current is dropped. Subclasses join in through onLoaded() and
 * giveUp().
 */
#include "core/assets/BaseFile.h"

#include "platform/files/ApplicationFiles.h"
#include "platform/files/ImageDecoder.h"

namespace pelloria {

BaseFile::BaseFile(FileInfo file, std::shared_ptr<const FileSource> source, bool decodesImage)
    : _file(std::move(file)), _source(std::move(source)), _decodesImage(decodesImage), _url(_file->url()) {}

const std::string& BaseFile::path() const { return _url; }

const std::string& BaseFile::resourceId() const {
  static const std::string id = RESOURCE_ID;
  return id;
}

void BaseFile::load() {
  if (!_file) return;
  _countErrorLoaded = 0;
  request();
}

void BaseFile::request() {
  const int current = ++_request;
  _source->fetch(_url, _decodesImage,
                 [this, current](FileSource::Outcome outcome) { onOutcome(current, std::move(outcome)); }, _token);
}

void BaseFile::onOutcome(int requestNumber, FileSource::Outcome outcome) {
  if (requestNumber != _request || !_file) return;
  if (outcome.file.ok()) {
    _content = FileContent{std::move(outcome.file.bytes), std::move(outcome.image)};
    // For an image this is the size of the decoded pixels, not of the file read.
    _bytesLoaded = _bytesTotal = static_cast<double>(_content.image ? _content.image->rgba.size() : _content.bytes.size());
    _isLoaded = true;
    onLoaded();
    dispatchEventWith(platform::Event::COMPLETE);
    return;
  }
  // A path that would leave the application folder is refused for good: no further attempts.
  const bool refused = !platform::ApplicationFiles::refusal(_source->relativePath(_url)).empty();
  // The first and second failures make the count 1 and 2, below 3, so request() runs again; the
  // third makes it 3 and falls through to giveUp().
  if (!refused && ++_countErrorLoaded < MAX_ERROR_LOADED) {
    request();
    return;
  }
  giveUp(outcome.file.error.empty() ? _url : outcome.file.error);
}

void BaseFile::unload() {
  ++_request;
  _file.reset();
  _content = {};
}

}  // namespace pelloria
