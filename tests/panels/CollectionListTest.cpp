/*
 * Checks that FillDir lists the collection files found in a folder's Info subfolder, and that
 * opening a listed entry through Documents swaps collections. Each test works in its own temporary
 * tree from TempFolder, with one outline for the list, one for the loaded links, and recording
 * dialogs for messages.
 */
#include "panels/CollectionList.h"

#include "collection/Documents.h"
#include "fakes/RecordingDialogs.h"
#include "panels/TempFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct CollectionListTest : TempFolder {
    Outline list, links;
    RecordingDialogs dialogs;
};

TEST_F(CollectionListTest, ListsEveryGotoFileOfInfoHiddenOnesIncludedSortedWithoutRegardToCase) {
    file("Info/b.goto");
    file("Info/.hidden.goto");
    file("Info/A.GOTO");
    file("Info/notes.txt");
    file("Info/b.goto.bak");
    TempFolder::dir("Info/folder.goto");
    file("links.goto");

    FillDir(list, folder(), dialogs);

    // Hidden names are listed and the .goto match ignores case; .bak files, folders and files
    // outside Info are left out. Sorting ignores case, so A.GOTO comes before b.goto.
    EXPECT_THAT(shape(list), ElementsAre(".hidden.goto", "A.GOTO", "b.goto"));
    // An entry's URL is a full path: the Info folder path followed by the file name.
    EXPECT_EQ(list.root()->child(2)->data.URL, folder("Info") + "b.goto");
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CollectionListTest, AMissingInfoFolderGivesAnEmptyListAndAnUnlistableOneTheMessage) {
    // A missing folder is not an error.
    FillDir(list, folder(), dialogs);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_THAT(dialogs.messages, IsEmpty());

    file("Info"); // a file where the folder should be
    // A file named Info makes the listing fail with the find message.
    FillDir(list, folder(), dialogs);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_THAT(dialogs.messages, ElementsAre(std::string("message: ") + kFindFileFailed));
}

TEST_F(CollectionListTest, OpeningAnEntrySavesTheCollectionBeingLeftAndLoadsTheChosenOne) {
    TempFolder::dir("Info");
    Outline other;
    addNamed(other, nullptr, "Other collection");
    Documents(other, folder()).SaveTree(folder("Info") + "other.goto");
    Documents documents(links, folder());
    documents.LoadTree(documents.defaultCollectionPath());
    addNamed(links, nullptr, "Start collection");
    FillDir(list, folder(), dialogs);

    // Loading the listed path saves the collection being left to the default path before reading
    // the chosen one, as the reread below shows.
    documents.LoadTree(std::string(std::string_view(list.root()->child(0)->data.URL)));

    EXPECT_EQ(documents.currentPath(), folder("Info") + "other.goto");
    EXPECT_THAT(shape(links), ElementsAre("Other collection"));
    EXPECT_TRUE(std::filesystem::exists(documents.defaultCollectionPath()));
    Outline reread;
    Documents(reread, folder()).LoadTree(folder() + "links.goto");
    EXPECT_THAT(shape(reread), ElementsAre("Start collection"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

} // namespace
