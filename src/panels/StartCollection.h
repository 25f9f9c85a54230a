// What start-up does with the collection it has just loaded, from one walk over the outline instead
// of one walk each (StartWalk.h, made while the collection was read when the preload read it): every
// item's fired flag cleared (as SetFlags does), its hot key registered (as AddLinksHotKeys does), and
// the items with a time made the timer's list.
#pragma once

#include "collection/StartWalk.h"
#include "panels/TimedActions.h"
#include "platform/HotKeyService.h"

void PrepareStartCollection(StartWalk walk, HotKeyService& hotKeys, TimedActions& timedItems);
