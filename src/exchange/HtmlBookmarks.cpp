#include "HtmlBookmarks.h"

#include "collection/AsciiText.h"
#include "collection/DisplayText.h"
#include "collection/InputFile.h"
#include "exchange/WhiteSpace.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>

namespace {

constexpr std::size_t kChunk = 1 << 20; // bytes read at a time when counting the entries
constexpr std::size_t kHead = 64 << 10; // the bytes a charset is declared in, if at all

std::vector<ItemText> splitTags(std::string_view text) {
    std::vector<ItemText> tags;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        if (const std::string_view tag = trimmed(text.substr(start, comma - start)); !tag.empty())
            tags.emplace_back(tag);
        start = comma + 1;
    }
    return tags;
}

std::int64_t parseDate(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && value > 0 ? value : 0;
}

// Room for every entry from the start: a vector that doubles as it fills would hold up to three
// times the entries' size while it moves them. Each entry starts with a <DT>.
std::size_t expectedEntries(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos && at + 2 < bytes.size();
         at = bytes.find('<', at + 1))
        if ((bytes[at + 1] == 'D' || bytes[at + 1] == 'd') && (bytes[at + 2] == 'T' || bytes[at + 2] == 't'))
            ++count;
    return count;
}

bool is(const xmlChar* name, const char* wanted) {
    return std::strcmp(reinterpret_cast<const char*>(name), wanted) == 0;
}

std::size_t findNoCase(std::string_view text, std::string_view wanted, std::size_t from = 0) {
    const auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                wanted.begin(), wanted.end(), [](char t, char w) { return lowerAscii(t) == w; });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// Whether the file says how its bytes are to be read: a byte order mark, or a <meta> with a charset
// before the first entry.
bool declaresCharset(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF") || head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        return true;
    head = head.substr(0, std::min(findNoCase(head, "<dt"), kHead));
    for (std::size_t meta = findNoCase(head, "<meta"); meta != std::string_view::npos;
         meta = findNoCase(head, "<meta", meta + 1)) {
        const std::string_view tag = head.substr(meta, head.find('>', meta) - meta);
        if (findNoCase(tag, "charset") != std::string_view::npos)
            return true;
    }
    return false;
}

// Whether bytes given a piece at a time are valid UTF-8; a character may lie across two pieces.
class Utf8Check {
public:
    void add(std::string_view bytes) {
        if (!valid_)
            return;
        while (!cut_.empty() && !bytes.empty() && cut_.size() < sequenceLength(cut_.front())) {
            cut_ += bytes.front();
            bytes.remove_prefix(1);
        }
        if (!cut_.empty() && cut_.size() == sequenceLength(cut_.front())) {
            valid_ = isValidUtf8(cut_);
            cut_.clear();
        }
        const std::size_t tail = unfinishedTail(bytes);
        valid_ = valid_ && isValidUtf8(bytes.substr(0, bytes.size() - tail));
        cut_ += bytes.substr(bytes.size() - tail);
    }
    bool valid() const { return valid_ && cut_.empty(); }

private:
    static std::size_t sequenceLength(char lead) {
        const auto c = static_cast<unsigned char>(lead);
        return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    }
    // The bytes at the end that start a character the next piece finishes.
    static std::size_t unfinishedTail(std::string_view bytes) {
        for (std::size_t i = 1; i <= std::min<std::size_t>(3, bytes.size()); ++i) {
            const char c = bytes[bytes.size() - i];
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                return sequenceLength(c) > i ? i : 0;
        }
        return 0;
    }

    bool valid_ = true;
    std::string cut_;
};

// The encoding the parser is told, nullptr when the file declares its own: UTF-8 when the bytes are
// valid UTF-8 (as bookmark services write them), else Windows-1252 (as older browsers did).
const char* undeclaredEncoding(std::string_view head, bool validUtf8) {
    if (declaresCharset(head))
        return nullptr;
    return validUtf8 ? "UTF-8" : "windows-1252";
}

// What the streaming parser has seen so far.
struct HtmlReader {
    BookmarkTree tree;
    std::vector<int> listDepths;           // the depth of the entries of each open <DL>
    std::ptrdiff_t folderWithoutList = -1; // a folder heading not yet followed by its <DL>
    enum class Collecting { Nothing, LinkTitle, FolderTitle, Description } collecting = Collecting::Nothing;
    std::string text;
    Bookmark pending;
    std::ptrdiff_t describedEntry = -1;
    bool sawEntry = false;
    bool bookmarkDoctype = false;

    int depth() const { return listDepths.empty() ? 0 : listDepths.back(); }

    void finishDescription() {
        if (collecting == Collecting::Description && describedEntry >= 0)
            tree.items[static_cast<std::size_t>(describedEntry)].description = trimmed(text);
        if (collecting == Collecting::Description)
            collecting = Collecting::Nothing;
    }

    void start(const xmlChar* name, const xmlChar** attributes) {
        if (is(name, "dl")) {
            finishDescription();
            const int d =
                folderWithoutList >= 0 ? tree.items[static_cast<std::size_t>(folderWithoutList)].depth + 1 : depth();
            listDepths.push_back(d);
            folderWithoutList = -1;
        } else if (is(name, "a")) {
            finishDescription();
            folderWithoutList = -1;
            pending = Bookmark{};
            for (const xmlChar** a = attributes; a && a[0]; a += 2) {
                const std::string_view value = a[1] ? reinterpret_cast<const char*>(a[1]) : "";
                if (is(a[0], "href"))
                    pending.url = trimmed(value);
                else if (is(a[0], "tags"))
                    pending.tags = splitTags(value);
                else if (is(a[0], "add_date"))
                    pending.added = parseDate(value);
                else if (is(a[0], "last_visit"))
                    pending.visited = visitTime(parseDate(value));
            }
            collecting = Collecting::LinkTitle;
            text.clear();
        } else if (is(name, "h3")) {
            finishDescription();
            folderWithoutList = -1;
            pending = Bookmark{};
            pending.kind = Bookmark::Kind::Folder;
            for (const xmlChar** a = attributes; a && a[0]; a += 2)
                if (is(a[0], "add_date") && a[1])
                    pending.added = parseDate(reinterpret_cast<const char*>(a[1]));
            collecting = Collecting::FolderTitle;
            text.clear();
        } else if (is(name, "dd")) {
            if (collecting == Collecting::Nothing && describedEntry >= 0) {
                collecting = Collecting::Description;
                text.clear();
            }
        } else if (is(name, "dt")) {
            finishDescription();
            describedEntry = -1;
            sawEntry = true;
        }
    }

    void end(const xmlChar* name) {
        if (is(name, "a") && collecting == Collecting::LinkTitle) {
            collecting = Collecting::Nothing;
            pending.title = collapsed(text);
            if (pending.url.view().starts_with("place:"))
                return; // a saved query of Firefox, not a bookmark
            pending.depth = depth();
            tree.items.push_back(std::move(pending));
            describedEntry = static_cast<std::ptrdiff_t>(tree.items.size()) - 1;
        } else if (is(name, "h3") && collecting == Collecting::FolderTitle) {
            collecting = Collecting::Nothing;
            pending.title = collapsed(text);
            pending.depth = depth();
            tree.items.push_back(std::move(pending));
            describedEntry = folderWithoutList = static_cast<std::ptrdiff_t>(tree.items.size()) - 1;
        } else if (is(name, "dl")) {
            finishDescription();
            if (!listDepths.empty())
                listDepths.pop_back();
            folderWithoutList = -1;
        } else if (is(name, "dd")) {
            finishDescription();
        }
    }

    void characters(const xmlChar* chars, int length) {
        if (collecting != Collecting::Nothing)
            text.append(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(length));
    }
};

HtmlReader& readerOf(void* context) {
    auto* parser = static_cast<htmlParserCtxtPtr>(context);
    return *static_cast<HtmlReader*>(parser->_private);
}

struct ParserContext {
    htmlParserCtxtPtr ctxt;
    ~ParserContext() {
        if (ctxt->myDoc)
            xmlFreeDoc(ctxt->myDoc);
        htmlFreeParserCtxt(ctxt);
    }
};

// Where the parser pulls its bytes from: `read` fills up to `size` bytes and gives how many (0 at the
// end, -1 on an error, with `error` set). The cancel flag is looked at between pulls.
struct HtmlInput {
    std::function<long(char*, std::size_t)> read;
    const CancelFlag* cancel = nullptr;
    std::size_t total = 0;
    bool cancelled = false;
    std::string error;
};

int pull(void* context, char* buffer, int size) {
    auto& input = *static_cast<HtmlInput*>(context);
    if (input.cancel && input.cancel->load(std::memory_order_relaxed)) {
        input.cancelled = true;
        return -1;
    }
    const long got = input.read(buffer, static_cast<std::size_t>(size));
    if (got > 0)
        input.total += static_cast<std::size_t>(got);
    return static_cast<int>(got);
}

// The parser pulls the bytes as it goes and lets go of what it has parsed (its push form keeps the
// whole input), so that a large file is never held whole. Entries are taken wherever they stand,
// inside a <DL> list or not (as some bookmark services write them).
BookmarkTree parseBookmarkHtml(HtmlInput& input, std::size_t expected, const char* encoding) {
    HtmlReader reader;
    reader.tree.items.reserve(expected);
    ParserContext parser{htmlNewParserCtxt()};
    if (!parser.ctxt)
        throw ExchangeError("the HTML parser cannot start");
    htmlSAXHandler& sax = *parser.ctxt->sax;
    sax = htmlSAXHandler{};
    sax.startElement = [](void* c, const xmlChar* name, const xmlChar** attributes) {
        readerOf(c).start(name, attributes);
    };
    sax.endElement = [](void* c, const xmlChar* name) { readerOf(c).end(name); };
    sax.characters = [](void* c, const xmlChar* chars, int length) { readerOf(c).characters(chars, length); };
    sax.internalSubset = [](void* c, const xmlChar* name, const xmlChar*, const xmlChar*) {
        if (name && xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>("NETSCAPE-Bookmark-file-1")) == 0)
            readerOf(c).bookmarkDoctype = true;
    };
    // The parser context is the callbacks' context, so that the reader travels in its private field.
    parser.ctxt->userData = parser.ctxt;
    parser.ctxt->_private = &reader;
    htmlCtxtReadIO(parser.ctxt, pull, nullptr, &input, nullptr, encoding,
                   HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (input.cancelled)
        throw ExchangeCancelled();
    if (!input.error.empty())
        throw ExchangeError(input.error);
    if (input.total == 0)
        throw ExchangeError("it is empty");
    if (!reader.sawEntry && !reader.bookmarkDoctype)
        throw ExchangeError("it is not a bookmark file");
    return std::move(reader.tree);
}

// Reads a file a piece at a time; the first error is kept.
class FileReader {
public:
    explicit FileReader(const std::string& path) : file_(path) {
        if (!file_.opened())
            throw ExchangeError(std::strerror(file_.error()));
    }
    long operator()(char* buffer, std::size_t size, std::string& error) {
        file_.stream().read(buffer, static_cast<std::streamsize>(size));
        if (file_.stream().bad()) {
            error = std::strerror(errno);
            return -1;
        }
        return static_cast<long>(file_.stream().gcount());
    }

private:
    InputFile file_;
};

} // namespace

BookmarkTree readHtmlBookmarks(std::string_view bytes, const CancelFlag* cancel) {
    std::size_t at = 0;
    HtmlInput input;
    input.cancel = cancel;
    input.read = [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return static_cast<long>(n);
    };
    Utf8Check utf8;
    utf8.add(bytes);
    return parseBookmarkHtml(input, expectedEntries(bytes), undeclaredEncoding(bytes, utf8.valid()));
}

BookmarkTree readHtmlBookmarkFile(const std::string& path, const CancelFlag* cancel) {
    // A first pass counts the entries (a "<DT" may lie across two chunks: the last two bytes are kept)
    // and finds the encoding.
    std::size_t expected = 0;
    std::string head;
    Utf8Check utf8;
    {
        FileReader file(path);
        std::string chunk(kChunk, '\0'), carry, error;
        for (long got; (got = file(chunk.data(), chunk.size(), error)) > 0;) {
            throwIfCancelled(cancel);
            const std::string_view read(chunk.data(), static_cast<std::size_t>(got));
            if (head.empty())
                head = read.substr(0, kHead);
            utf8.add(read);
            std::string joined = carry + std::string(read.substr(0, 2));
            expected += expectedEntries(joined) + expectedEntries(read);
            carry = std::string(read.substr(read.size() >= 2 ? read.size() - 2 : 0));
        }
        if (!error.empty())
            throw ExchangeError(error);
    }
    FileReader file(path);
    HtmlInput input;
    input.cancel = cancel;
    input.read = [&](char* buffer, std::size_t size) { return file(buffer, size, input.error); };
    return parseBookmarkHtml(input, expected, undeclaredEncoding(head, utf8.valid()));
}
