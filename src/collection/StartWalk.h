// What start-up needs of every item of the collection it opens, found in one walk over the outline:
// every item's fired flag is cleared (a time fires once a run), the hot key texts are listed once each,
// and the items with a time (with their flags cleared, those the timer may fire) are listed. The
// preload makes it on its reading thread, so that the walk over a large collection is not the
// window's to make.
#pragma once

#include "Outline.h"

#include <string>
#include <vector>

struct StartWalk {
    std::vector<std::string> hotKeyTexts; // each text once, in the order first met
    std::vector<Node*> timed;
};

StartWalk walkStartItems(Outline& links);
