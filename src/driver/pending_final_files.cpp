// Placeholder for the final writer until it is built.
#include "world/final_files.h"

namespace world {
void writeFinalFiles(platform::Console&, platform::DiskSpace&, platform::StagedFiles&,
                     const platform::GameFileNames&, const FinalFileInputs&) {}
}  // namespace world
