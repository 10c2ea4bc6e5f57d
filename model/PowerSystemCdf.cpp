// The model's own IEEE Common Data Format writer.
#include "model/PowerSystem.h"

namespace orv {

bool PowerSystem::ExportCDF(const char*) {
    // Not built yet: no file is written.
    return false;
}

}  // namespace orv
