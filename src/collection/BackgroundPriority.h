// Work done beside the window for an automatic save (the process that makes the bytes, the thread that
// writes them to the file) runs below the program's priority: making and copying the bytes of a large
// collection keeps a processor busy for a good part of a second, and on a machine with few processors
// the window would otherwise wait its turn behind that work. Lowered by ten steps, not to the least, so
// that other busy programs do not hold a snapshot's process back past the alarm that ends a hung one.
#pragma once

#include <sys/types.h>

// How many steps (of the nice value) below the program's priority background work runs.
constexpr int kBackgroundPriorityDrop = 10;

// The priority background work runs at: kBackgroundPriorityDrop steps below the calling thread's.
int backgroundPriority();

// Lowers the process or thread `id` to backgroundPriority() (a thread's id lowers that thread alone).
// A system that refuses changes nothing but the window's share of the processor.
void lowerToBackgroundPriority(pid_t id);
