#include "app/DocumentCommands.h"
#include "app/BackupCommands.h"
#include "collection/NodeStream.h"
#include "collection/RecoveryFiles.h"
#include "fakes/RecordingDialogs.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

struct DocumentCommandsFixture : ::testing::Test {
    ScratchProgramFolder scratch{"cmds"};
    const fs::path& folder = scratch.path();
    Outline outline;
    RecordingDialogs dialogs;
    std::unique_ptr<Documents> documents;
    std::unique_ptr<AutoSave> autoSave;
    std::unique_ptr<DocumentCommands> commands;

    void SetUp() override { start(); }
    // A start of the program over the folder: the outline as the program makes it, then the load.
    void start() {
        commands.reset();
        autoSave.reset();
        documents.reset();
        outline.clear();
        outline.setRootCount(1);
        documents = std::make_unique<Documents>(outline, scratch.programFolder());
        autoSave = std::make_unique<AutoSave>(outline, *documents);
        commands = std::make_unique<DocumentCommands>(*documents, *autoSave, dialogs);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::vector<std::string> namesIn(const std::string& name) const {
        Outline read;
        readOutline(read, readWholeFile(path(name)));
        return shape(read);
    }
    // A start whose links.goto is not a collection: the outline belongs to no collection.
    void refusedStart() {
        std::ofstream(path("links.goto")) << "notes, not a collection";
        start();
        commands->loadStartCollection();
        dialogs.messages.clear();
    }
};

TEST_F(DocumentCommandsFixture, OpenAndSaveAsAskInTheInfoFolderForGotoFiles) {
    commands->loadStartCollection();
    dialogs.fileAnswers = {std::nullopt, path("Info/missing.goto"), path("Info/new.goto")};
    commands->Open2Click(); // cancelled
    commands->Open2Click(); // a file that does not exist: nothing happens
    EXPECT_EQ(documents->currentPath(), path("links.goto"));
    commands->SaveAs_mp_Click();
    EXPECT_EQ(documents->currentPath(), path("Info/new.goto"));
    EXPECT_TRUE(fs::exists(path("Info/new.goto")));
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    for (const FileDialogRequest& r : dialogs.fileRequests) {
        EXPECT_EQ(r.startFolder, path("Info/"));
        EXPECT_EQ(r.filter, "Wendelmoor files|*.goto");
        EXPECT_EQ(r.defaultExtension, "goto");
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DocumentCommandsFixture, ADamagedStartCollectionIsReportedAndItsBackupsAreOfferedWithTheRecoveryFiles) {
    std::ofstream(path("links.goto"), std::ios::binary)
        << std::string("E V\0T\0\2\0 \0F ", 12); // a header, then nothing
    fs::create_directories(path("Backups"));
    Outline older;
    addNamed(older, nullptr, "as it was");
    writeFileSafely(path("Backups/links 2026-03-04 05.06.07.goto"), writeOutline(older));
    commands->loadStartCollection();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0], HasSubstr("error: Unable to load tree structure, not enough data available."));
    EXPECT_THAT(dialogs.messages[0], HasSubstr("links.recovered.goto"));
    const std::vector<BackupEntry> backups = backupEntries(documents->collectionsWithBackups());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].caption, "2026-03-04 05:06:07 \u2014 1 item (of links.goto)");
}

// A failed save on the way out keeps the program open where someone can be told (closing, a logout
// whose session manager lets the program show an error, which then cancels the logout); where
// nobody can, the work goes to an unsaved-work file in the data folder and the program may end.
TEST_F(DocumentCommandsFixture, AFailedSaveOnTheWayOutKeepsTheProgramOpenOrTheWorkInTheDataFolder) {
    struct Case {
        const char* road;
        bool mayShowError;
        bool mayEnd;
    };
    for (const Case& c : {Case{"closing", true, false}, Case{"logout letting the program show an error", true, false},
                          Case{"termination signal", false, true}}) {
        SCOPED_TRACE(c.road);
        start();
        dialogs.messages.clear();
        documents->LoadTree(path("gone/links.goto"));
        addNamed(outline, nullptr, "work");
        EXPECT_EQ(commands->mayEnd({[] { return true; }, [&c] { return c.mayShowError; }}), c.mayEnd);
        if (c.mayEnd) {
            EXPECT_THAT(namesIn("links.unsaved.goto"), ElementsAre("", "work"));
            EXPECT_THAT(dialogs.messages, IsEmpty());
            fs::remove(path("links.unsaved.goto"));
        } else {
            EXPECT_THAT(dialogs.messages, ElementsAre(HasSubstr("No such file or directory")));
            EXPECT_THAT(dialogs.messages[0], HasSubstr("stays open"));
        }
    }
    documents->SaveTree(path("links.goto"));
    EXPECT_TRUE(commands->FormClose());
}

// After a refused start the work belongs to no collection: the status says so, "Save" offers "Save
// As", and leaving the work (closing, opening another collection) asks what becomes of it, or keeps
// it in the unsaved-work file when nobody can be asked; the next start says where it is.
TEST_F(DocumentCommandsFixture, TheWorkOfARefusedStartIsNeverLeftWithoutAWord) {
    refusedStart();
    EXPECT_EQ(documents->currentPath(), "");
    EXPECT_EQ(autoSave->statusText(),
              "Changes are not saved to a collection: \"links.goto\" is not a Wendelmoor collection.");
    EXPECT_TRUE(commands->FormClose()) << "nothing done yet: nothing to ask";
    EXPECT_THAT(dialogs.messages, IsEmpty());

    struct Case {
        const char* answer;
        int choice;        // Save As…, Discard, Cancel
        bool saveAsChosen; // the Save As dialog is answered
        bool mayEnd;
        const char* savedTo; // the file then holding the work; empty: none
    };
    for (const Case& c : {Case{"Cancel", 2, false, false, ""}, Case{"Save As, then cancelled", 0, false, false, ""},
                          Case{"Discard", 1, false, true, ""}, Case{"Save As", 0, true, true, "Info/saved.goto"}}) {
        SCOPED_TRACE(c.answer);
        refusedStart();
        addNamed(outline, nullptr, "typed after the refusal");
        dialogs.questionAnswers = {c.choice};
        if (c.saveAsChosen)
            dialogs.fileAnswers = {path(c.savedTo)};
        EXPECT_EQ(commands->FormClose(), c.mayEnd);
        EXPECT_THAT(
            dialogs.messages,
            ElementsAre(AllOf(HasSubstr("not saved to a collection: \"links.goto\" is not a Wendelmoor collection"),
                              HasSubstr("[Save As\u2026|Discard|Cancel]"))));
        if (*c.savedTo) {
            EXPECT_THAT(namesIn(c.savedTo), ElementsAre("", "typed after the refusal"));
            EXPECT_EQ(documents->currentPath(), path(c.savedTo));
            fs::remove(path(c.savedTo));
        }
        EXPECT_FALSE(fs::exists(path("links.unsaved.goto")));
    }

    // "Save" offers "Save As"; opening another collection asks first.
    refusedStart();
    addNamed(outline, nullptr, "work");
    commands->Save_mp_Click(); // answered "Cancel"
    EXPECT_THAT(dialogs.messages,
                ElementsAre(AllOf(HasSubstr("There is no file to save."), HasSubstr("[Save As\u2026|Cancel]"))));
    dialogs.messages.clear();
    documents->SaveTree(path("Info/other.goto"));
    refusedStart();
    addNamed(outline, nullptr, "work");
    commands->openCollection(path("Info/other.goto")); // answered "Cancel": nothing opened
    EXPECT_EQ(documents->currentPath(), "");
    EXPECT_THAT(dialogs.messages, ElementsAre(HasSubstr("Before opening another collection")));

    // Nobody to ask (a termination signal): the work is kept in the data folder, and the next start
    // tells where, as long as the file is there.
    EXPECT_TRUE(commands->mayEnd({[] { return false; }, [] { return false; }}));
    EXPECT_THAT(namesIn("links.unsaved.goto"), ElementsAre("", "work"));
    refusedStart(); // the next start
    commands->tellOfUnsavedWork();
    EXPECT_THAT(dialogs.messages, ElementsAre(HasSubstr(path("links.unsaved.goto"))));
}

} // namespace
