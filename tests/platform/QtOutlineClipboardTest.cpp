// Cut, copy and paste of outline items through the real QClipboard (offscreen platform).
#include "collection/NodeStream.h"
#include "editing/EditingFixtures.h"
#include "editing/OutlineClipboard.h"
#include "fakes/RecordingDialogs.h"
#include "platform/qt/QtClipboard.h"
#include "support/Chunks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Every Program passes this same tree value to its OutlineClipboard, so two programs in one test
// differ only in their process id.
constexpr std::uint32_t kLinksTree = 1;

// One running copy of the program: an outline with its clipboard commands.
struct Program {
    // Members are built in declaration order (links, clipboard, dialogs, commands), so the
    // OutlineClipboard is constructed after the outline, clipboard and dialogs it takes references
    // to. The items are built only after that, so they are added to an outline the commands
    // already work on.
    explicit Program(std::uint32_t processId, const std::vector<std::string>& items)
        : commands(std::make_unique<OutlineClipboard>(links, kLinksTree, processId, clipboard, dialogs)) {
        build(links, items);
    }
    Outline links;
    QtClipboard clipboard;
    RecordingDialogs dialogs;
    // The commands are held by pointer so a test can destroy them while the outline and clipboard
    // stay alive. Being the last member, they are also destroyed before the objects they refer to.
    std::unique_ptr<OutlineClipboard> commands;

    void focus(const std::string& name) { links.setFocused(named(links, name)); }
    // Gathers each item's clipboard mark in the order forEach visits the items, so expectations
    // can list marks item by item.
    std::vector<ClipboardMark> marks() const {
        std::vector<ClipboardMark> result;
        links.forEach([&](Node* n) { result.push_back(n->mark()); });
        return result;
    }
};

// Reads the raw bytes of one format straight from the system clipboard, bypassing QtClipboard; Qt
// gives an empty array when the format is absent.
QByteArray onClipboard(const char* format) { return QGuiApplication::clipboard()->mimeData()->data(format); }

// Puts a block under the outline's tree format without going through OutlineClipboard, so no
// reference format is set and the data looks as if another program wrote it. Qt's clipboard takes
// ownership of the QMimeData.
void putOutsideData(const ByteList& block) {
    auto* data = new QMimeData;
    data->setData(kTreeDataFormat,
                  QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Prefixes the chunk bytes with a le32 count of their length. The "count larger than the block"
// and "negative count" cases below build this prefix by hand with wrong values.
ByteList globalBlock(const ByteList& chunks) { return cat({le32(static_cast<std::int32_t>(chunks.size())), chunks}); }

struct ClipboardTest : ::testing::Test {
    // The system clipboard outlives each test, so it is cleared to keep one test's data and marks
    // from reaching the next.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

// A1 sits inside A, so only A and C go on the clipboard, while A, A1 and C are each marked Copy
// and the unselected B keeps None. A copy leaves no cut pending.
TEST_F(ClipboardTest, CopyPutsTheReducedSelectionOnceWithTheProgramsReference) {
    Program program(4242, {"A", "  A1", "B", "C"});
    select(program.links, {"A", "A1", "C"});
    program.commands->CopyNode();

    // The bytes are read back through fromGlobalMemoryForm and readNodeChunks, so the check covers
    // the stored byte form and not only what this program would paste.
    const QByteArray block = onClipboard(kTreeDataFormat);
    Outline pasted;
    readNodeChunks(pasted,
                   fromGlobalMemoryForm(ByteSpan(reinterpret_cast<const std::uint8_t*>(block.data()),
                                                 static_cast<std::size_t>(block.size()))),
                   nullptr);
    EXPECT_THAT(shape(pasted), ElementsAre("A", "  A1", "C")) << "A1 travels inside A, once";
    EXPECT_EQ(onClipboard(kTreeReferenceFormat), QByteArray("\x92\x10\x00\x00\x01\x00\x00\x00", 8));
    using M = ClipboardMark;
    EXPECT_THAT(program.marks(), ElementsAre(M::Copy, M::Copy, M::None, M::Copy));
    EXPECT_FALSE(program.commands->cutPending());
}

// A is renamed after the copy, and both pastes show the new name, so pasting this program's own
// copy uses the items as they are at paste time. Each paste goes under the focused B.
TEST_F(ClipboardTest, ThePasteShowsTheItemsAsTheyAreWhenItAsks) {
    Program program(4242, {"A", "  A1", "B"});
    named(program.links, "A1")->data = everyField();
    select(program.links, {"A"});
    program.commands->CopyNode();
    named(program.links, "A")->data.Name = "renamed after the copy";
    program.focus("B");
    program.commands->PasteNode();
    program.commands->PasteNode();
    EXPECT_THAT(shape(program.links), ElementsAre("renamed after the copy", "  full", "B", "  renamed after the copy",
                                                  "    full", "  renamed after the copy", "    full"));
    // The deepest last item is A1 in the second pasted copy; it must equal the full record given
    // to A1 before the copy.
    EXPECT_EQ(program.links.lastDeepest()->data, everyField()) << "a full copy of the record";
    EXPECT_THAT(selectedNames(program.links), ElementsAre("renamed after the copy")) << "copies arrive unselected";
    EXPECT_THAT(program.dialogs.messages, IsEmpty());
}

// In the last case the target A11 lies inside the cut A: A stays in place and only B moves under
// A11. With nothing focused the items go to the top level after X.
TEST_F(ClipboardTest, CutAndPasteMovesTheItemsButNeverIntoTheirOwnSubtree) {
    struct Case {
        const char* focused;
        std::vector<std::string> shape;
    } cases[] = {
        {"X", {"X", "  A", "    A1", "      A11", "  B"}},
        {nullptr, {"X", "A", "  A1", "    A11", "B"}},
        {"A11", {"A", "  A1", "    A11", "      B", "X"}}, // A holds the target and stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused ? c.focused : "nothing focused");
        Program program(4242, {"A", "  A1", "    A11", "B", "X"});
        select(program.links, {"A", "B"});
        program.commands->CutNode();
        EXPECT_TRUE(program.commands->cutPending());
        EXPECT_THAT(shape(program.links), ElementsAre("A", "  A1", "    A11", "B", "X"))
            << "cut items stay until the paste";
        program.links.setFocused(c.focused ? named(program.links, c.focused) : nullptr);
        program.commands->PasteNode();
        EXPECT_THAT(shape(program.links), ElementsAreArray(c.shape));
        EXPECT_FALSE(program.commands->cutPending());
        EXPECT_EQ(program.links.totalCount(), 5) << "moved, not copied";
        EXPECT_EQ(named(program.links, "B")->mark(), ClipboardMark::Copy) << "still on the clipboard";
        program.commands->PasteNode();
        // Five items plus a copy of A, A1, A11 and B make nine; B's Copy mark above shows the
        // items are still on the clipboard after the move.
        EXPECT_EQ(program.links.totalCount(), 9) << "the cut is done: a further paste copies A with its subtree and B";
    }
}

// Few cut items are moved one by one, many together: either way they go below the target in order,
// around the one that holds it.
TEST_F(ClipboardTest, ManyCutItemsPastedBelowOneOfThemMoveAroundIt) {
    // G is cut too and holds the target G1, so G stays where it is while every i item moves under
    // G1 in its original order.
    for (const int count : {3, 70}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> cut = numbered("i", 0, count - 1);
        Program program(4242, joined({cut, {"G", "  G1"}}));
        select(program.links, joined({cut, {"G"}}));
        program.commands->CutNode();
        program.focus("G1");
        program.commands->PasteNode();
        EXPECT_THAT(shape(program.links), ElementsAreArray(joined({{"G", "  G1"}, numbered("    i", 0, count - 1)})));
        EXPECT_THAT(program.dialogs.messages, IsEmpty());
    }
}

// One pair of programs serves all cases; each iteration cuts A again, so every case starts from a
// pending cut. The other program has a different process id, so its copy counts as foreign.
TEST_F(ClipboardTest, SomethingElseOnTheClipboardCancelsTheMarksAndThePendingCut) {
    Program program(4242, {"A", "B"});
    Program other(777, {"O"});
    struct Case {
        const char* what;
        std::function<void()> takeTheClipboard;
    } cases[] = {
        {"plain text from this program", [&] { program.clipboard.setText("text"); }},
        {"another program's copy",
         [&] {
             select(other.links, {"O"});
             other.commands->CopyNode();
         }},
        {"a data object from outside", [] { putOutsideData(globalBlock(leaf("outside"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(program.links, {"A"});
        program.commands->CutNode();
        c.takeTheClipboard();
        EXPECT_THAT(program.marks(), ElementsAre(ClipboardMark::None, ClipboardMark::None));
        EXPECT_FALSE(program.commands->cutPending());
        EXPECT_THAT(shape(program.links), ElementsAre("A", "B")) << "cut items simply stay";
    }
}

TEST_F(ClipboardTest, AnotherRunningCopyOfTheProgramPastesFullCopies) {
    Program first(1001, {"A", "  A1"});
    Program second(1002, {"T"});
    named(first.links, "A1")->data = everyField();
    select(first.links, {"A"});
    first.commands->CutNode();
    second.focus("T");
    second.commands->PasteNode();
    EXPECT_THAT(shape(second.links), ElementsAre("T", "  A", "    full"));
    EXPECT_EQ(named(second.links, "full")->data, everyField());
    EXPECT_THAT(shape(first.links), ElementsAre("A", "  full")) << "the other copy's cut items stay where they are";
}

// Resetting the commands destroys the first program's OutlineClipboard while its data stays on the
// system clipboard. Nothing is focused in the second program, so A is pasted at the top level
// after T.
TEST_F(ClipboardTest, DataOfAProgramThatHasClosedStillPastes) {
    Program second(1002, {"T"});
    {
        Program first(1001, {"A"});
        select(first.links, {"A"});
        first.commands->CopyNode();
        first.commands.reset();
    }
    second.commands->PasteNode();
    EXPECT_THAT(shape(second.links), ElementsAre("T", "A"));
}

// Runs once with text on the clipboard and once with it cleared; in neither case is anything added
// or any message shown.
TEST_F(ClipboardTest, WithoutTheOutlinesFormatNothingIsPastedSilently) {
    Program program(4242, {"A"});
    for (bool empty : {false, true}) {
        if (empty)
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText("https://example.org/");
        program.commands->PasteNode();
        EXPECT_THAT(shape(program.links), ElementsAre("A"));
        EXPECT_THAT(program.dialogs.messages, IsEmpty());
    }
}

// Each block is damaged in one way: cutShort loses its last three bytes, wrongAnchor gets a
// different first byte, and missingChild's parent body asks for more children than the single leaf
// after it.
TEST_F(ClipboardTest, DamagedDataFromOutsidePastesNothingAndSaysSo) {
    const ByteList good = leaf("good");
    ByteList cutShort = leaf("short");
    cutShort.resize(cutShort.size() - 3);
    ByteList wrongAnchor = leaf("anchor");
    wrongAnchor[0] = 7;
    ByteList tooLong = leaf("long");
    append(tooLong, {0, 0, 0, 0});
    tooLong[4] += 4; // the node claims four bytes that are not part of it
    const ByteList missingChild = chunk(1, cat({chunk(2, baseBody(3, 0x00C1)), leaf("only child")}));
    struct Case {
        const char* what;
        ByteList block;
    } cases[] = {
        {"a node cut short after a good one", globalBlock(cat({good, cutShort}))},
        {"a count larger than the block", cat({le32(1000), good})},
        {"a negative count", cat({le32(-1), good})},
        {"a block shorter than its count field", {1, 0}},
        {"a chunk that is not a node", globalBlock(cat({good, wrongAnchor}))},
        {"data after a node's end", globalBlock(tooLong)},
        {"more children than the data holds", globalBlock(missingChild)},
        {"stray bytes after the last node", globalBlock(cat({good, {1, 2, 3}}))},
    };
    // Each case gets a fresh program with B selected and A focused, so the checks show that a
    // rejected paste leaves both the tree and the selection unchanged and shows exactly one error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program(4242, {"A", "  A1", "B"});
        select(program.links, {"B"});
        program.focus("A");
        putOutsideData(c.block);
        program.commands->PasteNode();
        EXPECT_THAT(shape(program.links), ElementsAre("A", "  A1", "B"));
        EXPECT_THAT(selectedNames(program.links), ElementsAre("B"));
        ASSERT_EQ(program.dialogs.messages.size(), 1u);
        EXPECT_THAT(program.dialogs.messages[0],
                    ::testing::StartsWith("error: The items on the clipboard are damaged; nothing was pasted."));
    }
}

// An empty block under the format gives the general clipboard failure message, not the
// damaged-data message the cases above expect.
TEST_F(ClipboardTest, DataThatCannotBeFetchedIsAFailedClipboardOperation) {
    Program program(4242, {"A"});
    putOutsideData({});
    program.commands->PasteNode();
    EXPECT_THAT(shape(program.links), ElementsAre("A"));
    EXPECT_THAT(program.dialogs.messages, ElementsAre("error: Clipboard operation failed."));
}

// Both leaves land under the focused A in the order they appear in the block.
TEST_F(ClipboardTest, GoodDataFromOutsideIsPastedInOrder) {
    Program program(4242, {"A"});
    program.focus("A");
    putOutsideData(globalBlock(cat({leaf("one"), leaf("two")})));
    program.commands->PasteNode();
    EXPECT_THAT(shape(program.links), ElementsAre("A", "  one", "  two"));
}

} // namespace
