// A note as stored and as read: which field holds it, what an edited note is stored as, and the plain
// text everything else reads of it.
#include "notes/StoredNote.h"

#include "collection/ItemType.h"
#include "collection/UndoHistory.h"

#include <gtest/gtest.h>

using namespace Notes;

namespace {

// Prefixes the formatted mark, giving the stored form of a formatted note.
std::string formatted(std::string_view html) { return std::string(kFormattedMark) + std::string(html); }

} // namespace

TEST(StoredNote, NoteAndWarningItemsKeepTheirNoteInTextEveryOtherItemInItsComment) {
    // Walks every type from Group to Last, checking both the field the note is read from and that
    // field's caption.
    for (std::int32_t type = ItemType::Group; type <= ItemType::Last; ++type) {
        LinkItem item;
        item.ItemType = type;
        item.Text = "text";
        item.Note = "comment";
        const bool inText = type == ItemType::Note || type == ItemType::Warning;
        EXPECT_EQ(noteOf(item), inText ? "text" : "comment") << type;
        EXPECT_EQ(captionOf(noteFieldOf(type)), inText ? "Text copied when launched" : "Comment") << type;
    }
}

TEST(StoredNote, AnEditedNoteIsStoredPlainUnlessItIsFormatted) {
    struct Case {
        const char* what;
        std::string plain;
        bool formatted;
        std::string expected;
    };
    // This is plain text that starts with the mark.
    const std::string marked = std::string(kFormattedMark) + "<p>x</p>";
    const Case cases[] = {
        {"plain text, byte for byte", "Buy milk\r\n\xE2\x82\xAC 3", false, "Buy milk\r\n\xE2\x82\xAC 3"},
        {"formatted: the mark and the HTML", "Buy milk", true, formatted("<b>Buy</b> milk")},
        {"plain text that begins with the mark is stored formatted", marked, false, formatted("<b>Buy</b> milk")},
        {"empty", "", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedFormOf(c.plain, c.formatted, "<b>Buy</b> milk"), c.expected) << c.what;
}

TEST(StoredNote, ThePlainTextOfANote) {
    struct Case {
        const char* what;
        std::string stored;
        std::string plain;
        std::string firstLine;
    };
    const Case cases[] = {
        {"a plain note as it is, 8-bit bytes too", "caf\xE9 \r\nnext", "caf\xE9 \r\nnext", "caf\xE9 "},
        {"paragraphs and breaks are lines",
         formatted("<html><head><title>T</title><style>p {color:red}</style></head><body>\n<p>one <b>two</b></p>\n"
                   "<p>three<br />four</p></body></html>"),
         "one two\nthree\nfour", "one two"},
        {"an empty paragraph is an empty line", formatted("<p>a</p><p><br /></p><p>b</p>"), "a\n\nb", "a"},
        {"scripts, styles and comments are no text",
         formatted("<script>alert(1)</script><p>safe<!-- hidden --></p><style>x{}</style>"), "safe", "safe"},
        {"entities and no-break spaces", formatted("<p>a&amp;b&nbsp;c &lt;d&gt;</p>"), "a&b c <d>", "a&b c <d>"},
        {"list items are lines", formatted("<ul><li>milk</li><li>bread</li></ul>"), "milk\nbread", "milk"},
        {"preformatted text keeps its lines", formatted("<pre>a\n  b</pre>"), "a\n  b", "a"},
        {"broken markup shows what it can", formatted("<p>open <b>bold <i>both"), "open bold both", "open bold both"},
        {"a formatted note without text", formatted(""), "", ""},
    };
    for (const Case& c : cases) {
        // isFormatted depends only on the mark at the start of the stored text.
        EXPECT_EQ(isFormatted(c.stored), c.stored.starts_with(kFormattedMark)) << c.what;
        // plainTextOf drops head, scripts, styles and comments, turns paragraphs, breaks and list
        // items into lines, and decodes entities. firstLineOf stops before the line break, so a
        // plain note's carriage return is not part of it.
        EXPECT_EQ(plainTextOf(c.stored), c.plain) << c.what;
        EXPECT_EQ(firstLineOf(c.stored), c.firstLine) << c.what;
    }
}

TEST(StoredNote, StoringANoteIsOneUndoableRecordEditAndNothingWhenUnchanged) {
    Outline outline;
    UndoHistory undo(outline);
    Node* warning = outline.addChild(nullptr);
    warning->data.ItemType = ItemType::Warning;
    warning->data.Text = "old";
    // Clears the steps the item's creation left, so canUndo reflects storeNote alone.
    undo.clear();
    {
        UndoStepScope step(undo, "Edit Note");
        // Storing identical text changes nothing, reports false and leaves no undo step.
        EXPECT_FALSE(storeNote(outline, warning, "old"));
    }
    EXPECT_FALSE(undo.canUndo());
    {
        UndoStepScope step(undo, "Edit Note");
        EXPECT_TRUE(storeNote(outline, warning, formatted("<b>new</b>")));
    }
    EXPECT_EQ(warning->data.Text, formatted("<b>new</b>"));
    // A warning keeps its note in Text, so the Note field stays untouched.
    EXPECT_EQ(warning->data.Note, "");
    ASSERT_TRUE(undo.canUndo());
    EXPECT_EQ(undo.undoName(), "Edit Note");
    undo.undo();
    EXPECT_EQ(warning->data.Text, "old");
    // A null node is refused with false.
    EXPECT_FALSE(storeNote(outline, nullptr, "x"));
}
