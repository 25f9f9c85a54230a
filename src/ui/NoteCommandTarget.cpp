/*
 * Carries out the HTML editing commands on the note editor. Exec accepts only the editing group on
 * an editable editor, then run maps each command number to a change of the cursor's character or
 * block format, or to an insertion. A missing or out-of-range argument makes run return false,
 * which Exec reports as kCommandFailed. Character formats go through mergeFormat, so they reach
 * both the selection and the format that typing continues with. Links are made by makeLink and
 * undone by removeLink, which first widens a bare cursor to the whole link it stands in.
 */
#include "NoteCommandTarget.h"

#include "panels/NoteEditor.h"
#include "platform/qt/QtText.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <array>

namespace {

// Each returns null when the argument holds another alternative, so a missing or mistyped argument
// reads as absent.
const std::string* textOf(const CommandArgument& input) { return std::get_if<std::string>(&input); }
const std::int32_t* numberOf(const CommandArgument& input) { return std::get_if<std::int32_t>(&input); }

// The formats of the selection, or of what is typed next when nothing is selected.
void mergeFormat(QTextEdit& editor, const QTextCharFormat& format) {
    // The selected text takes the format through this copy of the cursor; merging into the
    // editor's current format as well means that with no selection the next typed characters take
    // it.
    QTextCursor cursor = editor.textCursor();
    cursor.mergeCharFormat(format);
    editor.mergeCurrentCharFormat(format);
}

// The selection, or the whole link the cursor stands in.
QTextCursor linkRange(QTextEdit& editor) {
    QTextCursor cursor = editor.textCursor();
    // A selection is used as it is; a bare cursor outside any link comes back without a selection,
    // which removeLink then ignores.
    if (cursor.hasSelection() || !cursor.charFormat().isAnchor())
        return cursor;
    const QString href = cursor.charFormat().anchorHref();
    const QTextBlock block = cursor.block();
    // Walks the fragments of the cursor's paragraph for one with the same href that contains the
    // cursor. The bounds are inclusive, so a cursor just after a link's last character still finds
    // it; if none matches, the cursor comes back unselected.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().anchorHref() == href && fragment.position() <= cursor.position() &&
            cursor.position() <= fragment.position() + fragment.length()) {
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            break;
        }
    }
    return cursor;
}

// Left and right add AlignAbsolute, so they mean the physical side even in right-to-left text; any
// other command number falls to left.
Qt::Alignment alignmentOf(std::uint32_t justifyCommand) {
    switch (justifyCommand) {
    case HtmlCommand::JustifyCenter:
        return Qt::AlignHCenter;
    case HtmlCommand::JustifyRight:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case HtmlCommand::JustifyFull:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

} // namespace

int NoteCommandTarget::pointSizeOf(int htmlSize) {
    // Sizes map by index: HTML size 3 gives kPoints[2], 12 points. Sizes outside 1 to 7 index out
    // of the table, so run checks the range before calling.
    static constexpr std::array<int, 7> kPoints = {8, 10, 12, 14, 18, 24, 36};
    return kPoints[static_cast<std::size_t>(htmlSize - 1)];
}

std::int32_t NoteCommandTarget::Exec(std::string_view group, std::uint32_t command, std::uint32_t /*option*/,
                                     const CommandArgument& input, CommandArgument* /*output*/) {
    // Another group, or a read-only editor, fails before the command number is looked at.
    if (group != kHtmlEditingCommandGroup || editor_.isReadOnly())
        return kCommandFailed;
    return run(command, input) ? 0 : kCommandFailed;
}

bool NoteCommandTarget::run(std::uint32_t command, const CommandArgument& input) {
    // One format is shared by the character cases; only the properties set on it are merged, so
    // for example Bold leaves the font family and colour as they were.
    QTextCharFormat format;
    switch (command) {
    case HtmlCommand::FontName:
        if (!textOf(input) || textOf(input)->empty())
            return false;
        format.setFontFamilies({displayString(*textOf(input))});
        mergeFormat(editor_, format);
        return true;
    case HtmlCommand::FontSize:
        if (!numberOf(input) || *numberOf(input) < 1 || *numberOf(input) > 7)
            return false;
        format.setFontPointSize(pointSizeOf(*numberOf(input)));
        mergeFormat(editor_, format);
        return true;
    case HtmlCommand::Bold:
        // Toggles from the weight at the cursor: Bold or heavier becomes Normal, anything lighter
        // becomes Bold.
        format.setFontWeight(editor_.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        mergeFormat(editor_, format);
        return true;
    case HtmlCommand::Italic:
        format.setFontItalic(!editor_.fontItalic());
        mergeFormat(editor_, format);
        return true;
    case HtmlCommand::Underline:
        format.setFontUnderline(!editor_.fontUnderline());
        mergeFormat(editor_, format);
        return true;
    case HtmlCommand::ForeColor:
    case HtmlCommand::BackColor: {
        // An absent or unparsable colour name gives an invalid QColor, and the command fails
        // without changing anything.
        const QColor color = textOf(input) ? QColor(displayString(*textOf(input))) : QColor();
        if (!color.isValid())
            return false;
        if (command == HtmlCommand::ForeColor)
            format.setForeground(color);
        else
            format.setBackground(color);
        mergeFormat(editor_, format);
        return true;
    }
    case HtmlCommand::JustifyLeft:
    case HtmlCommand::JustifyCenter:
    case HtmlCommand::JustifyRight:
    case HtmlCommand::JustifyFull:
        editor_.setAlignment(alignmentOf(command));
        return true;
    case HtmlCommand::JustifyNone: {
        // The alignment property is removed rather than set to left, leaving the paragraph with no
        // alignment of its own.
        QTextCursor cursor = editor_.textCursor();
        QTextBlockFormat current = cursor.blockFormat();
        current.clearProperty(QTextFormat::BlockAlignment);
        cursor.setBlockFormat(current);
        return true;
    }
    case HtmlCommand::Hyperlink:
        return makeLink(input);
    case HtmlCommand::Unlink:
        removeLink();
        return true;
    case HtmlCommand::HorizontalLine:
        // Inserts at the editor's cursor position, replacing any selected text.
        editor_.textCursor().insertHtml(QStringLiteral("<hr />"));
        return true;
    case HtmlCommand::LineBreak:
        // A Unicode line separator breaks the line inside the same paragraph, where a newline
        // would start a new block.
        editor_.textCursor().insertText(QString(QChar::LineSeparator));
        return true;
    default:
        return false;
    }
}

// A link on the selection, or the address itself inserted as a link when nothing is selected. The
// address is the argument when one is given, else the user is asked for it.
bool NoteCommandTarget::makeLink(const CommandArgument& input) {
    // A given argument wins; with no argument and no question set, address stays empty and the
    // command fails.
    std::optional<std::string> address;
    if (const std::string* given = textOf(input))
        address = *given;
    else if (askAddress_)
        address = askAddress_();
    // A cancelled question (nullopt) and an empty address both fail without a change.
    if (!address || address->empty())
        return false;
    const QString href = displayString(*address);
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(href);
    // The palette's link colour and an underline make it look like a link; removeLink clears both
    // again.
    format.setForeground(editor_.palette().color(QPalette::Link));
    format.setFontUnderline(true);
    QTextCursor cursor = editor_.textCursor();
    // With a selection, the text is kept and becomes the link; without one, the address itself is
    // inserted as the link's text.
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        cursor.insertText(href, format);
    return true;
}

// The selection, or the link the cursor stands in, becomes plain text of its paragraph again.
void NoteCommandTarget::removeLink() {
    QTextCursor range = linkRange(editor_);
    if (!range.hasSelection())
        return;
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    // A cursor of its own on the document, so the editor's cursor and selection stay as they were.
    QTextCursor cursor(editor_.document());
    // All the per-character changes become one undo step.
    cursor.beginEditBlock();
    // Goes one character at a time because the range can mix link and plain text with different
    // formats. Only characters that are anchors change; the rest keep their formats.
    for (int position = start; position < end;) {
        cursor.setPosition(position);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        if (format.isAnchor()) {
            format.setAnchor(false);
            format.clearProperty(QTextFormat::AnchorHref);
            // Clearing the foreground and the underline undoes makeLink's look, together with any
            // colour or underline the link text had.
            format.clearForeground();
            format.setFontUnderline(false);
            cursor.setCharFormat(format);
        }
        ++position;
    }
    cursor.endEditBlock();
}
