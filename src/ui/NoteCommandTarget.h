// The note editor as the target of the HTML editing commands: each command number does to the
// editor's selection what it means in the HTML editing command set (font name and size, bold, italic,
// underline, text and background colour, alignment, links, rules, line breaks). A command the set
// does not know here, a wrong argument or a read-only editor fails with kCommandFailed and changes
// nothing.
#pragma once

#include "platform/HtmlCommandTarget.h"

#include <functional>
#include <optional>
#include <string>

class QTextEdit;

class NoteCommandTarget : public HtmlCommandTarget {
public:
    static constexpr std::int32_t kCommandFailed = -2147467259; // 0x80004005
    // Asks for the address of a new link (UTF-8); nullopt when the user cancels.
    using AddressQuestion = std::function<std::optional<std::string>()>;

    NoteCommandTarget(QTextEdit& editor, AddressQuestion askAddress)
        : editor_(editor), askAddress_(std::move(askAddress)) {}

    std::int32_t Exec(std::string_view group, std::uint32_t command, std::uint32_t option, const CommandArgument& input,
                      CommandArgument* output) override;

    // HTML font sizes 1 to 7 in points.
    static int pointSizeOf(int htmlSize);

private:
    bool run(std::uint32_t command, const CommandArgument& input);
    bool makeLink(const CommandArgument& input);
    void removeLink();

    QTextEdit& editor_;
    AddressQuestion askAddress_;
};
