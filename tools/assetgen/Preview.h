#pragma once

#include "assetgen/Image.h"

#include <vector>

namespace pelloria::assetgen {

class Atlas;

// A play screen put together from the atlases' regions, laid out as the game lays it out, to
// judge the art in place.
Image playScreenPreview(const std::vector<const Atlas*>& atlases);
// The title screen's backdrop, logo and play button, placed the same way.
Image titleScreenPreview(const std::vector<const Atlas*>& atlases);

}  // namespace pelloria::assetgen
