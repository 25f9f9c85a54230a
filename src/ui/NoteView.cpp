/*
 * Builds the render dialog: a QTextBrowser on an offline document filled with the stored note,
 * whose link clicks are converted back to stored bytes and handed to openLink, and a Close button
 * that rejects the dialog.
 */
#include "NoteView.h"

#include "platform/qt/OfflineRichText.h"
#include "platform/qt/QtText.h"
#include "ui/NoteDocument.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

NoteView::NoteView(std::string_view storedNote, const QString& title, LinkOpener openLink, QWidget* parent)
    : QDialog(parent) {
    setObjectName("NoteView");
    setWindowTitle(title);
    resize(520, 380);
    auto* column = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("NoteBrowser");
    browser_->setDocument(new OfflineTextDocument(browser_));
    // The browser does not navigate, so anchorClicked is the only thing a click on a link does.
    browser_->setOpenLinks(false);
    loadStoredNote(*browser_->document(), storedNote);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [openLink = std::move(openLink)](const QUrl& url) { openLink(storedBytes(url.toString())); });
    column->addWidget(browser_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}
