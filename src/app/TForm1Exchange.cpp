// The main window's handlers for importing and exporting browser bookmarks.
#include "app/TForm1.h"

#include "app/BookmarkCommands.h"
#include "app/BookmarkDialogs.h"
#include "exchange/BookmarkImport.h"
#include "platform/qt/DownloadFolder.h"

void TForm1::ImportBookmarks1Click() {
    // A bookmark file is usually one just exported from a browser or a bookmark service, and downloaded.
    if (auto choice =
            chooseBookmarkImport(services_.browserWindows.bookmarkFiles(), services_.dialogs, downloadFolder(), this))
        importBookmarkChoice(*choice);
}

void TForm1::ExportBookmarks1Click() {
    if (auto choice =
            chooseBookmarkExport(linksTree_.selectedCount(), services_.dialogs, documents_.infoFolder(), this))
        exportBookmarks(linksTree_, *choice, services_.backgroundWork, services_.dialogs);
}

void TForm1::importBookmarkFile(const std::string& path, BookmarkFileContent content) {
    UndoStepScope step(undo_, "Import Bookmarks");
    if (attachBookmarks(linksTree_, std::move(content), {path, "", true}, services_.dialogs, services_.clock,
                        todayText()))
        GetBookmarks1Click();
}

void TForm1::importBookmarkPath(const std::string& path) {
    UndoStepScope step(undo_, "Import Bookmarks");
    importBookmarkChoice({path, "", true});
}

// The tag list's group view is rebuilt so that it lists the new group.
void TForm1::importBookmarkChoice(const BookmarkImportChoice& choice) {
    if (importBookmarks(linksTree_, choice, services_.backgroundWork, services_.dialogs, services_.clock, todayText()))
        GetBookmarks1Click();
}
