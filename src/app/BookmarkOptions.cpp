/*
 * Picks "--import" and "--export" with their files from the raw arguments, as "--name FILE" or
 * "--name=FILE". It then acts on them before any window exists: export writes the default
 * collection and gives an exit status, and import reads the file and keeps its content for the
 * window.
 */
#include "BookmarkOptions.h"

#include "collection/Documents.h"
#include "exchange/BookmarkExport.h"

#include <string_view>

BookmarkOptions bookmarkOptions(int argc, char** argv) {
    BookmarkOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each argument is checked against both names; a later use of an option replaces the file
        // of an earlier one. The value after a bare name is taken as the file, even if it starts
        // with "--".
        for (auto [name, target] : {std::pair{std::string_view("--import"), &options.importFile},
                                    std::pair{std::string_view("--export"), &options.exportFile}}) {
            if (arg == name) {
                // A bare name as the last argument leaves no file, so the scan stops with an
                // error.
                if (i + 1 >= argc) {
                    options.error = std::string(name) + " needs a file name.";
                    return options;
                }
                *target = argv[++i];
            } else if (arg.starts_with(std::string(name) + "=")) {
                *target = std::string(arg.substr(name.size() + 1));
            }
        }
    }
    return options;
}

std::optional<int> runBookmarkOptions(BookmarkOptions& options, const std::string& programFolder,
                                      std::ostream& errors) {
    // A missing file name ends the program with status 2, before anything is read or written.
    if (!options.error.empty()) {
        errors << "wendelmoor: " << options.error << "\n";
        return 2;
    }
    // Export is checked first, so when both options are given only the export runs and the import
    // is ignored. It exports the default collection in the program's folder.
    if (options.exportFile) {
        const std::string collection = Documents::defaultCollectionPathIn(programFolder);
        const std::string error = exportCollectionFile(collection, *options.exportFile);
        if (!error.empty()) {
            errors << "wendelmoor: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (options.importFile) {
        try {
            // A file that reads ends with nullopt, so the program goes on and the window adds
            // options.imported later.
            options.imported = readBookmarkFile(*options.importFile);
        } catch (const std::exception& e) {
            errors << "wendelmoor: " << e.what() << "\n";
            return 1;
        }
    }
    return std::nullopt;
}
