#pragma once

namespace pelloria {

// How the analytics client treats an invalid message: drop it quietly, or raise an error.
enum class ValidationOptions { Silent = 1, RaiseErrors = 2 };

}  // namespace pelloria
