/*
 * Takes the name from EncryptionModule; _version is inherited, so the constructor body sets it.
 */
#include "core/crypto/EncryptionModuleInfo.h"

#include "core/crypto/EncryptionModule.h"

namespace pelloria {

EncryptionModuleInfo::EncryptionModuleInfo() : BaseModuleInfo(EncryptionModule::MODULE_NAME) { _version = "1.0.0"; }

}  // namespace pelloria
