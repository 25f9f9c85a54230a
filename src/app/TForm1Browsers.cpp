// The main window's side of the browser extension: the requests it (or another tool) hands over as
// questions, answered by the request desk, and "Service" > "Connect Browsers…".
#include "app/TForm1.h"

#include "bridge/RequestDesk.h"

#include <QApplication>
#include <QTimer>

namespace {

// A request that waits for the window asks again this often, and gives up after this long: the
// messaging host waits half a minute in all.
constexpr int kAgainAfterMs = 250;
constexpr int kLongestWaitMs = 20000;

} // namespace

RequestDesk& TForm1::requestDesk() {
    if (!requestDesk_) {
        RequestDesk::Window window{
            [this](Node* item) {
                trayCommands_.bringBack();
                showFoundItem(item);
                raise();
                activateWindow();
            },
            [this] { return undo_.stepOpen() || QApplication::activeModalWidget() != nullptr; },
        };
        requestDesk_ = std::make_unique<RequestDesk>(linksTree_, finder_, launcher_, undo_, services_.preferences,
                                                     std::move(window));
    }
    return *requestDesk_;
}

void TForm1::answerRequest(const std::string& message, RequestReply reply, int waitedMs) {
    if (std::optional<std::string> answer = requestDesk().answer(message))
        return reply(*answer);
    if (waitedMs >= kLongestWaitMs)
        return reply(RequestDesk::busyAnswer());
    QTimer::singleShot(kAgainAfterMs, this,
                       [this, message, reply, waitedMs] { answerRequest(message, reply, waitedMs + kAgainAfterMs); });
}

void TForm1::ConnectBrowsers1Click() {
    const BrowserConnectionReport report = services_.browserConnection.connect();
    report.failed ? services_.dialogs.showError(report.text) : services_.dialogs.showMessage(report.text);
}
