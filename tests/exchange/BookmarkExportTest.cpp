/*
 * Tests exporting an outline as bookmarks. collectBookmarks turns the outline, or only its
 * selection, into a bookmark tree. Its treeLines show folders with "+" and links with "-",
 * followed by the address in angle brackets, the tags in square brackets and the note in braces.
 * writeHtmlBookmarks renders that tree as HTML, which is read back with the libxml2 HTML parser.
 * exportCollectionFile goes from a saved collection file to an HTML file and returns an empty
 * string or a message naming what went wrong.
 */
#include "exchange/BookmarkExport.h"

#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "exchange/BookmarkFile.h"
#include "exchange/BookmarkImport.h"
#include "exchange/BookmarkText.h"
#include "exchange/HtmlBookmarks.h"
#include "notes/StoredNote.h"
#include "support/ScratchFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <fstream>

using ::testing::ElementsAre;

namespace {

// One item of every type that has a link form, some that have none, a Windows-1252 name, a captured
// page kept as a Note, a web address without a scheme, and the empty untitled group a new collection
// starts with. The folder's comment is formatted: the export gets its plain text.
void fill(Outline& tree) {
    Node* work = addItem(tree, nullptr, ItemType::Group, "Work");
    // The name and the address hold & and <, so the HTML has to escape them. The two keywords, one
    // of them holding a comma, come out as the three tags x, y and z.
    Node* url = addItem(tree, work, ItemType::Url, "Tracker & <Board>", "https://tracker.example/?a=1&b=2");
    url->data.Note = "daily";
    url->data.Keyword1 = "x";
    url->data.Keyword5 = "y, z";
    // This item has no address of its own; the export builds a search address from its name, as
    // the expected line shows.
    addItem(tree, work, ItemType::GoogleSearch, "caf\xE9 & cr\xE8me");
    // The space in the path becomes %20 in the file address, and the formatted note is reduced to
    // "my own".
    addItem(tree, work, ItemType::Folder, "Projects", "/home/user/My Projects")->data.Note =
        std::string(Notes::kFormattedMark) + "<p>my <b>own</b></p>";
    addItem(tree, work, ItemType::File, "Plan", "file:///home/user/plan.odt");
    addItem(tree, work, ItemType::Email, "Ann", "ann@example.org");
    addItem(tree, work, ItemType::Application, "Editor", "/usr/bin/editor");
    // The Note itself is left out, but the link under it is exported straight into Work.
    Node* note = addItem(tree, work, ItemType::Note, "A note");
    addItem(tree, note, ItemType::Url, "Under a note", "https://under.example/");
    // Together with "Careful" and "A note", this is one of the three items the summary counts as
    // having no web address.
    addItem(tree, nullptr, ItemType::Url, "No address");
    addItem(tree, nullptr, ItemType::Warning, "Careful");
    addItem(tree, nullptr, ItemType::SavedPage, "Saved", "/home/user/page.html");
    addItem(tree, nullptr, ItemType::Note, "Captured page", "https://captured.example/page");
    addItem(tree, nullptr, ItemType::Url, "Without a scheme", "www.example.org");
    addItem(tree, nullptr, ItemType::Group, "");
}

// Compares tag names without regard to case, so <H3> and <DL> in the export match "h3" and "dl".
bool isNamed(xmlNodePtr n, const char* name) {
    return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The <H3> a folder list belongs to: in the element before the list, or that element itself.
xmlNodePtr headingOf(xmlNodePtr list) {
    // Skips text nodes back to the nearest element. The <H3> may be that element or nested inside
    // it, so both places are checked.
    xmlNodePtr before = list->prev;
    while (before && before->type != XML_ELEMENT_NODE)
        before = before->prev;
    if (!before)
        return nullptr;
    if (isNamed(before, "h3"))
        return before;
    for (xmlNodePtr c = before->children; c; c = c->next)
        if (isNamed(c, "h3"))
            return c;
    return nullptr;
}

// The folders and links a standard HTML parser finds: each <A> with the <H3> titles above it.
std::vector<std::string> linksAsAParserSeesThem(const std::string& html) {
    // Parser errors and warnings are turned off, so the markup is judged only by the tree the
    // parser builds.
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), "x.html", nullptr,
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//a"), context);
    std::vector<std::string> lines;
    // nodesetval is null when the expression matches nothing, which leaves the list empty.
    for (int i = 0; found->nodesetval && i < found->nodesetval->nodeNr; ++i) {
        xmlNodePtr a = found->nodesetval->nodeTab[i];
        std::string path;
        // Walks up from the link and puts the heading title in front at each <DL>, so the
        // outermost folder comes first, as in "Work/Tracker & <Board>".
        for (xmlNodePtr p = a->parent; p; p = p->parent)
            if (isNamed(p, "dl"))
                if (xmlNodePtr heading = headingOf(p)) {
                    xmlChar* t = xmlNodeGetContent(heading);
                    path = std::string(reinterpret_cast<const char*>(t)) + "/" + path;
                    xmlFree(t);
                }
        xmlChar* href = xmlGetProp(a, reinterpret_cast<const xmlChar*>("href"));
        xmlChar* text = xmlNodeGetContent(a);
        lines.push_back(path + reinterpret_cast<const char*>(text) + " <" + reinterpret_cast<const char*>(href) + ">");
        xmlFree(href);
        xmlFree(text);
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return lines;
}

} // namespace

// Work holds seven links, the Note's link among them. With the three top-level links, that makes
// the summary's 10 bookmarks in 1 folder. "No address", "Careful" and "A note" are dropped, and so
// is the untitled empty group.
TEST(BookmarkExport, EveryItemWithAnAddressBecomesALinkInItsFolder) {
    Outline tree;
    fill(tree);
    const CollectedBookmarks collected = collectBookmarks(tree, false);
    EXPECT_THAT(treeLines(collected.tree),
                ElementsAre("+ Work", "  - Tracker & <Board> <https://tracker.example/?a=1&b=2> [x,y,z] {daily}",
                            "  - café & crème <https://www.google.com/search?q=caf%C3%A9+%26+cr%C3%A8me>",
                            "  - Projects <file:///home/user/My%20Projects> {my own}",
                            "  - Plan <file:///home/user/plan.odt>", "  - Ann <mailto:ann@example.org>",
                            "  - Editor <file:///usr/bin/editor>", "  - Under a note <https://under.example/>",
                            "- Saved <file:///home/user/page.html>", "- Captured page <https://captured.example/page>",
                            "- Without a scheme <https://www.example.org>"));
    EXPECT_EQ(exportSummaryText(collected), "Exported 10 bookmarks in 1 folder; 3 items without a web address and 1 "
                                            "empty group without a name left out.");

    Outline unnamed; // a group without a name that holds something is written
    addItem(unnamed, addItem(unnamed, nullptr, ItemType::Group, ""), ItemType::Url, "Inside",
            "https://inside.example/");
    EXPECT_THAT(treeLines(collectBookmarks(unnamed, false).tree),
                ElementsAre("+ ", "  - Inside <https://inside.example/>"));
}

TEST(BookmarkExport, AStandardHtmlParserFindsTheFoldersAndLinks) {
    Outline tree;
    fill(tree);
    const std::string html = writeHtmlBookmarks(collectBookmarks(tree, false).tree);
    const std::vector<std::string> links = linksAsAParserSeesThem(html);
    // The ten links come in tree order: index 6 is the link under the Note, filed under Work, and
    // index 7 is the first top-level link, with no folder in front.
    ASSERT_EQ(links.size(), 10u);
    EXPECT_EQ(links[0], "Work/Tracker & <Board> <https://tracker.example/?a=1&b=2>");
    EXPECT_EQ(links[6], "Work/Under a note <https://under.example/>");
    EXPECT_EQ(links[7], "Saved <file:///home/user/page.html>");
}

// Work and its first child are both selected, but the child is counted once, inside Work. With
// Saved (root child 3), that gives Work, its seven links and Saved: nine lines. Ann, Work's fifth
// child, selected alone, comes out as a top-level link without its folder.
TEST(BookmarkExport, SelectedItemsOnlyTakesEachSelectedSubtreeOnce) {
    Outline tree;
    fill(tree);
    Node* work = tree.root()->child(0);
    tree.setSelected(work, true);
    tree.setSelected(work->child(0), true); // inside a selected group: not twice
    tree.setSelected(tree.root()->child(3), true);
    EXPECT_THAT(treeLines(collectBookmarks(tree, true).tree).size(), 9u);
    tree.clearSelection();
    tree.setSelected(work->child(4), true);
    EXPECT_THAT(treeLines(collectBookmarks(tree, true).tree), ElementsAre("- Ann <mailto:ann@example.org>"));
}

// An empty string from exportCollectionFile means success. After the round trip, the import group
// holds Work, whose first child is the tracker link. Its keywords x and "y, z" came back as three
// tags, so z lands in Keyword3.
TEST(BookmarkExport, ExportThenImportGivesTheSameTree) {
    Outline tree;
    fill(tree);
    ScratchFolder scratch{"export"};
    const std::string collection = (scratch.path() / "links.goto").string();
    const std::string html = (scratch.path() / "bookmarks.html").string();
    const Bytes bytes = writeOutline(tree);
    writeFileSafely(collection, bytes);
    ASSERT_EQ(exportCollectionFile(collection, html), "");

    const BookmarkFileContent read = readBookmarkFile(html);
    EXPECT_EQ(treeLines(read.tree), treeLines(collectBookmarks(tree, false).tree));
    Outline again;
    PreparedImport(read.tree, "Again", nullptr).attachTo(again);
    const Node* tracker = again.root()->child(0)->child(0)->child(0);
    EXPECT_EQ(std::string_view(tracker->data.Name), "Tracker & <Board>");
    EXPECT_EQ(std::string_view(tracker->data.Note), "daily");
    EXPECT_EQ(std::string_view(tracker->data.Keyword3), "z");
}

// A missing source, a file that is not a collection, and an output folder that does not exist each
// give a message naming the file. The last check makes sure no b.html was left in the scratch
// folder.
TEST(BookmarkExport, TheCommandLineExportNamesWhatWentWrong) {
    ScratchFolder scratch{"export-errors"};
    const std::string damaged = (scratch.path() / "damaged.goto").string();
    std::ofstream(damaged, std::ios::binary) << "not a collection at all";
    EXPECT_THAT(exportCollectionFile((scratch.path() / "missing.goto").string(), (scratch.path() / "b.html").string()),
                ::testing::HasSubstr("missing.goto"));
    EXPECT_THAT(exportCollectionFile(damaged, (scratch.path() / "b.html").string()),
                ::testing::StartsWith("The collection \"" + damaged + "\" cannot be read: "));
    Outline tree;
    fill(tree);
    const std::string collection = (scratch.path() / "links.goto").string();
    writeFileSafely(collection, writeOutline(tree));
    EXPECT_THAT(exportCollectionFile(collection, (scratch.path() / "no/such/folder/b.html").string()),
                ::testing::HasSubstr("b.html"));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "b.html"));
}
