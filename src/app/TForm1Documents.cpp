// The main window's document commands and the roads that end the program: "Open", "Save",
// "Save As", "Restore Backup…", "Quit", closing the window, the session ending and a termination
// signal; and the commands of the same group, the properties of an item and the title row. What
// happens to the work is decided by DocumentCommands.
#include "app/TForm1.h"

#include "app/BackupCommands.h"
#include "collection/ItemOperations.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QSessionManager>

void TForm1::Open2Click() {
    documentCommands_.Open2Click();
    showOpenedFile();
}

void TForm1::Save_mp_Click() {
    documentCommands_.Save_mp_Click();
    showOpenedFile();
}

void TForm1::SaveAs_mp_Click() {
    documentCommands_.SaveAs_mp_Click();
    showOpenedFile();
}

void TForm1::RestoreBackup1Click() {
    const std::vector<BackupEntry> backups = backupEntries(documents_.collectionsWithBackups());
    if (backups.empty()) {
        services_.dialogs.showMessage(kNoBackups);
        return;
    }
    QStringList rows;
    for (const BackupEntry& backup : backups)
        rows << displayString(backup.caption);
    if (const std::optional<int> chosen = askBackup_(rows))
        RestoreBackup(linksTree_, backups[static_cast<std::size_t>(*chosen)].path, services_.dialogs);
}

void TForm1::showOpenedFile() { parts_.openedFilePanel->setText(displayString(documents_.statusText())); }

void TForm1::Props_mpClick() {
    if (Node* item = Targets::firstSelectedItem(linksTree_))
        LinkProps(item);
    else
        services_.dialogs.showMessage(kNoSelection);
}

void TForm1::SpeedButton9Click() { Props_mpClick(); }

void TForm1::TitleRbPanelClick() { storeTitle(linksTree_.focused()); }

void TForm1::Exit_mpClick() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
    // The session ending closes the window after its save: what was settled then is not asked again.
    const EndingQuestions questions =
        sessionEnding_ ? EndingQuestions{[] { return false; }, [] { return true; }} : EndingQuestions{};
    const bool mayEnd = ending_ || documentCommands_.mayEnd(questions);
    event->setAccepted(mayEnd || ending_); // told to stop meanwhile: the work is saved
    showOpenedFile();
}

void TForm1::commitDataRequest(QSessionManager& manager) {
    sessionEnding_ = documentCommands_.mayEnd(
        {[&manager] { return manager.allowsInteraction(); }, [&manager] { return manager.allowsErrorInteraction(); }});
    if (!sessionEnding_)
        manager.cancel();
}

void TForm1::endWithoutAsking() {
    if (ending_ || !documentCommands_.mayEnd({[] { return false; }, [] { return false; }}))
        return;
    ending_ = true;
    // A dialog open now (a message at start, a question) is closed: its answer no longer matters.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    close();
    QCoreApplication::quit();
}
