/*
 * Splits a parameter text into words by shell quoting rules. Blanks separate words, a backslash
 * takes the next character literally, single quotes keep everything up to the next single quote,
 * and double quotes keep everything but a few backslash escapes. A quote left open throws
 * ShellWordsError. For example, a 'b c' "" gives the three words "a", "b c" and an empty word.
 */
#include "ShellWords.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Inside double quotes a backslash escapes only these; before anything else it is kept.
bool escapableInDoubleQuotes(char c) { return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n'; }

} // namespace

std::vector<std::string> splitShellWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false; // a word has begun, even if it is still empty (as after '')
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        // Only a begun word is pushed, so a run of blanks adds no empty words.
        if (isBlank(c)) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\\') {
            inWord = true;
            if (i + 1 == n) { // a backslash at the very end stands for itself
                word += '\\';
                ++i;
            } else {
                if (text[i + 1] != '\n') // backslash-newline joins lines
                    word += text[i + 1];
                i += 2;
            }
        } else if (c == '\'') {
            inWord = true;
            // Inside single quotes nothing is special, not even a backslash, so the text up to the
            // next quote is taken as it stands.
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos)
                throw ShellWordsError("the parameters open a single quote (') that is never closed");
            word.append(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            for (;;) {
                if (i == n)
                    throw ShellWordsError("the parameters open a double quote (\") that is never closed");
                const char d = text[i];
                if (d == '"') {
                    ++i;
                    break;
                }
                // A backslash before any other character stays in the word, so "\a" gives the two
                // characters \a.
                if (d == '\\' && i + 1 < n && escapableInDoubleQuotes(text[i + 1])) {
                    if (text[i + 1] != '\n')
                        word += text[i + 1];
                    i += 2;
                } else {
                    word += d;
                    ++i;
                }
            }
        } else {
            inWord = true;
            word += c;
            ++i;
        }
    }
    // The last word has no blank after it; an empty quoted word at the end (as in "") is still
    // pushed.
    if (inWord)
        words.push_back(std::move(word));
    return words;
}
