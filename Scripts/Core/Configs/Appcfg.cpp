/*
 * Holds the definitions of the asset settings; only BundlePath can change at run time.
 */
#include "Core/Configs/Appcfg.h"

namespace Core::Configs {

std::string Appcfg::BundlePath = "";
const std::string Appcfg::MoldExtension = ".json";

}  // namespace Core::Configs
