// Holds the lock of a collection as another running Wendelmoor would, until SIGTERM ends it (and
// gives the lock back): hold_lock FILE. Prints "held" once it holds it.
#include "platform/qt/LockFiles.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hold_lock FILE\n";
        return 2;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    LockFiles locks;
    std::string holder;
    if (!locks.take(argv[1], holder)) {
        std::cerr << "held by " << holder << "\n";
        return 1;
    }
    std::cout << "held" << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
