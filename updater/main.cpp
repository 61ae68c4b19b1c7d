// updater: the update patch.
#include "platform/luna.h"
#include "updater/updater.h"

int main() {
    LunaCatchEndSignals();
    return LunaEndProgram(run_updater(GetInstanceHandle(), nullptr, nullptr, SW_SHOWNORMAL));
}
