// The files that keep work safe when its collection cannot take it, found again by their names:
// - beside a damaged collection "name.goto": "name.recovered.goto", then "name.recovered-2.goto"…,
//   where what could be read and the work done afterwards are saved (the damaged file is never
//   written);
// - in the data folder, when the start collection "name.goto" could not be opened at all:
//   "name.unsaved.goto", then "name.unsaved-2.goto"…, where the work of that run is saved when nobody
//   can be asked where to save it.
// A new one never takes the name of a file that exists. These files, like backups, are written as
// private files (never through a symbolic link, readable by their owner only).
#pragma once

#include <string>
#include <vector>

// The first free recovery name for a damaged collection.
std::string freeRecoveryPathFor(const std::string& damagedPath);
// The newest recovery file of a damaged collection that was written after the damaged file was last
// changed (a regular file, not a link), or empty: the work goes on there instead of in a new one.
std::string newerRecoveryOf(const std::string& damagedPath);

// The first free unsaved-work name in the data folder (ends with "/") for a start collection.
std::string freeUnsavedPathFor(const std::string& dataFolder, const std::string& refusedPath);
// The unsaved-work files in the data folder, by name.
std::vector<std::string> unsavedFilesIn(const std::string& dataFolder);

// True for a recovery or unsaved-work file's name.
bool isRecoveryFile(const std::string& path);
// The collection a recovery or unsaved-work file keeps the work of ("/a/links.goto" for
// "/a/links.recovered-2.goto"; the data folder's "links.goto" for "links.unsaved.goto"), or empty.
std::string originOfRecovery(const std::string& path);
