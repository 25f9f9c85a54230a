// The window's side of the desktop: starting hidden, the requests of a second start, and starting
// with the desktop.
#include "TForm1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

void TForm1::setUpDesktop() {
    QAction* entry = actionFor("StartWithTheDesktop1Click");
    QAction* service = actionAt("Service");
    if (!entry || !service || !service->menu())
        return;
    entry->setChecked(services_.autostart.enabled());
    connect(service->menu(), &QMenu::aboutToShow, this,
            [this, entry] { entry->setChecked(services_.autostart.enabled()); });
}

void TForm1::StartWithTheDesktop1Click() {
    if (const std::string error = services_.autostart.setEnabled(!services_.autostart.enabled()); !error.empty())
        services_.dialogs.showError(error);
    if (QAction* entry = actionFor("StartWithTheDesktop1Click"))
        entry->setChecked(services_.autostart.enabled());
}

void TForm1::startHidden() { trayCommands_.startHidden(); }

void TForm1::HandOverRequest(std::string_view verb, const std::string& argument) {
    if (verb != "open" && verb != "import" && verb != "show")
        return; // a request of a later version
    // The window comes first, so that what the request says is said over it.
    trayCommands_.bringBack();
    if (verb != "show" && QApplication::activeModalWidget()) {
        // A dialog may be working on the outline (the properties of an item): the collection is
        // changed once it has closed.
        QTimer::singleShot(300, this, [this, verb = std::string(verb), argument] { HandOverRequest(verb, argument); });
        return;
    }
    if (verb == "open") {
        documentCommands_.openCollection(argument);
        showOpenedFile();
    } else if (verb == "import") {
        importBookmarkPath(argument);
    }
}
