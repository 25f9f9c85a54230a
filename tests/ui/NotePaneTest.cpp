// The note pane and its editor as the target of the HTML editing commands: each command number with
// its argument does to the selection what it means; a note is read from and stored into its field
// plain or formatted; nothing from outside is loaded.
#include "ui/NotePane.h"
#include "ui/NoteView.h"

#include "collection/ItemType.h"
#include "notes/StoredNote.h"
#include "panels/NoteEditor.h"
#include "platform/qt/QtText.h"
#include "support/TestOutlines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The character format inside the first word, and the first paragraph's format.
QTextCharFormat formatOfFirstWord(const QTextDocument& document) {
    // QTextCursor needs a non-const document, but the cursor only reads here. charFormat gives the
    // format of the character before the cursor, so position 2 reads the 'u' of "Buy".
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(2);
    return cursor.charFormat();
}
QTextBlockFormat firstBlockFormat(const QTextDocument& document) { return document.begin().blockFormat(); }

// CommandArgument holds either a string or an int32, built in place by type. The commands tell the
// two apart, which is why a size given as text is refused below.
CommandArgument text(const char* s) { return CommandArgument(std::in_place_type<std::string>, s); }
CommandArgument number(std::int32_t n) { return CommandArgument(std::in_place_type<std::int32_t>, n); }

// Fixture with one top-level item whose note the pane shows. address is what the pane's question
// for a link address answers; a case sets it to nullopt to cancel.
struct NotePaneTest : ::testing::Test {
    Outline outline;
    NotePane pane;
    std::optional<std::string> address = "https://example.org/";
    Node* item = addNamed(outline, nullptr, "item");

    void SetUp() override {
        // The question is set before the first showNoteOf, so it is in place for every link
        // command or button.
        pane.setAddressQuestion([this] { return address; });
        pane.showNoteOf(item);
    }
    QTextDocument& document() { return *pane.editor()->document(); }
    // The note "Buy milk" with its first word selected.
    void selectFirstWord() {
        // Showing the item again resets the editor to the plain note, so each case starts from the
        // same unformatted text. Positions 0 to 3 then select "Buy".
        item->data.Note = "Buy milk";
        pane.showNoteOf(item);
        QTextCursor cursor(&document());
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        pane.editor()->setTextCursor(cursor);
    }
    std::int32_t exec(std::uint32_t command, const CommandArgument& input = {}) {
        // Every command goes through the pane's command target in the HTML editing group. Exec
        // returns 0 when it acted and a non-zero value when it refused.
        return pane.commandTarget().Exec(kHtmlEditingCommandGroup, command, 0, input, nullptr);
    }
};

TEST_F(NotePaneTest, EachCommandChangesTheSelectionAsItsNumberMeans) {
    struct Case {
        const char* what;
        std::uint32_t command;
        CommandArgument input;
        std::function<bool(const QTextDocument&)> done;
    };
    // Size 4 is checked against pointSizeOf so its mapping is not fixed here, while size 7 must
    // give 36 points. Left and right alignment also carry AlignAbsolute, centre and justify do
    // not. The line break must stay inside one block, as a <br /> before " milk".
    const Case cases[] = {
        {"font name", HtmlCommand::FontName, text("Courier New"),
         [](auto& d) { return formatOfFirstWord(d).fontFamilies().toStringList() == QStringList{"Courier New"}; }},
        {"font size 4", HtmlCommand::FontSize, number(4),
         [](auto& d) { return formatOfFirstWord(d).fontPointSize() == NoteCommandTarget::pointSizeOf(4); }},
        {"font size 7", HtmlCommand::FontSize, number(7),
         [](auto& d) { return formatOfFirstWord(d).fontPointSize() == 36; }},
        {"bold", HtmlCommand::Bold, {}, [](auto& d) { return formatOfFirstWord(d).fontWeight() == QFont::Bold; }},
        {"italic", HtmlCommand::Italic, {}, [](auto& d) { return formatOfFirstWord(d).fontItalic(); }},
        {"underline", HtmlCommand::Underline, {}, [](auto& d) { return formatOfFirstWord(d).fontUnderline(); }},
        {"text colour", HtmlCommand::ForeColor, text("#cc0000"),
         [](auto& d) { return formatOfFirstWord(d).foreground().color() == QColor(0xcc, 0, 0); }},
        {"background colour", HtmlCommand::BackColor, text("#FFCC00"),
         [](auto& d) { return formatOfFirstWord(d).background().color() == QColor(0xff, 0xcc, 0); }},
        {"align left",
         HtmlCommand::JustifyLeft,
         {},
         [](auto& d) { return firstBlockFormat(d).alignment() == (Qt::AlignLeft | Qt::AlignAbsolute); }},
        {"align centre",
         HtmlCommand::JustifyCenter,
         {},
         [](auto& d) { return firstBlockFormat(d).alignment() == Qt::AlignHCenter; }},
        {"align right",
         HtmlCommand::JustifyRight,
         {},
         [](auto& d) { return firstBlockFormat(d).alignment() == (Qt::AlignRight | Qt::AlignAbsolute); }},
        {"justify",
         HtmlCommand::JustifyFull,
         {},
         [](auto& d) { return firstBlockFormat(d).alignment() == Qt::AlignJustify; }},
        {"make a link, asking for the address",
         HtmlCommand::Hyperlink,
         {},
         [](auto& d) { return formatOfFirstWord(d).anchorHref() == "https://example.org/"; }},
        {"make a link to the address given", HtmlCommand::Hyperlink, text("mailto:a@example.org"),
         [](auto& d) { return formatOfFirstWord(d).anchorHref() == "mailto:a@example.org"; }},
        {"horizontal rule",
         HtmlCommand::HorizontalLine,
         {},
         [](auto& d) {
             // A horizontal rule is found as any block whose format carries the trailing ruler
             // width property, whichever block the editor put it in.
             for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
                 if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
                     return true;
             return false;
         }},
        {"line break",
         HtmlCommand::LineBreak,
         {},
         [](auto& d) { return d.toHtml().contains("<br /> milk") && d.blockCount() == 1; }},
    };
    for (const Case& c : cases) {
        selectFirstWord();
        // A failing case prints the document's HTML to show what the command did instead.
        EXPECT_EQ(exec(c.command, c.input), 0) << c.what;
        EXPECT_TRUE(c.done(document())) << c.what << ": " << document().toHtml().toStdString();
    }
}

TEST_F(NotePaneTest, StylesToggleAndAlignmentAndLinksComeOffAgain) {
    struct Case {
        const char* what;
        std::uint32_t on, off;
        std::function<bool(const QTextDocument&)> plainAgain;
    };
    // Each on/off pair must leave the first word plain again: normal weight after bold twice, no
    // alignment property at all after JustifyNone, and neither an anchor flag nor an href after
    // Unlink.
    const Case cases[] = {
        {"bold twice", HtmlCommand::Bold, HtmlCommand::Bold,
         [](auto& d) { return formatOfFirstWord(d).fontWeight() == QFont::Normal; }},
        {"italic twice", HtmlCommand::Italic, HtmlCommand::Italic,
         [](auto& d) { return !formatOfFirstWord(d).fontItalic(); }},
        {"centre, then no alignment", HtmlCommand::JustifyCenter, HtmlCommand::JustifyNone,
         [](auto& d) { return !firstBlockFormat(d).hasProperty(QTextFormat::BlockAlignment); }},
        {"link, then unlink", HtmlCommand::Hyperlink, HtmlCommand::Unlink,
         [](auto& d) { return !formatOfFirstWord(d).isAnchor() && formatOfFirstWord(d).anchorHref().isEmpty(); }},
    };
    for (const Case& c : cases) {
        selectFirstWord();
        // Return values are not checked here; only the final document counts.
        exec(c.on);
        exec(c.off);
        EXPECT_TRUE(c.plainAgain(document())) << c.what << ": " << document().toHtml().toStdString();
    }
}

TEST_F(NotePaneTest, AWrongArgumentAnUnknownCommandOrNoItemChangeNothing) {
    struct Case {
        const char* what;
        std::uint32_t command;
        CommandArgument input;
        std::optional<std::string> address = "https://example.org/";
    };
    // Each case must return non-zero and leave the HTML unchanged: sizes 0 and 8, a size as text,
    // an unparsable colour, a colour as a number, an empty font name, a cancelled address question
    // and an unknown command number.
    const Case cases[] = {
        {"size 0", HtmlCommand::FontSize, number(0)},
        {"size 8", HtmlCommand::FontSize, number(8)},
        {"size as text", HtmlCommand::FontSize, text("4")},
        {"no colour", HtmlCommand::ForeColor, text("not a colour")},
        {"colour as number", HtmlCommand::BackColor, number(255)},
        {"empty font", HtmlCommand::FontName, text("")},
        {"link cancelled", HtmlCommand::Hyperlink, {}, std::nullopt},
        {"unknown number", 2000, {}},
    };
    for (const Case& c : cases) {
        selectFirstWord();
        // The case's address answers the pane's question, so nullopt makes the link command see a
        // cancelled question.
        address = c.address;
        const QString before = document().toHtml();
        EXPECT_NE(exec(c.command, c.input), 0) << c.what;
        EXPECT_EQ(document().toHtml(), before) << c.what;
    }
    // With no item shown the editor is read-only and even a known command is refused. A known
    // command number in another group is refused as well.
    pane.showNoteOf(nullptr);
    EXPECT_TRUE(pane.editor()->isReadOnly());
    EXPECT_NE(exec(HtmlCommand::Bold), 0);
    EXPECT_NE(pane.commandTarget().Exec("{other group}", HtmlCommand::Bold, 0, {}, nullptr), 0);
}

// The pane's buttons, for the mouse: styles through the same commands, and a bulleted list on and off.
TEST_F(NotePaneTest, TheToolStripMakesStylesAndAList) {
    // Buttons are found by object name, so each name here must match the pane's own. Each click
    // acts on the first word, selected afresh.
    const struct {
        const char* button;
        std::function<bool(const QTextDocument&)> done;
    } cases[] = {
        {"NoteBoldButton", [](auto& d) { return formatOfFirstWord(d).fontWeight() == QFont::Bold; }},
        {"NoteItalicButton", [](auto& d) { return formatOfFirstWord(d).fontItalic(); }},
        {"NoteUnderlineButton", [](auto& d) { return formatOfFirstWord(d).fontUnderline(); }},
        {"NoteLinkButton", [](auto& d) { return formatOfFirstWord(d).anchorHref() == "https://example.org/"; }},
        {"NoteListButton", [](auto& d) { return d.begin().textList() != nullptr; }},
    };
    for (const auto& c : cases) {
        selectFirstWord();
        auto* button = pane.findChild<QAbstractButton*>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        button->click();
        EXPECT_TRUE(c.done(document())) << c.button;
    }
    // The list button toggles. The loop's last click left the first paragraph in a list, and a
    // second click takes it out.
    pane.findChild<QAbstractButton*>("NoteListButton")->click();
    EXPECT_EQ(document().begin().textList(), nullptr);
}

// An item's note is shown from Note under the label Comment. A Warning item shows its Text field
// instead. Switching fields by showing the item again holds no change.
TEST_F(NotePaneTest, ShowsTheFieldTheItemKeepsItsNoteIn) {
    item->data.Note = "a comment";
    item->data.Text = "a text";
    pane.showNoteOf(item);
    EXPECT_EQ(pane.editor()->toPlainText(), "a comment");
    EXPECT_EQ(pane.fieldLabel()->text(), "Comment");
    item->data.ItemType = ItemType::Warning;
    pane.showNoteOf(item);
    EXPECT_EQ(pane.editor()->toPlainText(), "a text");
    EXPECT_EQ(pane.fieldLabel()->text(), "Text copied when launched");
    EXPECT_FALSE(pane.holdsChange());
}

TEST_F(NotePaneTest, ANoteIsStoredPlainUntilItIsFormattedAndRoundTrips) {
    struct Case {
        const char* what;
        std::string stored;
        std::function<void(NotePane&)> edit;
        std::function<bool(const std::string&)> expected;
    };
    // An 8-bit byte and CR LF in the stored note. Shown without editing, the pane must hold no
    // change, so such a note is not rewritten.
    const std::string eightBit = "caf\xE9\r\nold";
    const Case cases[] = {
        {"an 8-bit note not edited holds no change", eightBit, [](NotePane&) {},
         [](const std::string&) { return false; }},
        {"typed text is stored as typed, in UTF-8", "",
         [](NotePane& p) { p.editor()->insertPlainText(QString::fromUtf8("caf\xC3\xA9")); },
         [](const std::string& s) { return s == "caf\xC3\xA9"; }},
        {"a CR LF note keeps CR LF", "one\r\ntwo",
         [](NotePane& p) {
             p.editor()->moveCursor(QTextCursor::End);
             QTest::keyClicks(p.editor(), "!");
         },
         [](const std::string& s) { return s == "one\r\ntwo!"; }},
        {"bold text is stored formatted", "Buy milk",
         [](NotePane& p) {
             p.editor()->selectAll();
             p.commandTarget().Exec(kHtmlEditingCommandGroup, HtmlCommand::Bold, 0, {}, nullptr);
         },
         [](const std::string& s) {
             // A formatted note is recognised by Notes::isFormatted, keeps the same plain text and
             // carries the bold as a font-weight style.
             return Notes::isFormatted(s) && Notes::plainTextOf(s) == "Buy milk" && s.find("font-weight") != s.npos;
         }},
    };
    // When the pane holds no change, expected({}) must be false, which only the first case allows.
    // Otherwise the stored form is checked, then shown again, where it must hold no change and
    // give back the same form.
    for (const Case& c : cases) {
        item->data.Note = c.stored;
        pane.showNoteOf(item);
        c.edit(pane);
        if (!pane.holdsChange()) {
            EXPECT_FALSE(c.expected({})) << c.what;
            continue;
        }
        const std::string form = pane.storedForm();
        EXPECT_TRUE(c.expected(form)) << c.what << ": " << form;
        // Read back, the note shows the same text with the same formatting.
        item->data.Note = form;
        pane.showNoteOf(item);
        EXPECT_FALSE(pane.holdsChange()) << c.what;
        EXPECT_EQ(pane.storedForm(), form) << c.what;
    }
}

TEST_F(NotePaneTest, PicturesAndOutsideResourcesAreNeverLoadedOrKept) {
    // The note points to a stylesheet and a picture on the loopback address, a local file as a
    // picture, and a script. Only the text "x" may remain, and no img element may be kept.
    item->data.Note = std::string(Notes::kFormattedMark) +
                      "<html><head><link rel=stylesheet href='http://127.0.0.1:9/s.css'></head><body>"
                      "<p>x<img src='http://127.0.0.1:9/i.png'><img src='file:///etc/hostname'>"
                      "<script>alert(1)</script></p></body></html>";
    pane.showNoteOf(item);
    EXPECT_EQ(pane.editor()->toPlainText(), "x");
    EXPECT_EQ(document().toHtml().indexOf("<img"), -1);

    // Pasted HTML goes through the same filter: the text and its bold stay, the picture and the
    // form do not. The clipboard takes ownership of the mime data.
    auto* pasted = new QMimeData;
    pasted->setHtml("<p><b>web</b> page<img src='https://example.org/a.png'><form><input></form></p>");
    QApplication::clipboard()->setMimeData(pasted);
    pane.editor()->moveCursor(QTextCursor::End);
    pane.editor()->paste();
    EXPECT_EQ(pane.editor()->toPlainText(), "xweb page");
    EXPECT_EQ(document().toHtml().indexOf("<img"), -1);
}

TEST_F(NotePaneTest, ARecordChangedElsewhereShowsAgainUnlessTheEditorHoldsAnEdit) {
    item->data.Note = "one";
    pane.showNoteOf(item);
    item->data.Note = "two";
    // recordChanged reloads the editor while it holds no edit. Once keys were typed, the later
    // change made elsewhere is not shown and the typed text is kept.
    pane.recordChanged(item);
    EXPECT_EQ(pane.editor()->toPlainText(), "two");
    QTest::keyClicks(pane.editor(), "typed ");
    item->data.Note = "three";
    pane.recordChanged(item);
    EXPECT_EQ(pane.editor()->toPlainText(), "typed two");
}

// A formatted note too long to read while the window waits: its plain text at once, read-only; the
// formatting once read. Whatever happens to the pane meanwhile, a read that comes too late is dropped.
TEST_F(NotePaneTest, ALargeFormattedNoteIsReadableAtOnceAndEditableOnceItsFormattingIsIn) {
    // The note grows to at least 200 KiB so that its formatting is read aside rather than at once.
    // Its first paragraph is "Bold start", with "Bold" in bold.
    std::string large = std::string(Notes::kFormattedMark) + "<p><b>Bold</b> start</p>";
    while (large.size() < 200 * 1024)
        large += "<p>a line of a long note about links and folders</p>";
    Node* other = addNamed(outline, nullptr, "other");
    other->data.Note = "short";

    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<NotePane>&)> meanwhile;
        const char* shownAfter; // the first line the editor shows once the read is done
    };
    // While the read runs, each case leaves the pane alone, shows another item, shows none, or
    // destroys the pane. shownAfter is the editor's first line once the read is over, and nullptr
    // marks the case where no pane is left.
    const Case cases[] = {
        {"left alone", [](auto&) {}, "Bold start"},
        {"another item", [&](auto& p) { p->showNoteOf(other); }, "short"},
        {"no item", [](auto& p) { p->showNoteOf(nullptr); }, ""},
        {"the pane closed", [](auto& p) { p.reset(); }, nullptr},
    };
    for (const Case& c : cases) {
        auto shown = std::make_unique<NotePane>();
        item->data.Note = large;
        shown->showNoteOf(item);
        EXPECT_TRUE(shown->readingFormattedNote()) << c.what;
        EXPECT_TRUE(shown->editor()->isReadOnly()) << c.what;
        // Until the read ends, the editor shows the plain text read-only and holds no change.
        EXPECT_TRUE(shown->editor()->toPlainText().startsWith("Bold start\n")) << c.what;
        EXPECT_FALSE(shown->holdsChange()) << c.what;

        c.meanwhile(shown);
        // With the pane gone there is nothing to check. The wait only lets the dropped read finish
        // with no pane to take it.
        if (!shown) {
            QTest::qWait(50); // the dropped read ends without a pane to take it
            continue;
        }
        // QTRY_VERIFY_WITH_TIMEOUT runs events until the read ends. The further 50 ms gives a
        // dropped read's document time to arrive, and it must not replace what is shown.
        QTRY_VERIFY_WITH_TIMEOUT(!shown->readingFormattedNote(), 10000);
        QTest::qWait(50); // a dropped read's document would have arrived by now
        const QTextDocument& document = *shown->editor()->document();
        EXPECT_EQ(document.begin().text().toStdString(), c.shownAfter) << c.what;
        EXPECT_FALSE(shown->holdsChange()) << c.what;
        // Only when the large note's item is still shown must the read formatting be in place and
        // the editor writable.
        if (shown->item() != item)
            continue;
        EXPECT_FALSE(shown->editor()->isReadOnly()) << c.what;
        EXPECT_EQ(formatOfFirstWord(document).fontWeight(), QFont::Bold) << c.what;
        // The cursor is at the start, so typing puts "x" before "Bold" and the stored form's plain
        // text begins with "xBold start".
        QTest::keyClicks(shown->editor(), "x");
        EXPECT_TRUE(shown->holdsChange()) << c.what;
        EXPECT_TRUE(Notes::plainTextOf(shown->storedForm()).starts_with("xBold start\n")) << c.what;
    }
}

// "Render" shows the note formatted and read-only; a link clicked goes to the opener, not into the
// window.
TEST(NoteView, ShowsANoteReadOnlyAndHandsItsLinksToTheOpener) {
    std::vector<std::string> opened;
    const std::string stored = std::string(Notes::kFormattedMark) +
                               "<p><b>See</b> <a href=\"https://example.org/a\">the page</a>"
                               "<img src=\"https://example.org/i.png\"></p>";
    // The opener records each address it is handed.
    NoteView view(stored, "item", [&opened](const std::string& address) { opened.push_back(address); });
    EXPECT_TRUE(view.browser()->isReadOnly());
    EXPECT_EQ(view.browser()->toPlainText(), "See the page");
    // Emitting anchorClicked acts as a click. The view must pass the address to the opener and
    // keep showing the same text, so the browser itself did not go to the link.
    emit view.browser()->anchorClicked(QUrl("https://example.org/a"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
    EXPECT_EQ(view.browser()->toPlainText(), "See the page");
}

} // namespace
