// The real shell and the real clipboard: programs actually start, errors reach the user.
#include "platform/linux/LinuxShell.h"

#include "collection/ItemType.h"
#include "fakes/RecordingDialogs.h"
#include "launch/LaunchFixture.h"
#include "platform/ShellSandbox.h"
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;

namespace {

// Tests on this fixture use path(), record(), remove(), root and environment() from ShellSandbox.
// dialogs collects every message the shell shows.
struct LinuxShellTest : ShellSandbox {
    RecordingDialogs dialogs;
};

TEST_F(LinuxShellTest, AProgramStartsInTheItemsFolderWithItsWordsAndOurOwnFolderStays) {
    LinuxShell shell(dialogs, environment());
    const auto ownFolder = std::filesystem::current_path();
    // The argument string mixes a bare word, a single-quoted phrase and a double-quoted word. The
    // record must show them split as a shell would split them, with the quotes removed.
    EXPECT_TRUE(shell.execute({"open", path("docs/tool"), "one 'two words' \"caf\xC3\xA9\"", path("docs/sub")}));
    // The first recorded value is the child's working folder, followed by each argument in order.
    EXPECT_THAT(record("docs/tool"), Optional(ElementsAre(path("docs/sub"), "one", "two words", "caf\xC3\xA9")));
    // The item's folder is entered only by the child, so the test process's own current path must
    // not change.
    EXPECT_EQ(std::filesystem::current_path(), ownFolder);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(LinuxShellTest, AFolderThatCannotBeEnteredLeavesTheProgramInOurs) {
    LinuxShell shell(dialogs, environment());
    EXPECT_TRUE(shell.execute({"open", path("docs/tool"), "", path("no-such-folder")}));
    // When the requested folder does not exist, the child's only recorded value is the test's
    // current path, so it received no arguments.
    EXPECT_THAT(record("docs/tool"), Optional(ElementsAre(std::filesystem::current_path().string())));
}

TEST_F(LinuxShellTest, TheDesktopsProgramsAreReachedThroughPath) {
    LinuxShell shell(dialogs, environment());
    // The IEXPLORE.EXE request is expected to reach bin/x-www-browser with --new-window and an
    // https address. The print verb is expected to reach bin/lp with the parameters before the
    // document path.
    EXPECT_TRUE(shell.execute({"open", "IEXPLORE.EXE", " -new www.example.org", ""}));
    EXPECT_TRUE(shell.execute({"print", path("docs/doc.txt"), "-n 2", ""}));
    // testing::_ skips the working folder, which is not checked here.
    EXPECT_THAT(record("bin/x-www-browser"),
                Optional(ElementsAre(testing::_, "--new-window", "https://www.example.org")));
    EXPECT_THAT(record("bin/lp"), Optional(ElementsAre(testing::_, "-n", "2", path("docs/doc.txt"))));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(LinuxShellTest, WhatCannotBeOpenedOrStartedIsShownAsAnError) {
    // With both x-www-browser and xdg-open removed from the sandbox, nothing is left to open the
    // web address.
    remove("bin/x-www-browser");
    remove("bin/xdg-open");
    std::ofstream(root / "docs/garbage") << "neither a script nor a program\n";
    // The file is marked executable but is neither a script nor a binary, so starting it fails
    // with the system's Exec format error.
    std::filesystem::permissions(root / "docs/garbage", std::filesystem::perms::owner_all);
    LinuxShell shell(dialogs, environment());
    EXPECT_FALSE(shell.execute({"open", "IEXPLORE.EXE", " -new www.example.org", ""}));
    EXPECT_FALSE(shell.execute({"open", path("docs/none.txt"), "", ""}));
    EXPECT_FALSE(shell.execute({"open", path("docs/garbage"), "", ""}));
    // Each failed execute must show exactly one message, in the order of the calls.
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_THAT(dialogs.messages[0],
                HasSubstr("error: Cannot open \"https://www.example.org\": no web browser was found"));
    EXPECT_THAT(dialogs.messages[1],
                HasSubstr("error: Cannot open \"" + path("docs/none.txt") + "\": there is no such"));
    EXPECT_THAT(dialogs.messages[2],
                HasSubstr("error: Cannot start \"" + path("docs/garbage") + "\": Exec format error"));
}

// A Note puts its text on the system clipboard; an empty one leaves the clipboard as it was.
TEST(NoteOnTheSystemClipboard, ANoteWithTextReplacesTheClipboardAndAnEmptyOneLeavesIt) {
    Outline outline;
    RecordingShell shell;
    RecordingDialogs dialogs;
    QtClipboard clipboard;
    StoppedClock clock;
    // Launcher gets a recording shell and the real clipboard, so only the clipboard is changed for
    // real.
    Launcher launcher({shell, clipboard, dialogs, clock});
    Node* note = outline.addChild(nullptr);
    note->data.ItemType = ItemType::Note;

    // An empty note under ShellDefault must leave this text in place.
    QGuiApplication::clipboard()->setText("before");
    launcher.BrowseNodeURL(outline, note, LaunchMode::ShellDefault);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    note->data.Text = "line one\nline two \xE2\x82\xAC";
    // With text and Embedded mode, the note's text is copied as it stands, newline included. No
    // shell request is made and no message is shown.
    launcher.BrowseNodeURL(outline, note, LaunchMode::Embedded);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("line one\nline two \xE2\x82\xAC"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_THAT(shell.requests, IsEmpty());
}

} // namespace
