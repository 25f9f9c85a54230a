// The main window's handlers for creating, clipboard, deletion, restructuring, and the drops on its
// three trees.
#include "app/TForm1.h"

#include "collection/ItemType.h"
#include "editing/CreateNewLink.h"
#include "editing/CreationCommands.h"
#include "editing/Deletion.h"
#include "editing/DragDrop.h"
#include "editing/FileDrop.h"
#include "editing/Restructure.h"
#include "editing/StreamCopy.h"
#include "exchange/DroppedLinks.h"
#include "ui/OutlineView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

namespace {

// Tells the program's trees apart in the clipboard's "Virtual Tree Reference".
std::uint32_t treeReference(TreeKind kind) { return static_cast<std::uint32_t>(kind) + 1; }

// Translates the drag helper's position into the editing layer's own enum. Nowhere, and any value
// the switch does not name, falls through to DropPosition::Nowhere, so the editing code never gets
// an unset position.
DropPosition dropPosition(OutlineDragDrop::Position position) {
    switch (position) {
    case OutlineDragDrop::Position::Above:
        return DropPosition::Above;
    case OutlineDragDrop::Position::On:
        return DropPosition::On;
    case OutlineDragDrop::Position::Below:
        return DropPosition::Below;
    case OutlineDragDrop::Position::Nowhere:
        break;
    }
    return DropPosition::Nowhere;
}

// Translates the editing layer's verdict into the action Qt reports back to the drag source.
// DropEffect::None, or any unnamed value, becomes Qt::IgnoreAction, which Qt treats as a refused
// drop.
Qt::DropAction dropAction(DropEffect effect) {
    switch (effect) {
    case DropEffect::Copy:
        return Qt::CopyAction;
    case DropEffect::Move:
        return Qt::MoveAction;
    case DropEffect::Link:
        return Qt::LinkAction;
    case DropEffect::None:
        break;
    }
    return Qt::IgnoreAction;
}

// The links another program dropped, without local files (which keep a road of their own).
std::vector<IncomingLink> linksFromOutside(const QMimeData& data) {
    // Only formats that isLinkDragFormat accepts are read, each as its type name plus its raw
    // bytes, and droppedLinks turns them into links.
    std::vector<DragFormat> formats;
    for (const QString& type : data.formats())
        if (isLinkDragFormat(type.toStdString()))
            formats.push_back({type.toStdString(), data.data(type).toStdString()});
    std::vector<IncomingLink> links = droppedLinks(formats);
    // Entries with a file address are removed here. A drag that carries only local files therefore
    // yields an empty list, and both callers fall back to their file handling.
    std::erase_if(links, [](const IncomingLink& link) { return isFileAddress(link.address); });
    return links;
}

} // namespace

// Must run before any editing handler, because those handlers dereference linksClipboard_ and pass
// editingHost_. The host's three callbacks open an item's properties, move the focus to the title
// box, and call GetBookmarks1Click.
void TForm1::setUpEditing() {
    editingHost_ = EditingHost{
        [this](Node* item) { LinkProps(item); },
        [this] { parts_.titleEdit->setFocus(Qt::OtherFocusReason); },
        [this] { GetBookmarks1Click(); },
    };
    // The clipboard is given the links tree's reference (TreeKind::Links plus one) and this
    // process's id along with the tree.
    linksClipboard_ = std::make_unique<OutlineClipboard>(linksTree_, treeReference(TreeKind::Links),
                                                         static_cast<std::uint32_t>(QCoreApplication::applicationPid()),
                                                         services_.clipboard, services_.dialogs);
    // All three views get a drag helper that routes to the same member, with the view as the
    // receiver. Drops on the side trees therefore go through the same rules as drops on the
    // outline.
    for (OutlineView* view : {parts_.linksTree, parts_.marksTree, parts_.dirTree}) {
        auto* dragDrop = new OutlineDragDrop(*view);
        dragDrop->setHandler(
            [this, view](const OutlineDragDrop::Drop& drop) { return LinksTreeDragDrop(*view, drop); });
    }
}

// An outside drop onto the links tree that carries link formats goes to linksDropped. Any other
// drop, including an outside drop of files only, is described as a request. For example, dragging
// from marksTree with Ctrl held gives source SideTree and keys {false, true, false}.
Qt::DropAction TForm1::LinksTreeDragDrop(OutlineView& receiver, const OutlineDragDrop::Drop& drop) {
    if (!drop.source && drop.data && &receiver == parts_.linksTree)
        if (const std::vector<IncomingLink> links = linksFromOutside(*drop.data); !links.empty())
            return linksDropped(links, drop);
    // Opened before the request is handled, so every change the drop makes is undone as one "Drag
    // and Drop" step.
    UndoStepScope step(undo_, "Drag and Drop");
    const DragSource source = !drop.source                      ? DragSource::Outside
                              : drop.source == parts_.linksTree ? DragSource::Outline
                                                                : DragSource::SideTree;
    const DropKeys keys{drop.modifiers.testFlag(Qt::ShiftModifier), drop.modifiers.testFlag(Qt::ControlModifier),
                        drop.modifiers.testFlag(Qt::AltModifier)};
    const Drop request{source, drop.offered.testFlag(Qt::CopyAction), keys, drop.target, dropPosition(drop.position)};
    // The leading :: calls the free function of the same name. Without it this member would call
    // itself.
    return dropAction(::LinksTreeDragDrop(linksTree_, receiver.outlineModel().outline(), request, services_.dialogs));
}

// Prefers Copy, then Link, then Move among the actions the source offered. A browser offering Copy
// and Link gets CopyAction.
Qt::DropAction TForm1::linksDropped(const std::vector<IncomingLink>& links, const OutlineDragDrop::Drop& drop) {
    UndoStepScope step(undo_, "Drop Links");
    LinksDropped(linksTree_, links, drop.target, dropPosition(drop.position));
    return drop.offered.testFlag(Qt::CopyAction)   ? Qt::CopyAction
           : drop.offered.testFlag(Qt::LinkAction) ? Qt::LinkAction
                                                   : Qt::MoveAction;
}

// Accepts any URL, local or not, and any drag whose link formats hold at least one non-file link.
bool TForm1::windowTakesDrop(const QMimeData& data) const { return data.hasUrls() || !linksFromOutside(data).empty(); }

void TForm1::windowDrop(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    // Links are used only when the drag holds no local files. They go onto the focused item.
    // Otherwise filesDropped receives the local paths, which may be an empty list.
    if (const std::vector<IncomingLink> links = linksFromOutside(data); paths.empty() && !links.empty()) {
        UndoStepScope step(undo_, "Drop Links");
        LinksDropped(linksTree_, links, linksTree_.focused(), DropPosition::On);
        return;
    }
    filesDropped(paths);
}

// One "Drop Files" undo step covers every path in the list.
void TForm1::filesDropped(const std::vector<std::string>& paths) {
    UndoStepScope step(undo_, "Drop Files");
    FilesDropped(linksTree_, paths);
}

// ---- handlers ----

void TForm1::CutLink_mpClick() { linksClipboard_->CutNode(); }
// These rely on setUpEditing having created linksClipboard_.
void TForm1::CopyLink_mpClick() { linksClipboard_->CopyNode(); }
void TForm1::PasteLink_mpClick() { linksClipboard_->PasteNode(); }
void TForm1::CloneItems1Click() { CloneItems(linksTree_); }
void TForm1::DeleteLink_mpClick() { DelNode(linksTree_); }

// The creation commands take editingHost_, so a new item can open its properties or put the focus
// in the title box.
void TForm1::AddRootLink_mpClick() { AddRootLink(linksTree_, editingHost_); }
void TForm1::AddChildLink_mpClick() { AddChildLink(linksTree_, editingHost_); }
void TForm1::AddItemRight1Click() { AddItemRight(linksTree_, editingHost_); }
void TForm1::AddItemLeft1Click() { AddItemLeft(linksTree_, editingHost_); }
void TForm1::InsertLinkBefore_mpClick() { InsertLinkBefore(linksTree_, editingHost_); }
void TForm1::InsertLinkAfter_mpClick() { InsertLinkAfter(linksTree_, editingHost_); }
void TForm1::AddLinkFromClipboard_mpClick() { AddLinkFromClipboard(linksTree_, services_.clipboard, editingHost_); }

// Each menu entry passes a fixed ItemType to one shared insertion routine.
void TForm1::InsertGroup1Click() { InsertByType(linksTree_, editingHost_, ItemType::Group); }
void TForm1::InsertURL1Click() { InsertByType(linksTree_, editingHost_, ItemType::Url); }
void TForm1::InsertFolder1Click() { InsertByType(linksTree_, editingHost_, ItemType::Folder); }
void TForm1::InsertFile1Click() { InsertByType(linksTree_, editingHost_, ItemType::File); }
void TForm1::InsertApplicationItem1Click() { InsertByType(linksTree_, editingHost_, ItemType::Application); }
void TForm1::InsertGoogleSearch1Click() { InsertByType(linksTree_, editingHost_, ItemType::GoogleSearch); }
void TForm1::InsertEmailItem1Click() { InsertByType(linksTree_, editingHost_, ItemType::Email); }
void TForm1::InsertInfoItem1Click() { InsertByType(linksTree_, editingHost_, ItemType::Note); }
void TForm1::InsertWarningItem1Click() { InsertByType(linksTree_, editingHost_, ItemType::Warning); }
void TForm1::InsertPrintItem1Click() { InsertByType(linksTree_, editingHost_, ItemType::PrintJob); }

// Restructuring acts on the links tree only, never on the side trees.
void TForm1::Up1Click() { MoveItemsUp(linksTree_); }
void TForm1::Down1Click() { MoveItemsDown(linksTree_); }
void TForm1::Right1Click() { MoveItemsRight(linksTree_); }
void TForm1::Left1Click() { MoveItemsLeft(linksTree_); }
void TForm1::GroupItems1Click() { GroupItems(linksTree_); }

// Each entry hands SetItemType its own ItemType for the links tree.
void TForm1::GroupFolder1Click() { SetItemType(linksTree_, ItemType::Group); }
void TForm1::URL1Click() { SetItemType(linksTree_, ItemType::Url); }
void TForm1::Folder1Click() { SetItemType(linksTree_, ItemType::Folder); }
void TForm1::File1Click() { SetItemType(linksTree_, ItemType::File); }
void TForm1::Application1Click() { SetItemType(linksTree_, ItemType::Application); }
void TForm1::GoogleSearch1Click() { SetItemType(linksTree_, ItemType::GoogleSearch); }
void TForm1::SavedPage1Click() { SetItemType(linksTree_, ItemType::SavedPage); }
void TForm1::Email1Click() { SetItemType(linksTree_, ItemType::Email); }
void TForm1::Note1Click() { SetItemType(linksTree_, ItemType::Note); }
void TForm1::PrintJob1Click() { SetItemType(linksTree_, ItemType::PrintJob); }
void TForm1::Warning1Click() { SetItemType(linksTree_, ItemType::Warning); }
void TForm1::AutoFill1Click() { SetItemType(linksTree_, ItemType::AutoFill); }
