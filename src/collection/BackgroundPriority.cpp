/*
 * Sets a process or thread to the caller's nice value plus the drop, capped at 19; a caller at 15
 * gives 19, not 25.
 */
#include "BackgroundPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>

int backgroundPriority() {
    // -1 is a valid priority, so only errno tells a failed read, which then counts as 0.
    errno = 0;
    const int own = ::getpriority(PRIO_PROCESS, 0); // the calling thread's
    return std::min((errno == 0 ? own : 0) + kBackgroundPriorityDrop, 19);
}

void lowerToBackgroundPriority(pid_t id) { ::setpriority(PRIO_PROCESS, static_cast<id_t>(id), backgroundPriority()); }
