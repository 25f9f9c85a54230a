#include "collection/AutoSave.h"
#include "collection/BackgroundPriority.h"
#include "collection/NodeStream.h"
#include "collection/OutlineSnapshot.h"
#include "collection/UndoHistory.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

namespace {

std::vector<std::string> namesIn(const std::string& path) {
    Outline outline;
    readOutline(outline, readWholeFile(path));
    return shape(outline);
}

// A collection open in a program folder, with a clock the test moves.
struct AutoSaveFixture : ::testing::Test {
    ScratchProgramFolder scratch{"autosave"};
    Outline outline;
    Documents documents{outline, scratch.programFolder()};
    AutoSave::Clock::time_point now{};
    AutoSave autoSave{outline, documents, [this] { return now; }};

    std::string path(const std::string& name) const { return (scratch.path() / name).string(); }
    void open(const std::string& name) {
        documents.LoadTree(path(name));
        documents.SaveTree(path(name));
    }
    void settle() {
        for (int i = 0; i < 100 && autoSave.state() == AutoSave::State::Unsaved; ++i) {
            autoSave.tick();
            std::this_thread::sleep_for(10ms);
        }
    }
};

TEST_F(AutoSaveFixture, AChangeIsSavedTwoSecondsAfterTheLastChange) {
    open("links.goto");
    EXPECT_EQ(autoSave.state(), AutoSave::State::Saved);
    addNamed(outline, nullptr, "first");
    EXPECT_EQ(autoSave.statusText(), "Changes not saved yet");
    now += 1900ms;
    autoSave.tick();
    addNamed(outline, nullptr, "second"); // the quiet time starts again
    now += 1900ms;
    autoSave.tick();
    EXPECT_THAT(namesIn(path("links.goto")), ElementsAre());
    now += 200ms;
    autoSave.tick();
    settle();
    EXPECT_EQ(autoSave.state(), AutoSave::State::Saved);
    EXPECT_EQ(autoSave.statusText(), "All changes saved");
    EXPECT_THAT(namesIn(path("links.goto")), ElementsAre("first", "second"));
}

// A name being typed (an editor's held change) is work not saved yet: every save, automatic or not,
// stores it first, and the status line does not claim it saved before then.
TEST_F(AutoSaveFixture, AChangeAnEditorHoldsIsStoredByEverySaveFirst) {
    struct Editor {
        Outline& outline;
        std::string typed;
        bool holds() const {
            return !outline.isEmpty() && typed != std::string(std::string_view(outline.first()->data.Name));
        }
    };
    addNamed(outline, nullptr, "old name");
    open("links.goto");
    Editor titleBox{outline, "old name"};
    PendingEdits::Registration registered = documents.pendingEdits().add(
        {[&titleBox] { return titleBox.holds(); },
         [&] { outline.editRecord(outline.first(), [&](LinkItem& r) { r.Name = titleBox.typed; }); }});
    struct Road {
        const char* name;
        std::function<void()> save;
    };
    for (const Road& road :
         {Road{"automatic save", [this] { now += 2s, autoSave.tick(), settle(); }},
          Road{"Save", [this] { documents.Save(); }}, Road{"closing", [this] { documents.SaveOnClose(); }}}) {
        SCOPED_TRACE(road.name);
        titleBox.typed = std::string("typed before ") + road.name;
        documents.pendingEdits().edited();
        EXPECT_EQ(autoSave.state(), AutoSave::State::Unsaved);
        EXPECT_TRUE(autoSave.holdsUnsavedWork());
        road.save();
        EXPECT_THAT(namesIn(path("links.goto")), ElementsAre(titleBox.typed));
        EXPECT_EQ(autoSave.state(), AutoSave::State::Saved);
        EXPECT_FALSE(documents.pendingEdits().anyHeld());
    }
}

// An editor that stores on its own a change it announced (the note pane, 2 s after typing stops) does
// not put the automatic save off: the save follows 2 s after the last key, not 2 s after the store.
TEST_F(AutoSaveFixture, AnAnnouncedChangeStoredByItsEditorKeepsTheTimeOfTheLastKey) {
    addNamed(outline, nullptr, "item");
    open("links.goto");
    documents.pendingEdits().edited(); // a key typed
    now += 1900ms;
    autoSave.tick();
    {
        PendingEdits::StoringAnnounced announced(documents.pendingEdits());
        outline.editRecord(outline.first(), [](LinkItem& r) { r.Note = "typed"; });
    }
    now += 200ms;
    autoSave.tick();
    settle();
    EXPECT_EQ(autoSave.state(), AutoSave::State::Saved);
    Outline written;
    readOutline(written, readWholeFile(path("links.goto")));
    EXPECT_EQ(written.first()->data.Note, "typed");
}

TEST_F(AutoSaveFixture, ChangesThatKeepComingAreSavedEveryThirtySeconds) {
    open("links.goto");
    for (int second = 0; second < 29; ++second) {
        addNamed(outline, nullptr, "item " + std::to_string(second));
        now += 1s;
        autoSave.tick();
    }
    EXPECT_THAT(namesIn(path("links.goto")), ElementsAre());
    addNamed(outline, nullptr, "last");
    now += 1s;
    autoSave.tick();
    // The write runs on the worker; changes meanwhile do not wait for it.
    addNamed(outline, nullptr, "while writing");
    for (int i = 0; i < 100 && namesIn(path("links.goto")).empty(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(namesIn(path("links.goto")).size(), 30u);
    EXPECT_EQ(autoSave.state(), AutoSave::State::Unsaved);
}

TEST_F(AutoSaveFixture, AFailingSaveKeepsTheChangesSaysSoAndTriesAgainAtTheNextChange) {
    documents.LoadTree(path("missing-folder/links.goto"));
    addNamed(outline, nullptr, "kept");
    now += 3s;
    autoSave.tick();
    for (int i = 0; i < 100 && autoSave.state() != AutoSave::State::Failed; ++i) {
        std::this_thread::sleep_for(10ms);
        autoSave.tick();
    }
    ASSERT_EQ(autoSave.state(), AutoSave::State::Failed);
    EXPECT_THAT(autoSave.statusText(), HasSubstr("Changes not saved: Cannot create file"));
    EXPECT_THAT(shape(outline), ElementsAre("kept"));

    fs::create_directories(scratch.path() / "missing-folder");
    now += 10s;
    autoSave.tick(); // no change since the failure: no new attempt
    std::this_thread::sleep_for(50ms);
    autoSave.tick();
    EXPECT_FALSE(fs::exists(path("missing-folder/links.goto")));
    addNamed(outline, nullptr, "next");
    now += 3s;
    autoSave.tick();
    settle();
    for (int i = 0; i < 100 && autoSave.state() != AutoSave::State::Saved; ++i) {
        std::this_thread::sleep_for(10ms);
        autoSave.tick();
    }
    EXPECT_EQ(autoSave.state(), AutoSave::State::Saved);
    EXPECT_THAT(namesIn(path("missing-folder/links.goto")), ElementsAre("kept", "next"));
}

TEST_F(AutoSaveFixture, AnExplicitSaveMakesEverythingSavedAndAnOlderAutomaticSaveNoLongerCounts) {
    open("links.goto");
    addNamed(outline, nullptr, "one");
    now += 3s;
    autoSave.tick();
    addNamed(outline, nullptr, "two");
    documents.Save();
    EXPECT_EQ(autoSave.state(), AutoSave::State::Saved);
    autoSave.tick();
    EXPECT_EQ(autoSave.state(), AutoSave::State::Saved);
    EXPECT_THAT(namesIn(path("links.goto")), ElementsAre("one", "two"));
}

// After every kind of change, and after its undo and redo, an automatic save writes exactly the bytes
// a whole save of the outline as it is writes.
TEST_F(AutoSaveFixture, AnAutomaticSaveWritesWhatAWholeSaveWritesAfterEveryKindOfChangeAndItsUndo) {
    Node* work = addNamed(outline, nullptr, "Work");
    Node* tools = addNamed(outline, work, "Tools");
    addNamed(outline, tools, "Compiler");
    Node* notes = addNamed(outline, nullptr, "Notes");
    addNamed(outline, notes, "Shopping");
    open("links.goto");
    UndoHistory history(outline);
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"rename", [&] { outline.editRecord(tools, [](LinkItem& r) { r.Name = "Tools \xE9"; }); }},
        {"every field",
         [&] {
             outline.editRecord(tools->child(0), [](LinkItem& r) {
                 r.Note = "a note";
                 r.Keyword2 = "build";
                 r.HotKey = "Ctrl+Alt+K";
                 r.Remind = "+";
                 r.Time = "08:30";
             });
         }},
        {"focus", [&] { outline.setFocused(tools); }},
        {"insert", [&] { addNamed(outline, work, "Added")->data.URL = "https://example.org"; }},
        {"delete", [&] { outline.deleteNode(notes->child(0)); }},
        {"move", [&] { outline.moveNode(tools, notes, AttachMode::LastChild); }},
        {"copy", [&] { outline.copyNode(work, nullptr, AttachMode::FirstChild); }},
        {"expand", [&] { outline.setExpanded(work, true); }},
        {"select", [&] { outline.setSelected(notes, true); }},
        {"hide", [&] { outline.setVisible(notes, false); }},
        {"sort", [&] { outline.sortRootChildren(false); }},
    };
    const auto sameAsAWholeSave = [&](const std::string& what) {
        ASSERT_NE(documents.saveInBackground(), 0u) << what;
        documents.waitForBackgroundSaves();
        for (const BackgroundWriter::Result& result : documents.takeBackgroundResults())
            EXPECT_EQ(result.error, "") << what;
        const FileBytes written = readWholeFile(path("links.goto"));
        const Bytes whole = writeOutline(outline);
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), written.data(), written.data() + written.size())) << what;
    };
    for (const auto& c : changes) {
        {
            UndoStepScope step(history, c.name);
            c.change();
        }
        sameAsAWholeSave(c.name);
        history.undo();
        sameAsAWholeSave(std::string(c.name) + ", undone");
        history.redo();
        sameAsAWholeSave(std::string(c.name) + ", redone");
    }
    // A timed action's fired flag is written without an announcement.
    outline.first()->data.Fired = 255;
    sameAsAWholeSave("fired");
}

// The writes also run below the program's priority, so that the window does not wait behind them.
TEST(BackgroundWriter, WritesNeverOverlapAndTheNewestBytesWin) {
    ScratchFolder folder("writer");
    const std::string target = (folder.path() / "links.goto").string();
    std::atomic<int> running{0}, most{0}, priority{-100};
    std::vector<std::uint64_t> ids;
    {
        BackgroundWriter writer;
        for (std::uint8_t round = 0; round < 50; ++round)
            ids.push_back(writer.write({target, Bytes(100000, round), [&] {
                                            priority = ::getpriority(PRIO_PROCESS, 0);
                                            most = std::max(most.load(), ++running);
                                            std::this_thread::sleep_for(1ms);
                                            --running;
                                        }}));
        writer.waitIdle();
        const std::vector<BackgroundWriter::Result> results = writer.takeResults();
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back().id, ids.back());
        for (const auto& r : results)
            EXPECT_EQ(r.error, "");
    }
    EXPECT_EQ(most.load(), 1);
    EXPECT_EQ(priority.load(), backgroundPriority());
    const FileBytes written = readWholeFile(target);
    ASSERT_EQ(written.size(), 100000u);
    EXPECT_EQ(written.data()[0], 49);
}

// An automatic save's snapshot holds the outline as it was when taken. Its process only makes the
// bytes: one that dies before making them all (here: stopped by a file size limit) leaves the previous
// file as it was and the write fails with a clear error; and every process is reaped, whether its bytes
// were written, lost or not wanted. The process runs below the program's priority, so that the window
// does not wait behind it for a processor.
TEST(OutlineSnapshots, WriteTheOutlineAsTakenLoseNothingWhenTheirProcessDiesAndLeaveNoProcessBehind) {
    ScratchFolder folder("snapshot");
    const std::string target = (folder.path() / "links.goto").string();
    const struct {
        const char* name;
        bool dies;     // its process dies before it made all the bytes
        bool replaced; // a newer write replaces it before it is written
    } cases[] = {{"written", false, false}, {"its process dies", true, false}, {"replaced", false, true}};
    for (const auto& c : cases) {
        Outline before;
        addNamed(before, nullptr, "before");
        writeFileSafely(target, writeOutline(before));
        Outline outline;
        addNamed(outline, addNamed(outline, nullptr, "taken"), "child \xE9");
        const Bytes taken = writeOutline(outline);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        if (c.dies) {
            const rlimit tiny{16, limit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &tiny);
        }
        std::shared_ptr<OutlineSnapshot> snapshot = OutlineSnapshot::take(outline);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ASSERT_NE(snapshot, nullptr) << c.name;
        const pid_t process = snapshot->process();
        EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(process)), backgroundPriority()) << c.name;
        outline.editRecord(outline.first(), [](LinkItem& r) { r.Name = "changed after"; });
        std::vector<BackgroundWriter::Result> results;
        {
            BackgroundWriter writer;
            std::atomic<bool> started{false}, release{false};
            writer.write({target, writeOutline(before), [&] {
                              started = true;
                              while (!release)
                                  std::this_thread::sleep_for(1ms);
                          }});
            while (!started) // the snapshot's write waits behind this one
                std::this_thread::sleep_for(1ms);
            writer.write({target, {}, nullptr, SaveTarget::Collection, std::exchange(snapshot, nullptr)});
            if (c.replaced)
                writer.write({target, writeOutline(outline), nullptr});
            release = true;
            writer.waitIdle();
            results = writer.takeResults();
        }
        ASSERT_EQ(results.size(), 2u) << c.name;
        const FileBytes written = readWholeFile(target);
        const Bytes expected = c.dies ? writeOutline(before) : c.replaced ? writeOutline(outline) : taken;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.data(), written.data() + written.size()))
            << c.name;
        if (c.dies)
            EXPECT_THAT(results.back().error, HasSubstr("ended unexpectedly")) << c.name;
        else
            EXPECT_EQ(results.back().error, "") << c.name;
        errno = 0;
        EXPECT_EQ(::waitpid(process, nullptr, WNOHANG), -1) << c.name;
        EXPECT_EQ(errno, ECHILD) << c.name;
    }
}

} // namespace
