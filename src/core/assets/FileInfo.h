#pragma once

#include <optional>
#include <string>

namespace pelloria {

// The description of one of the application's files: the name as listed, the url read (the
// name with the root path in front) and its type, given or taken from the extension.
class FileInfo {
 public:
  static constexpr int UNDEFINED_TYPE = 0;
  static constexpr int IMAGE_TYPE = 1;
  static constexpr int STRING_TYPE = 2;
  static constexpr int BINARY_TYPE = 3;

  // Type 0 takes the type from the extension; 1 and 2 stay; any other value is 3.
  explicit FileInfo(std::string name, int type = UNDEFINED_TYPE);

  // The type a name's extension gives: compared case-sensitively, a query ("?...") ignored.
  static int typeOf(const std::string& name);

  int type() const { return _type; }
  const std::string& name() const { return _name; }
  const std::string& url() const { return _url; }
  // Without the dot; none when the name holds no "." or the type was given.
  const std::optional<std::string>& extension() const { return _extension; }
  // Every call puts the root in front again.
  void addRootPath(const std::string& root) { _url = root + _url; }

 private:
  int _type;
  std::string _name;
  std::string _url;
  std::optional<std::string> _extension;
};

}  // namespace pelloria
