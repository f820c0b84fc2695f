#pragma once

#include <any>
#include <map>
#include <string>

namespace pelloria {

// A dictionary of named values of any kind: the module parameters the configurators fill and
// the game parameters the start-up hands to the game. A key that was never set is absent; a key
// set to an empty std::any is present with a null value.
using ParameterDictionary = std::map<std::string, std::any, std::less<>>;

}  // namespace pelloria
