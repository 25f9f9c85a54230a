/*
 * Tests the outline stream format. writeOutline turns an Outline into bytes, or into an open file
 * through a buffer, and readOutline rebuilds an outline from them. The tests cover round trips,
 * exact bytes for small outlines, older versions, damaged and cut input with the StreamError
 * numbers and messages it raises, and reading in two parts compared with reading in order. They
 * also cover the clipboard form built on writeNodeChunks and readNodeChunks, and very deep
 * nesting. Expected bytes are assembled with helpers such as chunk, le32, baseBody, leaf and
 * recordNamed; each chunk starts with an 8-byte head of type and size.
 */
#include "collection/NodeStream.h"
#include "collection/FileIO.h"
#include "support/Chunks.h"
#include "support/ScratchFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/resource.h>

using ::testing::ElementsAre;

namespace {

// Every field distinct, texts with zero bytes and 8-bit bytes, negative numbers.
LinkItem filledItem(int seed) {
    // Each text is the field name, a zero byte, 0xE9, 0xFF and the seed. No two fields or items
    // share a text, and a reader that stops at the zero byte or alters bytes above 0x7F gives a
    // different text.
    auto t = [seed](const char* field) {
        return std::string(field) + std::string("\0\xE9\xFF", 3) + std::to_string(seed);
    };
    LinkItem i;
    i.Name = t("Name");
    i.Text = t("Text");
    i.URL = t("URL");
    i.HotKey = t("HotKey");
    i.Params = t("Params");
    i.ItemType = -1 - seed;
    i.User = -2 - seed;
    i.Priority = 5 + seed;
    // Sets and Year sit near the top of their unsigned ranges (0xFFFFFFF0 and 65000 plus the
    // seed), while several signed fields are negative.
    i.Sets = 0xFFFFFFF0u + static_cast<std::uint32_t>(seed);
    i.Remind = "+";
    i.Execute = t("Execute");
    i.Time = "09:05";
    i.Reserved = t("Reserved");
    i.Year = static_cast<std::uint16_t>(65000 + seed);
    i.Month = 12;
    i.Day = 31;
    i.Periodicity = -7;
    i.WeekDays = 0x80 | static_cast<std::uint8_t>(seed);
    i.Fired = 255;
    i.Dir = t("Dir");
    i.AccessInfo = t("AccessInfo");
    i.Note = t("Note");
    i.Login = t("Login");
    i.Password = t("Password");
    i.Color = -123456 - seed;
    i.BkColor = 0x00FFEEDD;
    i.Contact = t("Contact");
    i.Email = t("Email");
    i.Keyword1 = t("K1");
    i.Keyword2 = t("K2");
    i.Keyword3 = t("K3");
    i.Keyword4 = t("K4");
    i.Keyword5 = t("K5");
    return i;
}

// A case's name as a test name: letters and digits kept, everything else an underscore.
const auto caseName = [](const auto& info) {
    // gtest accepts only letters, digits and underscores in parameter names, hence the
    // replacement.
    std::string n = info.param.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
};

// The states a node has after a round trip: the Initialized bit is added, and every bit outside
// PersistentMask is dropped.
std::uint16_t persisted(std::uint16_t states) { return (states | NodeState::Initialized) & NodeState::PersistentMask; }

// A throw from readOutline propagates and fails the calling test instead of returning false.
bool readsBackEmpty(const Bytes& bytes) {
    Outline outline;
    readOutline(outline, bytes);
    return outline.isEmpty();
}

TEST(NodeStreamRoundTrip, EveryFieldAndStateSurvivesAndTheSecondSaveIsIdentical) {
    Outline original;
    Node* a = original.addChild(nullptr);
    Node* a1 = original.addChild(a);
    Node* a2 = original.addChild(a);
    Node* b = original.addChild(nullptr);
    // Every bit set, no bit set and two complementary alternating patterns, so each bit is tested
    // both set and clear.
    const std::uint16_t states[] = {0xFFFF, 0x0000, 0x5A5A, 0xA5A5};
    int seed = 0;
    for (Node* n : {a, a1, a2, b}) {
        n->data = filledItem(seed);
        // Each node gets its own state pattern, and base values derived from its seed.
        original.setBase(n, NodeBase{states[seed], 20, static_cast<std::uint8_t>(200 + seed),
                                     static_cast<std::uint8_t>(seed + 1), static_cast<std::uint8_t>(seed + 2)});
        ++seed;
    }
    const Bytes first = writeOutline(original);
    Outline copy;
    readOutline(copy, first);

    ASSERT_EQ(copy.totalCount(), 4);
    for (Node *o = original.first(), *c = copy.first(); o; o = original.next(o), c = copy.next(c)) {
        EXPECT_EQ(c->data, o->data);
        EXPECT_EQ(copy.level(c), original.level(o));
        NodeBase ob = original.base(o), cb = copy.base(c);
        EXPECT_EQ(cb.states, persisted(ob.states));
        EXPECT_EQ(cb.alignment, ob.alignment);
        EXPECT_EQ(cb.checkState, ob.checkState);
        EXPECT_EQ(cb.checkType, ob.checkType);
        EXPECT_EQ(cb.rowHeight, 20);
    }
    // 0xFFFF and 0xA5A5 carry the selected bit: those nodes join the selection.
    EXPECT_EQ(copy.selectedCount(), 2);
    // Comparing the whole byte vectors also catches differences the field checks above cannot see,
    // such as chunk sizes or order.
    EXPECT_EQ(writeOutline(copy), first);
}

// A named builder for an outline, and a check run on the bytes writeOutline gives for it.
struct ByteCase {
    const char* name;
    std::function<void(Outline&)> build;
    std::function<void(const Bytes&)> check;
};

const ByteCase kByteCases[] = {
    {"empty outline is header and count", [](Outline&) {},
     [](const Bytes& b) {
         // An empty outline writes only the 12-byte header and a zero top-level count.
         EXPECT_EQ(b, (Bytes{0x45, 0x20, 0x56, 0x00, 0x54, 0x00, 0x02, 0x00, 0x20, 0x00, 0x46, 0x20, 0, 0, 0, 0}));
         EXPECT_TRUE(readsBackEmpty(b));
     }},
    {"one empty item", [](Outline& o) { o.addChild(nullptr); },
     [](const Bytes& b) {
         // 177 bytes: 16 for header and count, then one node chunk with an 8-byte head. It holds a
         // base chunk (8 + 17) and a user-data chunk (8 + 120); its size field, 153, counts
         // everything after its own head.
         EXPECT_EQ(b.size(), 16u + 8 + 8 + 17 + 8 + 120);
         EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 16), le32(1));
         EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 24), cat({le32(1), le32(153)}));
         EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 32), cat({le32(2), le32(17)}));
         EXPECT_EQ(Bytes(b.begin() + 32, b.begin() + 49), baseBody(0, 0x0081));
         EXPECT_EQ(Bytes(b.begin() + 49, b.begin() + 57), cat({le32(4), le32(120)}));
     }},
    {"parent with one child", [](Outline& o) { o.addChild(o.addChild(nullptr)); },
     [](const Bytes& b) {
         // The parent's base chunk also holds the child's whole node chunk (8 + 153), making its
         // size 17 + 8 + 153 = 178. The parent node's size grows to 8 + 17 + 8 + 153 + 8 + 120 =
         // 314.
         EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 32), cat({le32(2), le32(17 + 8 + 153)}));
         EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 24), cat({le32(1), le32(8 + 17 + 8 + 153 + 8 + 120)}));
     }},
    {"a Name of abc starts the record", [](Outline& o) { o.addChild(nullptr)->data.Name = "abc"; },
     [](const Bytes& b) {
         // The user-data body starts at 57 (49 plus its 8-byte head) with a 4-byte length,
         // followed by the name's bytes with no terminating zero.
         EXPECT_EQ(Bytes(b.begin() + 57, b.begin() + 64), (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));
     }},
    {"transient state bits are not written",
     [](Outline& o) {
         o.setBase(o.addChild(nullptr), NodeBase{0xFFFF, 20, 50, 0, 0});
     },
     [](const Bytes& b) { EXPECT_EQ(Bytes(b.begin() + 40, b.begin() + 42), le16(0xDDE9)); }},
};

class NodeStreamBytes : public ::testing::TestWithParam<ByteCase> {};

// Each case builds a fresh outline, so no case sees another's nodes.
TEST_P(NodeStreamBytes, WriterProducesTheExpectedBytes) {
    Outline outline;
    GetParam().build(outline);
    GetParam().check(writeOutline(outline));
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NodeStreamBytes, ::testing::ValuesIn(kByteCases), caseName);

// A save writes the stream straight into the file through one buffer; a chunk whose head already went
// to the file gets its size there afterwards. Whatever the buffer's size, the file holds the bytes of
// the stream made in memory.
TEST(NodeStreamToAFile, HoldsTheBytesOfTheStreamInMemoryThroughBuffersOfEverySize) {
    ScratchFolder folder("stream");
    const std::string path = (folder.path() / "links.goto").string();
    const struct {
        const char* name;
        std::function<void(Outline&)> build;
    } outlines[] = {
        {"empty", [](Outline&) {}},
        {"filled records in nested groups",
         [](Outline& o) {
             for (int g = 0; g < 3; ++g) {
                 Node* group = o.addChild(nullptr);
                 group->data = filledItem(g);
                 for (int i = 0; i < 4; ++i)
                     o.addChild(o.addChild(group))->data = filledItem(10 * g + i);
             }
         }},
        {"a chain deeper than any buffer holds",
         [](Outline& o) {
             Node* n = nullptr;
             // 3000 nested levels keep 3000 chunks open at once, more heads than the smaller
             // buffers can hold.
             for (int i = 0; i < 3000; ++i)
                 n = addNamed(o, n, "level " + std::to_string(i));
         }},
        {"a note larger than the buffer",
         [](Outline& o) {
             addNamed(o, nullptr, "before");
             addNamed(o, addNamed(o, nullptr, "group"), "noted")->data.Note = std::string(3u << 20, '\xE9');
         }},
    };
    for (const auto& o : outlines) {
        Outline outline;
        o.build(outline);
        const Bytes expected = writeOutline(outline);
        // Buffer sizes run from one byte, where every chunk head has left the buffer before its
        // size is known, up to the save's own kWriteBufferSize.
        for (const std::size_t buffer : {std::size_t{1}, std::size_t{40}, std::size_t{4096}, kWriteBufferSize}) {
            // The same path is rewritten for each buffer size, so each read sees only this save.
            writeFileSafelyWith(path, [&](int file) { writeOutline(outline, file, buffer); });
            const FileBytes written = readWholeFile(path);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.data(), written.data() + written.size()))
                << o.name << ", buffer " << buffer;
        }
    }
}

// A save that cannot be finished (the disk refuses a write, or the writer fails) leaves the previous file
// as it was and no temporary file beside it.
TEST(NodeStreamToAFile, ASaveThatFailsLeavesThePreviousFileAndNothingElse) {
    ScratchFolder folder("stream");
    const std::string path = (folder.path() / "links.goto").string();
    Outline before;
    addNamed(before, nullptr, "before");
    const Bytes previous = writeOutline(before);
    Outline outline;
    for (int i = 0; i < 2000; ++i)
        addNamed(outline, nullptr, "item " + std::to_string(i));
    const struct {
        const char* name;
        std::function<void()> save;
    } failures[] = {
        {"the disk refuses a write",
         [&] {
             rlimit limit{};
             ::getrlimit(RLIMIT_FSIZE, &limit);
             // The limit leaves room for the previous file plus 100 bytes, far less than 2000
             // named items need, so the new stream is refused partway.
             const rlimit small{previous.size() + 100, limit.rlim_max};
             // With SIGXFSZ ignored, passing the limit makes the write fail with an error instead
             // of ending the process.
             auto* const handler = ::signal(SIGXFSZ, SIG_IGN);
             ::setrlimit(RLIMIT_FSIZE, &small);
             EXPECT_THROW(writeFileSafelyWith(path, [&](int file) { writeOutline(outline, file, 4096); }), FileError);
             ::setrlimit(RLIMIT_FSIZE, &limit);
             ::signal(SIGXFSZ, handler);
         }},
        {"the writer fails",
         [&] {
             EXPECT_THROW(writeFileSafelyWith(path,
                                              [&](int file) {
                                                  writeOutline(outline, file, 4096);
                                                  // The throw comes after a complete write, so even a
                                                  // finished stream must be discarded when the writer
                                                  // fails.
                                                  throw std::logic_error("failed");
                                              }),
                          std::logic_error);
         }},
    };
    for (const auto& f : failures) {
        // The previous file is written again before each failure, so the first case's outcome
        // cannot carry into the second.
        writeFileSafely(path, previous);
        f.save();
        const FileBytes kept = readWholeFile(path);
        EXPECT_TRUE(std::equal(previous.begin(), previous.end(), kept.data(), kept.data() + kept.size())) << f.name;
        // Exactly one entry in the folder means the previous file is there and no temporary is
        // left from the failed save.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << f.name;
    }
}

// Input bytes, the expected shape (one line per node, indented two spaces per level), and each
// node's states in forEach order.
struct ReadCase {
    const char* name;
    Bytes bytes;
    std::vector<std::string> shape; // of the outline afterwards
    std::vector<std::uint16_t> states;
};

// A version 1 node: 12-byte base body with the old single state byte.
Bytes oldNode(const std::string& name, std::uint8_t state) {
    // Node chunk type 1 holding a base chunk type 2 with child count 0 and row height 20, then a
    // type 4 record chunk.
    return chunk(1, cat({chunk(2, cat({le32(0), le32(20), {state, 50, 0, 0}})), chunk(4, recordNamed(name))}));
}

// Version 1 and version 0 headers are followed directly by nodes with no top-level count, unlike
// version 2.
const ReadCase kReadCases[] = {
    {"version 1 widens the state byte",
     cat({fileHeader(1), oldNode("sel", 0x80), oldNode("exp", 0x20)}),
     {"sel", "exp"},
     {0x0180, 0x00A0}},
    {"version 0 reads until the end", cat({fileHeader(0), oldNode("only", 0x00)}), {"only"}, {0x0080}},
    {"version 1 parents get the child bits their children give them",
     cat({fileHeader(1), chunk(1, cat({chunk(2, cat({le32(1), le32(20), {0x20, 50, 0, 0}, oldNode("child", 0x00)})),
                                       chunk(4, recordNamed("parent"))}))}),
     {"parent", "  child"},
     {0x00E0, 0x0080}},
    {"code unit 4 is not checked",
     cat({le16(0x2045), le16(0x0056), le16(0x0054), le16(2), le16(0x1234), le16(0x2046), le32(1), leaf("x")}),
     {"x"},
     {0x0081}},
    {"an oversized user-data chunk is skipped to its end",
     cat({fileHeader(2), le32(2),
          chunk(1, cat({chunk(2, baseBody(0, 0x81)), chunk(4, cat({recordNamed("big"), Bytes(10, 0xAB)}))})),
          leaf("next")}),
     {"big", "next"},
     {0x0081, 0x0081}},
    {"unknown chunks inside a node are skipped",
     cat({fileHeader(2), le32(1),
          chunk(1, cat({chunk(2, baseBody(0, 0x81)), chunk(9, Bytes(5, 1)), chunk(4, recordNamed("k"))}))}),
     {"k"},
     {0x0081}},
    {"rows are 20 pixels high even without a user-data chunk",
     cat({fileHeader(2), le32(1), chunk(1, chunk(2, cat({le32(0), le32(33), le16(0x81), {50, 0, 0}, le32(0)})))}),
     {""},
     {0x0081}},
    {"the top-level count limits what is read",
     cat({fileHeader(2), le32(1), leaf("one"), leaf("ignored")}),
     {"one"},
     {0x0081}},
    {"children are read inside their parent",
     cat({fileHeader(2), le32(1),
          chunk(1, cat({chunk(2, cat({baseBody(2, 0x00E1), leaf("c1"), leaf("c2")})), chunk(4, recordNamed("p"))}))}),
     {"p", "  c1", "  c2"},
     {0x00E1, 0x0081, 0x0081}},
};

class NodeStreamRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NodeStreamRead, ReaderBuildsTheExpectedOutline) {
    Outline outline;
    readOutline(outline, GetParam().bytes);
    EXPECT_EQ(shape(outline), GetParam().shape);
    std::vector<std::uint16_t> states;
    // States are gathered in forEach order to compare with the expected list.
    outline.forEach([&](Node* n) { states.push_back(n->states()); });
    EXPECT_EQ(states, GetParam().states);
    // Every node reads with row height 20 whatever the stream stores, including the case that
    // stores 33.
    outline.forEach([&](Node* n) { EXPECT_EQ(n->rowHeight(), 20); });
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NodeStreamRead, ::testing::ValuesIn(kReadCases), caseName);

// Node a has 0x0181 and b has 0x0081. Only the outline built with true puts a in its selection;
// with false, a's own isSelected stays false as well.
TEST(NodeStreamRead, SelectedNodesJoinTheSelectionOnlyWithMultiSelection) {
    Bytes bytes = cat({fileHeader(2), le32(2), leaf("a", 0x0181), leaf("b", 0x0081)});
    Outline multi(true), single(false);
    readOutline(multi, bytes);
    readOutline(single, bytes);
    EXPECT_EQ(multi.selectedCount(), 1);
    EXPECT_EQ(multi.firstSelected()->data.Name, "a");
    EXPECT_EQ(single.selectedCount(), 0);
    EXPECT_FALSE(single.first()->isSelected());
}

// Damaged bytes with the StreamError number and message expected, and the shape left in an outline
// that held one node before the read.
struct ErrorCase {
    const char* name;
    Bytes bytes;
    int number;
    const char* message;
    std::vector<std::string> shapeAfter;
};

const char* kNotEnough = "Unable to load tree structure, not enough data available.";

const ErrorCase kErrorCases[] = {
    {"short header", Bytes(11, 0x45), 2004, kNotEnough, {}},
    {"wrong signature",
     cat({le16(0x2045), le16(0x0057), le16(0x0054), le16(2), le16(0x20), le16(0x2046), le32(0)}),
     2002,
     "Unable to load tree structure, the format is wrong.",
     {}},
    {"newer version",
     cat({fileHeader(3), le32(0)}),
     2003,
     "Unable to load tree structure, the version is unknown.",
     {}},
    {"missing count", fileHeader(2), 2004, kNotEnough, {}},
    {"missing anchor chunk",
     cat({fileHeader(2), le32(1), chunk(2, baseBody(0, 0x81))}),
     2005,
     "Stream data corrupt. A node's anchor chunk is missing.",
     {""}},
    {"base chunk reaching past the node's end",
     cat({fileHeader(2), le32(1), le32(1), le32(20), chunk(2, baseBody(0, 0x81)), chunk(4, recordNamed("z"))}),
     2006,
     "Stream data corrupt. Unexpected data after node's end position.",
     {""}},
    {"child reaching into the next top-level item, which is not read",
     [] {
         // The child's size field, at byte 4 of its chunk, is rewritten so that its body ends
         // where next ends.
         Bytes child = leaf("child");
         const Bytes next = leaf("next");
         // child.size() - 8 is the child's own body length; adding next.size() stretches it over
         // the whole following top-level chunk.
         const auto reach = static_cast<std::int32_t>(child.size() - 8 + next.size());
         std::memcpy(child.data() + 4, &reach, 4);
         // The parent's base chunk declares one child but ends before that stretched child does,
         // which raises the error.
         return cat({fileHeader(2), le32(2), chunk(1, cat({chunk(2, baseBody(1, 0xC1)), child})), next});
     }(),
     2006,
     "Stream data corrupt. Unexpected data after node's end position.",
     {"", "  child"}},
    {"truncated second node keeps the first",
     [] {
         Bytes b = cat({fileHeader(2), le32(2), leaf("first"), leaf("second")});
         // The last 30 bytes lie in the second node's record after its name, so the second node
         // and its name are kept.
         b.resize(b.size() - 30);
         return b;
     }(),
     2004,
     kNotEnough,
     {"first", "second"}},
    {"negative skip size",
     cat({fileHeader(2), le32(1), chunk(1, cat({chunk(2, baseBody(0, 0x81)), le32(9), le32(-8)}))}),
     2006,
     "Stream data corrupt. Unexpected data after node's end position.",
     {""}},
    {"child count larger than the data",
     cat({fileHeader(2), le32(1), chunk(1, chunk(2, baseBody(1000000, 0xC1)))}),
     2004,
     kNotEnough,
     {""}},
};

class NodeStreamErrors : public ::testing::TestWithParam<ErrorCase> {};

// The outline starts with a node of its own, and no expected shape contains it, so a read clears
// the outline first, even when the header is bad.
TEST_P(NodeStreamErrors, ReaderReportsTheErrorAndKeepsWhatWasRead) {
    Outline outline;
    addNamed(outline, nullptr, "previous content");
    try {
        readOutline(outline, GetParam().bytes);
        FAIL() << "no error";
    } catch (const StreamError& e) {
        EXPECT_EQ(e.number(), GetParam().number);
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    EXPECT_EQ(shape(outline), GetParam().shapeAfter);
}

INSTANTIATE_TEST_SUITE_P(Damaged, NodeStreamErrors, ::testing::ValuesIn(kErrorCases), caseName);

// A collection cut short, the way a file is damaged: a top-level group whose chunk claims the whole
// file. What was read whole is kept; a group's own record comes after its children, so a cut inside
// its children loses its name.
struct CutCase {
    const char* name;
    const char* at; // the name where the cut is made
    int offset;     // from the first byte of that name
    std::vector<std::string> shapeAfter;
};

// A leaf's record starts 45 bytes after its node chunk: node header, base chunk, user-data header
// and the name's count.
constexpr int kLeafRecordName = 8 + 8 + 17 + 8 + 4;

// Offsets worked out: 6 + 2 cuts 2 bytes past the 6-byte name c-item, and -kLeafRecordName + 8 + 8
// + 5 goes back to c-item's node chunk and 5 bytes into its base body. -kLeafRecordName cuts
// exactly at that node chunk's start, and 8 + 3 cuts 3 bytes past b22-item. -kLeafRecordName + 3
// cuts inside a-item's node head, leaving only the unnamed top.
const CutCase kCutCases[] = {
    {"inside a record after its name",
     "c-item",
     6 + 2,
     {"", "  a-item", "  b-item", "    b1-item", "    b2-item", "      b21-item", "      b22-item", "  c-item"}},
    {"inside a child's base body",
     "c-item",
     -kLeafRecordName + 8 + 8 + 5,
     {"", "  a-item", "  b-item", "    b1-item", "    b2-item", "      b21-item", "      b22-item"}},
    {"between children",
     "c-item",
     -kLeafRecordName,
     {"", "  a-item", "  b-item", "    b1-item", "    b2-item", "      b21-item", "      b22-item"}},
    {"inside a deep branch",
     "b22-item",
     8 + 3,
     {"", "  a-item", "  ", "    b1-item", "    ", "      b21-item", "      b22-item"}},
    {"inside the first child's header", "a-item", -kLeafRecordName + 3, {""}},
};

class CutCollections : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutCollections, KeepEverythingReadWholeThenReportNotEnoughData) {
    Outline original;
    Node* top = addNamed(original, nullptr, "top");
    addNamed(original, top, "a-item");
    Node* b = addNamed(original, top, "b-item");
    addNamed(original, b, "b1-item");
    Node* b2 = addNamed(original, b, "b2-item");
    addNamed(original, b2, "b21-item");
    addNamed(original, b2, "b22-item");
    addNamed(original, top, "c-item");
    Bytes bytes = writeOutline(original);
    const std::string at = GetParam().at;
    // The cut is measured from the first place the name's bytes appear in the stream.
    const auto name = std::search(bytes.begin(), bytes.end(), at.begin(), at.end());
    ASSERT_NE(name, bytes.end());
    // Everything from the cut onward is dropped, so the reader runs out of data partway through.
    bytes.resize(static_cast<std::size_t>(name - bytes.begin() + GetParam().offset));

    Outline outline;
    try {
        readOutline(outline, bytes);
        FAIL() << "no error";
    } catch (const StreamError& e) {
        EXPECT_EQ(e.number(), StreamErrorNumber::NotEnoughData);
    }
    EXPECT_EQ(shape(outline), GetParam().shapeAfter);
    // What was kept is a whole outline: written again, it reads back without an error.
    Outline again;
    readOutline(again, writeOutline(outline));
    EXPECT_EQ(shape(again), GetParam().shapeAfter);
}

INSTANTIATE_TEST_SUITE_P(Damaged, CutCollections, ::testing::ValuesIn(kCutCases), caseName);

TEST(CutCollections, AFileCutAtTwoThirdsGivesBackAboutTwoThirdsOfItsItems) {
    Outline original;
    Node* top = addNamed(original, nullptr, "Everything");
    for (int g = 0; g < 30; ++g) {
        Node* group = addNamed(original, top, "group " + std::to_string(g));
        for (int i = 0; i < 30; ++i)
            addNamed(original, group, "item " + std::to_string(g) + "." + std::to_string(i));
    }
    // 931 nodes in all: one top, 30 groups and 900 items.
    Bytes bytes = writeOutline(original);
    bytes.resize(bytes.size() * 2 / 3);
    Outline outline;
    EXPECT_THROW(readOutline(outline, bytes), StreamError);
    const int kept = outline.totalCount();
    // 63% of 931 is 586, and 67% is 623, plus one for the upper bound.
    EXPECT_GE(kept, original.totalCount() * 63 / 100);
    EXPECT_LE(kept, original.totalCount() * 67 / 100 + 1);
}

// A large file is read in two parts side by side, and a file read in whole keeps its texts in its own
// buffer: whole, cut or damaged in either part, it gives the outline, the selection and the error that
// reading it in order from a span gives.
TEST(CollectionsReadInParts, GiveWhatReadingInOrderGivesWholeCutAndDamaged) {
    Outline original;
    for (int g = 0; g < 40; ++g) {
        Node* group = addNamed(original, nullptr, "group " + std::to_string(g));
        // Expanded and selected states vary across groups and items, so both must come out the
        // same whichever way the file is read.
        original.setExpanded(group, g % 2 == 0);
        for (int i = 0; i < 25; ++i) {
            Node* item = addNamed(original, group, "item " + std::to_string(g) + "." + std::to_string(i));
            item->data.URL = "https://example.org/" + std::to_string(i);
            original.setSelected(item, i % 7 == 0);
        }
    }
    // Texts that stay where they are when read in place: one too long for the arena's blocks, and
    // many short ones that grow when padded.
    original.first()->child(3)->data.Note = std::string(5000, 'n');
    original.first()->child(4)->data = filledItem(1);
    original.root()->child(30)->child(2)->data.Note = std::string(6000, 'm');
    const Bytes whole = writeOutline(original);
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"whole", [](Bytes&) {}},
        {"cut in the first part", [](Bytes& b) { b.resize(b.size() / 4); }},
        {"cut in the second part", [](Bytes& b) { b.resize(b.size() * 3 / 4); }},
        {"a chunk type damaged in the first part", [](Bytes& b) { b[b.size() / 5] ^= 0x55; }},
        {"a chunk type damaged in the second part", [](Bytes& b) { b[b.size() * 4 / 5] ^= 0x55; }},
        {"a chunk in the first part claiming bytes of the second",
         [](Bytes& b) {
             // The first top-level chunk starts at 16; its first child's chunk 33 bytes later.
             const auto reach = static_cast<std::int32_t>(b.size() * 3 / 4 - (16 + 33 + 8));
             // The child chunk starts at 16 + 33, and its size field follows the 4-byte type. The
             // new size makes its body, which starts 8 bytes after the chunk, end at three
             // quarters of the file, inside the second part.
             std::memcpy(b.data() + 16 + 33 + 4, &reach, 4);
         }},
    };
    // Returns the outline written again, with the error number (0 if none) and the selection
    // count. inPartsFrom SIZE_MAX keeps the read in order, 0 sends it through the two-part read,
    // and inPlace hands the reader a FileBytes copy in place of a span.
    const auto read = [](const Bytes& bytes, std::size_t inPartsFrom, int& error, int& selected, bool inPlace = false) {
        Outline outline;
        error = 0;
        try {
            if (inPlace)
                readOutline(outline, FileBytes::copyOf(bytes), inPartsFrom, 0);
            else
                readOutline(outline, bytes, inPartsFrom);
        } catch (const StreamError& e) {
            error = e.number();
        }
        selected = outline.selectedCount();
        return writeOutline(outline);
    };
    for (const auto& c : cases) {
        Bytes bytes = whole;
        c.damage(bytes);
        int inOrderError, inPartsError, inOrderSelected, inPartsSelected;
        const Bytes inOrder = read(bytes, SIZE_MAX, inOrderError, inOrderSelected);
        const Bytes inParts = read(bytes, 0, inPartsError, inPartsSelected);
        EXPECT_TRUE(inParts == inOrder) << c.name;
        EXPECT_EQ(inPartsError, inOrderError) << c.name;
        EXPECT_EQ(inPartsSelected, inOrderSelected) << c.name;
        // The in-place read is tried both split and in order, and each must match the read in
        // order from a span.
        for (const std::size_t partsFrom : {std::size_t{0}, SIZE_MAX}) {
            int inPlaceError, inPlaceSelected;
            const Bytes inPlace = read(bytes, partsFrom, inPlaceError, inPlaceSelected, true);
            EXPECT_TRUE(inPlace == inOrder) << c.name << ", in place, parts from " << partsFrom;
            EXPECT_EQ(inPlaceError, inOrderError) << c.name;
            EXPECT_EQ(inPlaceSelected, inOrderSelected) << c.name;
        }
    }
}

// Records cut short or with untrustworthy counts: reading never goes past the chunk, keeps what it
// read, and the next node is read normally.
struct RecordCase {
    const char* name;
    Bytes record;
    std::string name0;
    std::string text0;
};

// text(...) is a 4-byte length and its bytes. In each case the damage sits where Text's length or
// bytes go, so Name is always read and Text only in the last case.
const RecordCase kRecordCases[] = {
    {"cut inside the second text", cat({text("abc"), le32(5), Bytes{'x', 'y'}}), "abc", ""},
    {"negative count", cat({text("abc"), le32(-1), text("zzz")}), "abc", ""},
    {"count beyond the chunk", cat({text("abc"), le32(1 << 30), text("zzz")}), "abc", ""},
    {"cut after two texts", cat({text("abc"), text("t")}), "abc", "t"},
};

class DamagedRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(DamagedRecords, KeepWhatWasReadAndGoOnAtTheChunkEnd) {
    Bytes bytes = cat({fileHeader(2), le32(2),
                       chunk(1, cat({chunk(2, baseBody(0, 0x81)), chunk(4, GetParam().record)})), leaf("after")});
    Outline outline;
    readOutline(outline, bytes);
    ASSERT_EQ(outline.rootCount(), 2);
    const LinkItem& damaged = outline.first()->data;
    EXPECT_EQ(damaged.Name, GetParam().name0);
    EXPECT_EQ(damaged.Text, GetParam().text0);
    EXPECT_EQ(damaged.URL, "");
    // Fields after the damaged spot keep their default values.
    EXPECT_EQ(damaged.ItemType, 0);
    EXPECT_EQ(outline.root()->child(1)->data.Name, "after");
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedRecords, ::testing::ValuesIn(kRecordCases), caseName);

TEST(ClipboardForm, ChunksOfTheReducedSelectionPasteAsUnselectedCopies) {
    Outline source;
    Node* p = addNamed(source, nullptr, "p");
    Node* c = addNamed(source, p, "c");
    Node* q = addNamed(source, nullptr, "q");
    for (Node* n : {p, c, q})
        source.setSelected(n, true);
    // With p, c and q selected, the reduced selection is p and q, because c already lies inside p;
    // c is still written as part of p's chunk.
    Bytes chunks = writeNodeChunks(source, source.reducedSelection());
    Bytes fromFile = writeOutline(source);
    // The same node chunks as in a file, without header and count.
    EXPECT_EQ(chunks, Bytes(fromFile.begin() + 16, fromFile.end()));

    Bytes block = toGlobalMemoryForm(chunks);
    // The clipboard block starts with the chunks' byte count as a 32-bit value.
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), le32(static_cast<std::int32_t>(chunks.size())));

    Outline target;
    Node* x = addNamed(target, nullptr, "x");
    // x becomes the parent of the pasted p and q, and c stays under p; only the top-level copies
    // are returned.
    std::vector<Node*> added = readNodeChunks(target, fromGlobalMemoryForm(block), x);
    EXPECT_THAT(names(added), ElementsAre("p", "q"));
    EXPECT_THAT(shape(target), ElementsAre("x", "  p", "    c", "  q"));
    // None of the pasted nodes joins the target's selection, though all three were selected in the
    // source.
    EXPECT_EQ(target.selectedCount(), 0);
}

TEST(ClipboardForm, ABlockWhoseCountDoesNotFitIsRefused) {
    // Refused: fewer than 4 bytes, a negative count, and a count of 10 with only 9 bytes after it.
    for (const Bytes& block : {Bytes{1, 2}, cat({le32(-1)}), cat({le32(10), Bytes(9)})})
        EXPECT_THROW(fromGlobalMemoryForm(block), StreamError);
    // A count smaller than the bytes present is accepted, and only that many bytes, 2 of the 3,
    // are returned.
    EXPECT_EQ(fromGlobalMemoryForm(cat({le32(2), Bytes{7, 8, 9}})).size(), 2u);
}

TEST(ClipboardForm, DamagedChunksRaiseStreamErrors) {
    Outline target;
    // A base chunk with no enclosing node chunk, and a leaf missing its last byte, both throw.
    EXPECT_THROW(readNodeChunks(target, chunk(2, baseBody(0, 0x81)), nullptr), StreamError);
    Bytes cut = leaf("x");
    cut.pop_back();
    EXPECT_THROW(readNodeChunks(target, cut, nullptr), StreamError);
}

TEST(NodeStreamDepth, ADeeplyNestedStreamIsWrittenAndReadWithoutRecursion) {
    Outline deep;
    Node* n = nullptr;
    // 100000 nested levels; with the top level at 0, the deepest node sits at level 99999.
    for (int i = 0; i < 100000; ++i)
        n = deep.addChild(n);
    Outline copy;
    readOutline(copy, writeOutline(deep));
    EXPECT_EQ(copy.level(copy.lastDeepest()), 99999);
}

} // namespace
