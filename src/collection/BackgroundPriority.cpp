#include "BackgroundPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>

namespace {

// The calling thread's nice value lowered by `steps`, at most to the least priority.
int lowered(int steps) {
    errno = 0;
    const int own = ::getpriority(PRIO_PROCESS, 0); // the calling thread's
    return std::min((errno == 0 ? own : 0) + steps, 19);
}

} // namespace

int backgroundPriority() { return lowered(kBackgroundPriorityDrop); }

void lowerToBackgroundPriority(pid_t id) { ::setpriority(PRIO_PROCESS, static_cast<id_t>(id), backgroundPriority()); }

void lowerThisThread(int steps) { ::setpriority(PRIO_PROCESS, 0, lowered(steps)); }
