#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace pelloria::assetgen {

// Writes the file unless it already holds exactly these bytes, so an unchanged output keeps its
// time stamp and nothing that depends on it is rebuilt. Throws when the file cannot be written.
void writeIfChanged(const std::filesystem::path& path, std::string_view bytes);
void writeIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace pelloria::assetgen
