// "wendelmoor --check-links [FILE.goto]": checks every link of a collection as last saved, without a
// display, and writes one line per link checked to standard output (see reportLine); the progress
// goes to standard error when it is a terminal. The results are kept beside the collection, as the
// check window keeps them, so that the next check can confirm a dead link.
#pragma once

#include <string>

// The exit status: 0 when no link is dead, moved or missing, 1 when one is, 2 for an error.
int runLinkCheckCommand(int& argc, char** argv, const std::string& collectionPath);
