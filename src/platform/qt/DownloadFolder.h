// Where the user's downloads go, as the desktop names the folder (the DOWNLOAD entry of the user's
// xdg-user-dirs settings, read through Qt): the folder bookmark files exported from a browser or a
// bookmark service are found in.
#pragma once

#include <string>

// That folder when it exists, else the home folder; ending with "/".
std::string downloadFolder();
