// A desktop session manager for the end-to-end tests, speaking the X session management protocol
// (XSMP, over ICE) as a desktop's session manager does at logout. It prints "SESSION_MANAGER=…" once
// it listens, then one line for each thing a client does: "registered", "interact-request",
// "interact-done cancel=0|1", "save-done success=0|1", "closed". It reads commands from standard
// input, one a line:
//   logout any    asks every client to save before a logout, allowing it to ask the user
//   logout none   the same, without letting it interact (a logout that cannot wait)
// A logout no client cancelled ends with "die" to every client; a cancelled one with "shutdown
// cancelled". Runs until standard input ends.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Client {
    SmsConn connection = nullptr;
    bool cancelled = false;
};
std::map<SmsConn, Client> clients;
std::vector<IceConn> iceConnections;

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}

Status registerClient(SmsConn connection, SmPointer, char*) {
    char* id = SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);
    std::free(id);
    clients[connection].connection = connection;
    say("registered");
    return 1;
}

void interactRequest(SmsConn connection, SmPointer, int) {
    say("interact-request");
    SmsInteract(connection);
}

void interactDone(SmsConn connection, SmPointer, Bool cancel) {
    clients[connection].cancelled = cancel;
    say("interact-done cancel=%d", cancel ? 1 : 0);
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void phase2Request(SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }

void saveYourselfDone(SmsConn connection, SmPointer, Bool success) {
    say("save-done success=%d", success ? 1 : 0);
    if (clients[connection].cancelled)
        SmsShutdownCancelled(connection);
    else
        SmsDie(connection);
}

void dropClientOf(IceConn ice);

void closeConnection(SmsConn connection, SmPointer, int count, char** reasons) {
    say("closed");
    SmFreeReasons(count, reasons);
    dropClientOf(SmsGetIceConnection(connection));
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn connection, SmPointer) { SmsReturnProperties(connection, 0, nullptr); }

Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Every local client of the test is let in: there is no authority file to share.
Bool anyHost(char*) { return True; }

// A client that went away (killed): its connection is dropped, the stand-in goes on. (ICE's own
// handler would end the process.)
void ignoreIoError(IceConn) {}

void dropClientOf(IceConn ice) {
    for (auto it = clients.begin(); it != clients.end(); ++it)
        if (SmsGetIceConnection(it->first) == ice) {
            SmsCleanUp(it->first);
            clients.erase(it);
            break;
        }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    std::erase(iceConnections, ice);
}

void logout(int interactStyle) {
    for (auto& [connection, client] : clients) {
        client.cancelled = false;
        SmsSaveYourself(connection, SmSaveBoth, True, interactStyle, False);
    }
}

} // namespace

int main() {
    IceSetIOErrorHandler(ignoreIoError);
    char error[256] = "";
    if (!SmsInitialize("wendelmoor-tests", "1", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "session_manager_stand_in: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session_manager_stand_in: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char* ids = IceComposeNetworkIdList(count, listeners);
    say("SESSION_MANAGER=%s", ids);
    std::free(ids);

    std::string line;
    for (;;) {
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < count; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn ice : iceConnections)
            watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents) {
            char c;
            if (::read(STDIN_FILENO, &c, 1) != 1)
                break;
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line == "logout any")
                logout(SmInteractStyleAny);
            else if (line == "logout none")
                logout(SmInteractStyleNone);
            line.clear();
        }
        for (int i = 0; i < count; ++i)
            if (watched[1 + i].revents) {
                IceAcceptStatus status;
                if (IceConn ice = IceAcceptConnection(listeners[i], &status)) {
                    while (IceConnectionStatus(ice) == IceConnectPending)
                        if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError)
                            break;
                    if (IceConnectionStatus(ice) == IceConnectAccepted)
                        iceConnections.push_back(ice);
                    else
                        IceCloseConnection(ice);
                }
            }
        const std::vector<IceConn> open = iceConnections;
        for (std::size_t i = 0; i < open.size(); ++i)
            if (watched[1 + count + i].revents &&
                std::find(iceConnections.begin(), iceConnections.end(), open[i]) != iceConnections.end() &&
                IceProcessMessages(open[i], nullptr, nullptr) == IceProcessMessagesIOError)
                dropClientOf(open[i]);
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
