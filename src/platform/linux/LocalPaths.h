// Whether the path of a local item is there as the item needs it, looked up the way launching it
// would find it: a relative path from the item's working folder (or the program's own when the
// item names none or it does not exist), a program named without a folder on PATH.
#pragma once

#include "platform/LinkProbe.h"
#include "platform/linux/ShellCommands.h"

ProbeAnswer lookUpPath(const PathQuestion& question, const ShellEnvironment& environment);
