/*
 * Tests how Documents opens and saves collection files in a scratch program folder. It checks
 * which file is current after each load, save-as or failed save, and that saves write through
 * symbolic links and keep permissions without leaving temporary files. A damaged start file is
 * never overwritten: a file cut short loads what could be read and makes a recovery file current.
 * Files that are not collections, or cannot be opened, are refused while the open collection
 * stays. The last tests cover the start collection read ahead on its own thread by
 * CollectionPreload and handed to Documents through offerPreload.
 */
#include "collection/Documents.h"
#include "collection/CollectionPreload.h"
#include "collection/NodeStream.h"
#include "fakes/RecordingCollectionLock.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A file that cannot be opened gives an empty Bytes, since the failed stream yields no characters.
Bytes fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Plants files as a test needs them, replacing any old content, without going through Documents.
void writeBytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Parses p with the same readOutline used for loading, so a test checks what a save actually
// wrote.
std::unique_ptr<Outline> readFile(const fs::path& p) {
    auto o = std::make_unique<Outline>();
    readOutline(*o, fileBytes(p));
    return o;
}

// Gives the bytes of a collection whose top level holds one item per name, in the order given.
Bytes collectionWith(const std::vector<std::string>& topNames) {
    Outline o;
    for (const auto& n : topNames)
        addNamed(o, nullptr, n);
    return writeOutline(o);
}

// A fresh program folder per test; the outline starts as at program start: one empty item.
struct DocumentsFixture : ::testing::Test {
    ScratchProgramFolder scratch{"docs"};
    // A reference into scratch, so it lives exactly as long as the fixture.
    const fs::path& folder = scratch.path();
    Outline outline;
    // Made in SetUp after setRootCount, so Documents starts over an outline that already holds its
    // one empty item.
    std::unique_ptr<Documents> docs;

    void SetUp() override {
        outline.setRootCount(1);
        docs = std::make_unique<Documents>(outline, scratch.programFolder());
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

TEST_F(DocumentsFixture, FirstStartWithoutCollectionKeepsOneEmptyItemAndWritesItOnClose) {
    // The default collection does not exist yet: loading it sets the current path but neither
    // reads nor writes a file.
    docs->LoadTree(docs->defaultCollectionPath());
    EXPECT_EQ(docs->currentPath(), path("links.goto"));
    // The status line is the current path after a single space.
    EXPECT_EQ(docs->statusText(), " " + path("links.goto"));
    EXPECT_EQ(outline.rootCount(), 1);
    EXPECT_FALSE(fs::exists(path("links.goto")));

    // Closing writes the one empty item, creating the file.
    docs->SaveOnClose();
    auto saved = readFile(path("links.goto"));
    ASSERT_EQ(saved->rootCount(), 1);
    EXPECT_EQ(saved->first()->data, LinkItem{});
}

TEST_F(DocumentsFixture, OpeningASecondCollectionSavesTheFirst) {
    writeBytes(path("Info/second.goto"), collectionWith({"s1", "s2"}));
    // links.goto does not exist, so the outline keeps its one empty item, which is renamed next.
    docs->LoadTree(path("links.goto"));
    outline.first()->data.Name = "edited";
    // Loading another collection first saves the one being left, which is how the edit reaches
    // links.goto.
    docs->LoadTree(path("Info/second.goto"));

    EXPECT_THAT(shape(*readFile(path("links.goto"))), ElementsAre("edited"));
    EXPECT_THAT(shape(outline), ElementsAre("s1", "s2"));
    EXPECT_EQ(docs->currentPath(), path("Info/second.goto"));
}

TEST_F(DocumentsFixture, SaveAsThenSaveWritesTheNewFile) {
    docs->LoadTree(path("links.goto"));
    // Save-as makes the new file current, so the later Save writes there and links.goto is never
    // created.
    docs->SaveTree(path("Info/other.goto"));
    outline.first()->data.Name = "later";
    EXPECT_TRUE(docs->Save());

    EXPECT_THAT(shape(*readFile(path("Info/other.goto"))), ElementsAre("later"));
    EXPECT_FALSE(fs::exists(path("links.goto")));
}

TEST_F(DocumentsFixture, SaveWithoutACurrentCollectionSavesNothing) {
    // With no LoadTree yet there is no current path: Save returns false and SaveOnClose writes
    // nothing.
    EXPECT_FALSE(docs->Save());
    docs->SaveOnClose();
    EXPECT_TRUE(fs::is_empty(folder / "Info"));
    EXPECT_FALSE(fs::exists(path("links.goto")));
}

TEST_F(DocumentsFixture, SavingKeepsPermissionsAndFollowsSymbolicLinks) {
    writeBytes(path("real.goto"), collectionWith({"old"}));
    fs::permissions(path("real.goto"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The collection is opened through the link, so a save must change the content of real.goto
    // and leave link.goto a link.
    fs::create_symlink(path("real.goto"), path("link.goto"));
    docs->LoadTree(path("link.goto"));
    outline.first()->data.Name = "new";
    docs->SaveOnClose();

    EXPECT_TRUE(fs::is_symlink(path("link.goto")));
    EXPECT_THAT(shape(*readFile(path("real.goto"))), ElementsAre("new"));
    // Masked with perms::all so that only the permission bits are compared.
    EXPECT_EQ(fs::status(path("real.goto")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::vector<std::string> entries;
    // Listing the whole folder catches any temporary file a save might leave beside its target.
    for (const auto& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_THAT(entries, ElementsAre("Backups", "Info", "link.goto", "real.goto")) << "no temporary file left";
}

// Holds the file size limit low for the life of the object, so that writes fail as on a full disk.
struct FullDisk {
    // The limits in force before, put back by the destructor so that later tests write normally.
    rlimit previous{};
    explicit FullDisk(rlim_t bytes) {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, it
        // makes the write fail with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit is lowered and the hard one stays, so the destructor may raise it
        // back.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &previous); }
};

TEST_F(DocumentsFixture, AFailedSaveLeavesTheOldFilePathAndStatusAsTheyWere) {
    writeBytes(path("links.goto"), collectionWith({"kept"}));
    const Bytes before = fileBytes(path("links.goto"));
    docs->LoadTree(path("links.goto"));
    // Fifty long items make the collection well over 100 bytes larger than the file read, so it
    // cannot fit under the limit set below.
    for (int i = 0; i < 50; ++i)
        addNamed(outline, nullptr, "a longer item that makes the file grow");
    {
        // The limit sits just above the old file's size: the collection as loaded would fit, the
        // grown one does not.
        FullDisk full(before.size() + 100);
        try {
            docs->SaveTree(path("Info/new.goto"));
            FAIL() << "save reported success";
        } catch (const FileError& e) {
            EXPECT_THAT(e.what(), HasSubstr("File too large"));
        }
        // A Save to the current file fails too, and links.goto must keep every byte it had.
        EXPECT_THROW(docs->Save(), FileError);
    }
    EXPECT_EQ(fileBytes(path("links.goto")), before);
    EXPECT_EQ(docs->currentPath(), path("links.goto"));
    EXPECT_EQ(docs->statusText(), " " + path("links.goto"));
    EXPECT_FALSE(fs::exists(path("Info/new.goto")));
    EXPECT_TRUE(fs::is_empty(folder / "Info")) << "no temporary file left";
}

TEST_F(DocumentsFixture, ASaveIntoAMissingFolderReportsTheSystemError) {
    try {
        // The folder does not exist; the error carries the system's text, and since nothing was
        // loaded no path becomes current.
        docs->SaveTree(path("missing/x.goto"));
        FAIL() << "save reported success";
    } catch (const FileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("No such file or directory"));
    }
    EXPECT_EQ(docs->currentPath(), "");
}

// A valid two-item collection with its last 20 bytes removed, so the reader runs out of data
// before the end of the file.
Bytes damagedCollection() {
    Bytes b = collectionWith({"readable", "cut off"});
    b.resize(b.size() - 20);
    return b;
}

TEST_F(DocumentsFixture, ADamagedFileAtStartIsNeverOverwrittenAndLaterWorkIsKept) {
    writeBytes(path("links.goto"), damagedCollection());
    const Bytes damaged = fileBytes(path("links.goto"));
    try {
        // The damaged start file throws, yet what could be read stays in the outline and
        // links.recovered.goto becomes current, so no later save writes into the damaged file.
        docs->LoadTree(docs->defaultCollectionPath());
        FAIL() << "damaged file loaded without error";
    } catch (const CollectionLoadError& e) {
        // The error keeps the stream's own number and message, and its what() names the recovery
        // file.
        EXPECT_EQ(e.number(), 2004);
        EXPECT_EQ(e.streamMessage(), "Unable to load tree structure, not enough data available.");
        EXPECT_THAT(e.what(), HasSubstr("links.recovered.goto"));
    }
    EXPECT_EQ(shape(outline).front(), "readable");
    EXPECT_EQ(docs->currentPath(), path("links.recovered.goto"));

    addNamed(outline, nullptr, "work after the failure");
    // Closing saves to the recovery file, and links.goto keeps its damaged bytes.
    docs->SaveOnClose();
    EXPECT_EQ(fileBytes(path("links.goto")), damaged);
    EXPECT_EQ(shape(*readFile(path("links.recovered.goto"))).back(), "work after the failure");
}

TEST_F(DocumentsFixture, ReadingAndWritingShowTheProgramBusyUntilTheyEndHoweverTheyEnd) {
    std::vector<std::string> events;
    // Each switch of the indicator is recorded, so the list shows busy and idle paired around
    // every read and write, and whether idle comes before an error reaches the caller.
    docs->setBusyIndicator([&events](bool busy) { events.push_back(busy ? "busy" : "idle"); });
    writeBytes(path("Info/bad.goto"), damagedCollection());
    auto run = [&events](const std::function<void()>& command) {
        try {
            command();
        } catch (const std::exception&) {
            events.push_back("error shown");
        }
    };
    run([&] { docs->LoadTree(docs->defaultCollectionPath()); }); // missing: nothing read
    run([&] { docs->SaveTree(path("Info/one.goto")); });
    run([&] { docs->LoadTree(path("Info/bad.goto")); }); // saves the one being left, then fails
    run([&] { docs->SaveTree(path("no such folder/x.goto")); });
    // The missing start file shows nothing. SaveTree shows one pair. Loading bad.goto shows two
    // pairs, one for the save of the collection being left and one for the failed read. In each
    // failure, idle comes before the error is shown.
    EXPECT_THAT(events, ElementsAre("busy", "idle", "busy", "idle", "busy", "idle", "error shown", "busy", "idle",
                                    "error shown"));
}

TEST_F(DocumentsFixture, ADamagedSecondCollectionLeavesBothFilesIntact) {
    writeBytes(path("Info/bad.goto"), damagedCollection());
    // A recovery file already holds the first recovery name, and it is made an hour older than the
    // damaged file.
    writeBytes(path("Info/bad.recovered.goto"), collectionWith({"an older recovery"}));
    fs::last_write_time(path("Info/bad.recovered.goto"),
                        fs::last_write_time(path("Info/bad.goto")) - std::chrono::hours(1));
    const Bytes damaged = fileBytes(path("Info/bad.goto"));
    docs->LoadTree(path("links.goto"));
    outline.first()->data.Name = "first collection";

    // Loading bad.goto first saves links.goto and then fails; the older recovery file is not
    // reused, and the next free name, ending in -2, becomes current.
    EXPECT_THROW(docs->LoadTree(path("Info/bad.goto")), CollectionLoadError);
    EXPECT_THAT(shape(*readFile(path("links.goto"))), ElementsAre("first collection"));
    EXPECT_EQ(docs->currentPath(), path("Info/bad.recovered-2.goto"));
    // Closing writes the -2 recovery file; neither the damaged file nor the older recovery
    // changes.
    docs->SaveOnClose();
    EXPECT_EQ(fileBytes(path("Info/bad.goto")), damaged);
    EXPECT_THAT(shape(*readFile(path("Info/bad.recovered.goto"))), ElementsAre("an older recovery"));
}

TEST_F(DocumentsFixture, WhenTheCollectionBeingLeftCannotBeSavedNothingIsOpened) {
    writeBytes(path("Info/second.goto"), collectionWith({"s"}));
    // missing-folder does not exist, so this collection cannot be saved where it is.
    docs->LoadTree(path("missing-folder/links.goto"));
    // Leaving the collection needs a save, which fails, so second.goto is never read and the path
    // and outline stay as they were.
    EXPECT_THROW(docs->LoadTree(path("Info/second.goto")), FileError);
    EXPECT_EQ(docs->currentPath(), path("missing-folder/links.goto"));
    EXPECT_THAT(shape(outline), ElementsAre(""));
}

TEST_F(DocumentsFixture, AFileThatCannotBeOpenedIsNotDamagedAndChangesNothing) {
    writeBytes(path("links.goto"), collectionWith({"open collection"}));
    docs->LoadTree(path("links.goto"));
    // A folder and a file without permissions, both named like collections.
    fs::create_directories(folder / "Info" / "a folder.goto");
    writeBytes(path("Info/private.goto"), collectionWith({"private"}));
    fs::permissions(folder / "Info" / "private.goto", fs::perms::none);
    struct Case {
        const char* name;
        bool needsAnOrdinaryUser; // the superuser may open any file
    };
    for (const Case& c : {Case{"Info/a folder.goto", false}, Case{"Info/private.goto", true}}) {
        // The superuser reads a file with no permissions, so that case would open and is skipped.
        if (c.needsAnOrdinaryUser && ::geteuid() == 0)
            continue;
        try {
            docs->LoadTree(path(c.name));
            ADD_FAILURE() << c.name << " was opened";
        } catch (const CollectionLoadError& e) {
            // The number stays 0 here, unlike the stream's number that a damaged file carries.
            EXPECT_EQ(e.number(), 0);
            EXPECT_THAT(e.what(), HasSubstr(path(c.name)));
            EXPECT_THAT(e.what(), HasSubstr(c.needsAnOrdinaryUser ? "Permission denied" : "Is a directory"));
            EXPECT_THAT(e.what(), HasSubstr("stays open"));
        }
        EXPECT_EQ(docs->currentPath(), path("links.goto"));
        EXPECT_THAT(shape(outline), ElementsAre("open collection"));
    }
    // Neither refusal leaves a recovery file behind.
    EXPECT_FALSE(fs::exists(folder / "Info" / "a folder.recovered.goto"));
    EXPECT_FALSE(fs::exists(folder / "Info" / "private.recovered.goto"));
}

// Every kind of file that may come in: a collection opens; one cut short shows what could be read,
// to be saved to a recovery file; anything else is refused and changes nothing: the open collection
// stays open, no recovery file is made and no lock is taken.
TEST_F(DocumentsFixture, OnlyACollectionIsOpenedAndEveryOtherFileIsRefusedChangingNothing) {
    // locks records every call it gets and reports locked.goto as held by another program.
    RecordingCollectionLock locks;
    locks.heldElsewhere.insert(path("Info/locked.goto"));
    docs->setLock(&locks);
    writeBytes(path("links.goto"), collectionWith({"open collection"}));
    docs->LoadTree(path("links.goto"));
    Bytes newer = collectionWith({"x"});
    newer[6] = 3; // the header's version
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* outcome; // "opened", "recovered", or a part of the refusal
    };
    const Case cases[] = {
        {"good.goto", [](const std::string& p) { writeBytes(p, collectionWith({"good"})); }, "opened"},
        {"cut.goto", [](const std::string& p) { writeBytes(p, damagedCollection()); }, "recovered"},
        {"notes.goto", [](const std::string& p) { std::ofstream(p) << "Shopping: milk, bread\n"; },
         "is not a Wendelmoor collection"},
        {"empty.goto", [](const std::string& p) { std::ofstream{p}; }, "is not a Wendelmoor collection"},
        {"newer.goto", [&newer](const std::string& p) { writeBytes(p, newer); }, "written by a newer version"},
        {"folder.goto", [](const std::string& p) { fs::create_directory(p); }, "Is a directory"},
        {"private.goto",
         [](const std::string& p) {
             writeBytes(p, collectionWith({"private"}));
             fs::permissions(p, fs::perms::none);
         },
         ::geteuid() == 0 ? "opened" : "Permission denied"},
        {"locked.goto", [](const std::string& p) { writeBytes(p, collectionWith({"held"})); },
         "is open in another Wendelmoor"},
        {"link.goto",
         [this](const std::string& p) {
             // The link points at a plain collection, so it opens through the link.
             writeBytes(path("Info/target.goto"), collectionWith({"linked"}));
             fs::create_symlink(path("Info/target.goto"), p);
         },
         "opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(std::string("Info/") + c.name);
        c.make(file);
        // The path and shape before the load, which a refusal must leave unchanged.
        const std::string before = docs->currentPath();
        const std::vector<std::string> shown = shape(outline);
        // Cleared each round, so the lock check below sees only this load's calls.
        locks.calls.clear();
        std::string error;
        try {
            docs->LoadTree(file);
        } catch (const std::exception& e) {
            error = e.what();
        }
        const std::string outcome = c.outcome;
        if (outcome == "opened") {
            EXPECT_EQ(error, "");
            EXPECT_EQ(docs->currentPath(), file);
        } else if (outcome == "recovered") {
            EXPECT_THAT(error, HasSubstr("not enough data"));
            EXPECT_EQ(docs->currentPath(), path("Info/cut.recovered.goto"));
        } else {
            EXPECT_THAT(error, HasSubstr(outcome));
            EXPECT_THAT(error, HasSubstr("the collection that was open stays open"));
            EXPECT_EQ(docs->currentPath(), before);
            EXPECT_EQ(shape(outline), shown);
            // locked.goto is refused by the lock itself, so the check that no lock was taken
            // applies only to the other refusals.
            if (outcome.find("another Wendelmoor") == std::string::npos) {
                EXPECT_THAT(locks.calls, ::testing::Not(::testing::Contains("take " + file)));
            }
        }
        // Only the cut file may leave a recovery file beside it.
        EXPECT_FALSE(fs::exists(fs::path(file).replace_extension(".recovered.goto")) && outcome != "recovered");
        // refusal() stays empty because a collection was already open when each file was refused.
        EXPECT_EQ(docs->refusal(), "") << "a refusal while a collection is open is no refused start";
    }
}

// A damaged start collection, started again: the work goes on in the recovery file written after it,
// not in a new one each start; the damaged file is never written.
TEST_F(DocumentsFixture, ADamagedStartCollectionStartedAgainGoesOnInItsNewerRecoveryFile) {
    writeBytes(path("links.goto"), damagedCollection());
    // Written a while before, as a damaged file is: one written in the same tick of the file system's
    // clock as the recovery file would be no older than it.
    fs::last_write_time(path("links.goto"), fs::last_write_time(path("links.goto")) - std::chrono::minutes(1));
    const Bytes damaged = fileBytes(path("links.goto"));
    // The first run opens what it could read of the damaged file, and closing writes it to
    // links.recovered.goto.
    EXPECT_THROW(docs->LoadTree(docs->defaultCollectionPath()), CollectionLoadError);
    addNamed(outline, nullptr, "work of the first run");
    docs->SaveOnClose();

    for (const char* run : {"second run", "third run"}) {
        Outline next;
        next.setRootCount(1);
        // Each later run is a fresh Documents over a fresh outline, as a restart would be.
        Documents again(next, scratch.programFolder());
        try {
            again.LoadTree(again.defaultCollectionPath());
            ADD_FAILURE() << "the damage went unreported";
        } catch (const CollectionLoadError& e) {
            // The recovery file is newer than the damaged one, so the start goes on in it and the
            // message says so.
            EXPECT_THAT(e.what(), HasSubstr("links.recovered.goto\", which was opened instead"));
        }
        EXPECT_EQ(again.currentPath(), path("links.recovered.goto"));
        // The run finds the last item that the run before it saved.
        EXPECT_EQ(shape(next).back(), shape(outline).back());
        addNamed(next, nullptr, run);
        again.SaveOnClose();
        // The outline takes this run's contents, so the next round compares against what was just
        // saved.
        outline.swapContents(next);
    }
    EXPECT_THAT(shape(*readFile(path("links.recovered.goto"))),
                ElementsAre("readable", "cut off", "work of the first run", "second run", "third run"));
    // No second recovery file was ever made.
    EXPECT_FALSE(fs::exists(path("links.recovered-2.goto")));
    EXPECT_EQ(fileBytes(path("links.goto")), damaged);
    // Both the recovery file and the damaged file are listed as collections with backups, the
    // recovery file first.
    EXPECT_THAT(docs->collectionsWithBackups(), ElementsAre(path("links.recovered.goto"), path("links.goto")));
}

} // namespace

// The start collection read on a thread of its own is taken in as the file read then would be:
// whole, damaged (with the same error and recovery file), or read anew when it changed meanwhile.
// The start walk made while reading comes with the outline it walked, and only with it.
TEST_F(DocumentsFixture, AStartCollectionReadMeanwhileIsTakenInAsTheFileItselfWouldBe) {
    struct Case {
        const char* name;
        Bytes file;
        // Bytes written over the file after the preload has read it, if any.
        std::optional<Bytes> rewrittenAfterReading;
    };
    const Case cases[] = {
        {"whole", collectionWith({"a", "b"}), std::nullopt},
        {"damaged", damagedCollection(), std::nullopt},
        {"changed", collectionWith({"old"}), collectionWith({"new", "newer"})},
    };
    struct Outcome {
        std::vector<std::string> shape;
        std::string error;
        std::string currentFile;
        bool operator==(const Outcome&) const = default;
    };
    // Runs one start in a fresh program folder, with or without a preload. It returns what the
    // user would see and whether a start walk came.
    auto start = [](const Case& c, bool preloaded) {
        ScratchProgramFolder program{"preload"};
        const std::string file = program.programFolder() + "links.goto";
        writeBytes(file, c.file);
        Outline tree;
        tree.setRootCount(1);
        Documents documents(tree, program.programFolder());
        CollectionPreload preload;
        if (preloaded) {
            preload.start(file);
            // offerPreload hands the preload to Documents before LoadTree, so the start collection
            // can be taken from it.
            documents.offerPreload(&preload);
            // Waiting for the read to finish puts the rewrite below strictly after it.
            preload.waitUntilRead();
        }
        if (c.rewrittenAfterReading)
            writeBytes(file, *c.rewrittenAfterReading);
        Outcome outcome;
        try {
            documents.LoadTree(documents.defaultCollectionPath());
        } catch (const CollectionLoadError& e) {
            outcome.error = e.streamMessage();
        }
        outcome.shape = shape(tree);
        outcome.currentFile = fs::path(documents.currentPath()).filename().string();
        // takeStartWalk hands out the walk once, and a second call must find nothing.
        const bool walked = documents.takeStartWalk().has_value();
        EXPECT_FALSE(documents.takeStartWalk()) << "given twice";
        return std::pair{outcome, walked};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [preloaded, walkCame] = start(c, true);
        const auto [readHere, walkCameUnread] = start(c, false);
        // The shape, error and current file name are the same with and without the preload.
        EXPECT_EQ(preloaded, readHere);
        // A walk comes only when the preloaded outline was used, that is, when the file was not
        // rewritten after reading.
        EXPECT_EQ(walkCame, !c.rewrittenAfterReading) << "the walk comes with the outline it walked";
        EXPECT_FALSE(walkCameUnread);
        // Only the damaged case fails, and with the same stream message either way.
        EXPECT_EQ(preloaded.error.empty(), std::string(c.name) != "damaged");
        if (c.rewrittenAfterReading) {
            EXPECT_THAT(preloaded.shape, ElementsAre("new", "newer"));
        }
    }
}

TEST(CollectionPreload, GivesWhatItReadOnceAndOnlyForThatFileAsItStillIs) {
    ScratchProgramFolder program{"preload"};
    const std::string file = program.programFolder() + "links.goto";
    struct Case {
        const char* name;
        std::string read, taken;
        bool multiSelect;
        bool rewrite;
        bool given;
    };
    // Each case reads one path, then asks for the same or another path with a multiSelect flag;
    // given says whether take returns the outline.
    const Case cases[] = {
        {"the file read", file, file, true, false, true},
        {"another file", file, program.programFolder() + "Info/other.goto", true, false, false},
        {"another kind of outline", file, file, false, false, false},
        {"the file rewritten since", file, file, true, true, false},
        {"a missing file", program.programFolder() + "missing.goto", program.programFolder() + "missing.goto", true,
         false, false},
        {"a folder", program.programFolder() + "Info", program.programFolder() + "Info", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again each round, since the rewrite case changes it.
        writeBytes(file, collectionWith({"kept"}));
        CollectionPreload preload;
        preload.start(c.read);
        preload.waitUntilRead();
        if (c.rewrite)
            writeBytes(file, collectionWith({"kept", "added"}));
        // take returns the read outline only for the path that was read, unchanged since, and with
        // multiSelect true in these cases. A missing file, a folder or a take with multiSelect
        // false gets nothing.
        std::optional<ReadCollection> read = preload.take(c.taken, c.multiSelect);
        ASSERT_EQ(read.has_value(), c.given);
        if (read) {
            EXPECT_THAT(shape(*read->outline), ElementsAre("kept"));
            EXPECT_TRUE(read->streamMessage.empty());
        }
        // A second take, after one that was given or not, gets nothing.
        EXPECT_FALSE(preload.take(c.taken, c.multiSelect)) << "given twice";
    }
    // A preload dropped while it still reads does not wait for the reading, nor disturb it.
    {
        CollectionPreload dropped;
        // The preload is destroyed at once, while it may still be reading.
        dropped.start(file);
    }
}
