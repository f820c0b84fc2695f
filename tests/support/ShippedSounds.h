#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pelloria::test {

// The files of the game's sound list, in the list's order, as read from a built application folder.
std::vector<std::vector<std::uint8_t>> shippedSoundFiles(const std::filesystem::path& applicationFolder);

}  // namespace pelloria::test
