/*
 * Builds the two modal Qt dialogs behind the bookmark commands and turns what was picked into a
 * choice. The import dialog lists one row per profile, then a last row for a file, and maps the
 * row back to the profile with the same index. The export dialog accepts only when the path is not
 * blank. Every widget is parented to the dialog on the stack, so it is read after exec() returns
 * and freed with the dialog.
 */
#include "BookmarkDialogs.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Any name matches, so a file with no extension, such as Bookmarks or places.sqlite, can be
// chosen.
constexpr const char* kAnyFile = "Bookmark files (HTML, places.sqlite, Bookmarks)|*";

} // namespace

std::optional<BookmarkImportChoice> chooseBookmarkImport(const std::vector<BookmarkSourceFile>& profiles,
                                                         Dialogs& dialogs, const std::string& startFolder,
                                                         QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ImportBookmarksDialog"));
    dialog.setWindowTitle(QStringLiteral("Import Bookmarks"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("&Import from:"), &dialog);
    auto* sources = new QListWidget(&dialog);
    sources->setObjectName(QStringLiteral("sources"));
    // The buddy makes the label's "&I" mnemonic move focus to the list.
    label->setBuddy(sources);
    for (const BookmarkSourceFile& p : profiles) {
        auto* row = new QListWidgetItem(displayString(p.label), sources);
        row->setToolTip(displayString(p.path));
    }
    // The file row comes last, at index profiles.size().
    new QListWidgetItem(QStringLiteral("Bookmarks file…"), sources);
    // Row 0 is the first profile or, with no profiles, the file row.
    sources->setCurrentRow(0);
    auto* leaveOut = new QCheckBox(QStringLiteral("&Leave out bookmarks already in the collection"), &dialog);
    leaveOut->setObjectName(QStringLiteral("leaveOutKnown"));
    leaveOut->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Import"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-clicking or pressing Enter on a row accepts the dialog just as "Import" does.
    QObject::connect(sources, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(sources);
    layout->addWidget(leaveOut);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    BookmarkImportChoice choice;
    choice.leaveOutKnown = leaveOut->isChecked();
    const int row = sources->currentRow();
    // Any row outside the profiles is the file row (or none is current), so the user is asked for
    // a file next.
    if (row >= 0 && row < static_cast<int>(profiles.size())) {
        choice.path = profiles[static_cast<std::size_t>(row)].path;
        choice.label = profiles[static_cast<std::size_t>(row)].label;
        return choice;
    }
    // The label stays empty, so the group is named after the file; cancelling here cancels the
    // whole import.
    const std::optional<std::string> file = dialogs.askOpenFileName({"Import Bookmarks", startFolder, kAnyFile, ""});
    if (!file)
        return std::nullopt;
    choice.path = *file;
    return choice;
}

std::optional<BookmarkExportChoice> chooseBookmarkExport(int selectedCount, Dialogs& dialogs,
                                                         const std::string& startFolder, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ExportBookmarksDialog"));
    dialog.setWindowTitle(QStringLiteral("Export Bookmarks"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("&File:"), &dialog);
    // The folder is joined to the name with no separator, so startFolder is expected to end in
    // one.
    auto* path = new QLineEdit(displayString(startFolder + "bookmarks.html"), &dialog);
    path->setObjectName(QStringLiteral("path"));
    label->setBuddy(path);
    auto* browse = new QPushButton(QStringLiteral("&Browse…"), &dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(path, 1);
    row->addWidget(browse);
    auto* selectedOnly = new QCheckBox(QStringLiteral("&Selected items only"), &dialog);
    selectedOnly->setObjectName(QStringLiteral("selectedOnly"));
    // 0 selected leaves the box off and disabled, 1 leaves it on offer but unticked, and 2 or more
    // tick it.
    selectedOnly->setChecked(selectedCount > 1);
    selectedOnly->setEnabled(selectedCount > 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export"));
    // A blank or spaces-only path does not close the dialog; the button does nothing.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (!path->text().trimmed().isEmpty())
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A cancelled save dialog leaves the typed path as it was.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        if (auto chosen =
                dialogs.askSaveFileName({"Export Bookmarks", startFolder, "HTML bookmark files|*.html", "html"}))
            path->setText(displayString(*chosen));
    });
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(selectedOnly);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The trimmed text is turned back into stored bytes; a disabled box is never ticked, so it
    // gives false.
    return BookmarkExportChoice{storedBytes(path->text().trimmed()), selectedOnly->isChecked()};
}
