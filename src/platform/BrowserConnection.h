// "Connect Browsers…": the manifests in the user's browser folders that let each browser start
// Wendelmoor's messaging host for its extension.
#pragma once

#include <string>

struct BrowserConnectionReport {
    std::string text; // what was written where, and what could not be, for the user
    bool failed = false;
};

class BrowserConnection {
public:
    virtual ~BrowserConnection() = default;
    // Writes the manifests for the browsers the user has.
    virtual BrowserConnectionReport connect() = 0;

    // Where no browser folders are known: nothing is written, and that is said.
    static BrowserConnection& none();
};

inline BrowserConnection& BrowserConnection::none() {
    struct None : BrowserConnection {
        BrowserConnectionReport connect() override { return {"No browser folders are known to this program.", true}; }
    };
    static None none;
    return none;
}
