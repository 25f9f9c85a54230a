/*
 * Keeps one entry per outline node in document order, pointing at that node's folded texts in its
 * block's buffer, with a signature of bit sets and a visit stamp beside it. build walks the
 * outline in timed slices while the state is Building. Once the state is Complete, the listener
 * calls edit blocks in place: take removes a subtree's consecutive entries, put inserts unfolded
 * ones at their insertionPoint (cutting a block that grows too large), and recordChanged marks an
 * entry unfolded. fold appends fresh texts and leaves the old ones behind as stale bytes that
 * compact drops. Each change bumps the generation through changed(), and each listener call holds
 * the mutex first.
 */
#include "FindIndex.h"

#include "find/FoldedText.h"
#include "notes/StoredNote.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kBlockSize = 2048;         // entries a block is filled with
constexpr std::size_t kLargestBlock = 4096;      // a block beyond this is split
// 65,536 bytes of slack beyond twice the live bytes (see fold).
constexpr std::size_t kSpareTextBytes = 1 << 16; // a block's stale texts are dropped beyond this

// The number of ancestors: a node whose parent is null has depth 0.
int depthOf(const Node* node) {
    int depth = 0;
    for (const Node* p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// Whether `a` comes before `b` in document order (both in the same outline).
bool before(const Node* a, const Node* b) {
    if (a == b)
        return false;
    int da = depthOf(a);
    int db = depthOf(b);
    const Node* x = a;
    const Node* y = b;
    // Raises the deeper node to the other's depth; for example, with a at depth 3 and b at depth
    // 1, x becomes a's grandparent.
    for (; da > db; --da)
        x = x->parent();
    for (; db > da; --db)
        y = y->parent();
    if (x == y) // one is an ancestor of the other, which comes first
        return y == a;
    // Climbs both until they are siblings, whose order under the common parent then orders a and
    // b.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->index() < y->index();
}

int subtreeSize(const Outline& outline, Node* top) {
    int count = 0;
    // take uses this count as the number of consecutive entries to remove, starting at top's
    // entry.
    outline.forEachInSubtree(top, [&count](Node*) { ++count; });
    return count;
}

// `notes` are the texts that may hold a formatted note, which is found by its text, not by its markup
// (as ItemMatcher reads it).
void appendJoined(std::string& out, std::initializer_list<const ItemText*> texts,
                  std::initializer_list<const ItemText*> notes = {}) {
    bool first = true;
    for (const ItemText* text : texts) {
        if (!first)
            out += '\n'; // no word holds a line break, so none is found across two fields
        first = false;
        // Only a text listed in `notes` that is formatted is read as its plain text; every other
        // text is folded as it stands.
        if (std::find(notes.begin(), notes.end(), text) != notes.end() && Notes::isFormatted(*text))
            appendFolded(out, Notes::plainTextOf(*text));
        else
            appendFolded(out, *text);
    }
}

} // namespace

// Letters set bits 0 to 25, digits 26 to 35, any byte from 0x80 up sets bit 63, and other ASCII
// sets bit 62; line breaks, the separators between fields, set none. For example, "ab1" sets bits
// 0, 1 and 27.
std::uint64_t charsOf(std::string_view folded) {
    std::uint64_t bits = 0;
    for (const char c : folded) {
        const auto u = static_cast<std::uint8_t>(c);
        if (u >= 'a' && u <= 'z')
            bits |= std::uint64_t{1} << (u - 'a');
        else if (u >= '0' && u <= '9')
            bits |= std::uint64_t{1} << (26 + u - '0');
        else if (u >= 0x80)
            bits |= std::uint64_t{1} << 63;
        else if (u != '\n')
            bits |= std::uint64_t{1} << 62; // spaces and signs, which nearly every item holds
    }
    return bits;
}

// A letter begins a word at the start or after a non-word byte: "new york" sets the bits for n and
// y, 36+13 and 36+24.
std::uint64_t nameWordStartsOf(std::string_view folded) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const char c = folded[i];
        if (c >= 'a' && c <= 'z' && (i == 0 || !isWordByte(folded[i - 1])))
            bits |= nameWordStartBit(c);
    }
    return bits;
}

// Starts at the second byte, so a text of one byte sets no pair.
void addPairsOf(std::string_view folded, std::uint64_t (&bits)[2]) {
    for (std::size_t i = 1; i < folded.size(); ++i) {
        // Each pair of adjacent bytes as a 16-bit number, such as 0x6162 for "ab". It is
        // multiplied and its top 7 bits kept, so bit >> 6 picks the word and bit & 63 the bit
        // within it: 70 sets bit 6 of bits[1].
        const std::uint32_t pair = static_cast<std::uint32_t>(static_cast<std::uint8_t>(folded[i - 1])) << 8 |
                                   static_cast<std::uint8_t>(folded[i]);
        const std::uint32_t bit = (pair * 2654435761u) >> 25; // 0..127
        bits[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
}

FindIndex::FindIndex(Outline& outline, DateOrder dateOrder) : outline_(outline), dateOrder_(dateOrder) {
    outline_.addListener(this);
}

FindIndex::~FindIndex() { outline_.removeListener(this); }

void FindIndex::invalidate() {
    // With nothing indexed or being built, no build is requested; the generation still grows.
    const bool wasEmpty = state_ == State::Empty && blocks_.empty();
    blocks_.clear();
    moving_.clear();
    unfoldedBlocks_ = 0;
    buildNext_ = nullptr;
    state_ = State::Empty;
    changed();
    if (!wasEmpty)
        requestBuild();
}

void FindIndex::requestBuild() const {
    if (buildRequest_)
        buildRequest_();
}

bool FindIndex::build(std::chrono::microseconds budget) {
    // Once the index is complete, only folding is left, and it gets the same budget.
    if (state_ == State::Complete)
        return foldPending(std::chrono::steady_clock::now() + budget);
    // A first call, or one after invalidate, starts from the outline's first node.
    if (state_ == State::Empty) {
        blocks_.clear();
        buildNext_ = outline_.first();
        state_ = State::Building;
    }
    const auto end = std::chrono::steady_clock::now() + budget;
    while (buildNext_) {
        // The clock is read once every 256 items.
        for (int step = 0; step < 256 && buildNext_; ++step, buildNext_ = outline_.next(buildNext_)) {
            // A new block starts once the last one holds kBlockSize entries; entries, signatures
            // and stamps stay equal in length, index for index.
            if (blocks_.empty() || blocks_.back()->entries.size() >= kBlockSize) {
                if (!blocks_.empty())
                    blocks_.back()->texts.shrink_to_fit(); // grown by doubling, up to twice its size
                auto block = std::make_unique<Block>();
                block->entries.reserve(kBlockSize);
                block->signatures.reserve(kBlockSize);
                block->stamps.reserve(kBlockSize);
                blocks_.push_back(std::move(block));
            }
            Block& block = *blocks_.back();
            block.entries.push_back(Entry{buildNext_});
            block.signatures.emplace_back();
            block.stamps.push_back(0);
            // fold writes into the signature and stamp slots pushed just above.
            fold(block, block.entries.size() - 1);
        }
        if (std::chrono::steady_clock::now() >= end)
            break;
    }
    // The slice ended with nodes left, so the state stays Building and the next call resumes at
    // buildNext_.
    if (buildNext_)
        return false;
    if (!blocks_.empty())
        blocks_.back()->texts.shrink_to_fit();
    // Positions are given only once every block exists.
    renumber();
    state_ = State::Complete;
    changed();
    return true;
}

// Each block's first is the count of entries in the blocks before it: blocks of 2048 and 100
// entries get 0 and 2048.
void FindIndex::renumber() {
    std::uint32_t position = 0;
    for (auto& block : blocks_) {
        block->first = position;
        position += static_cast<std::uint32_t>(block->entries.size());
    }
}

// Picks the last block whose first entry does not come after node, then finds node's entry by
// binary search in it, both ordered by before(). The pair {blocks_.size(), 0} means node has no
// entry. This relies on every block being non-empty and in document order.
std::pair<std::size_t, std::size_t> FindIndex::locate(const Node* node) const {
    auto block = std::upper_bound(blocks_.begin(), blocks_.end(), node,
                                  [](const Node* n, const auto& b) { return before(n, b->entries.front().node); });
    if (block == blocks_.begin())
        return {blocks_.size(), 0};
    --block;
    const auto& entries = (*block)->entries;
    auto entry = std::lower_bound(entries.begin(), entries.end(), node,
                                  [](const Entry& e, const Node* n) { return before(e.node, n); });
    if (entry == entries.end() || entry->node != node)
        return {blocks_.size(), 0};
    return {static_cast<std::size_t>(block - blocks_.begin()), static_cast<std::size_t>(entry - entries.begin())};
}

std::pair<std::size_t, std::size_t> FindIndex::insertionPoint(const Node* node) const {
    // Finds the first block whose last entry is not before node. Past every block, the place is
    // the end of the last block, and an empty index gives {0, 0}, which put fills by making a
    // block.
    auto block = std::lower_bound(blocks_.begin(), blocks_.end(), node,
                                  [](const auto& b, const Node* n) { return before(b->entries.back().node, n); });
    if (block == blocks_.end())
        return blocks_.empty()
                   ? std::pair<std::size_t, std::size_t>{0, 0}
                   : std::pair<std::size_t, std::size_t>{blocks_.size() - 1, blocks_.back()->entries.size()};
    const auto& entries = (*block)->entries;
    auto entry = std::lower_bound(entries.begin(), entries.end(), node,
                                  [](const Entry& e, const Node* n) { return before(e.node, n); });
    return {static_cast<std::size_t>(block - blocks_.begin()), static_cast<std::size_t>(entry - entries.begin())};
}

// Takes the entries of a subtree out (texts dropped: they are folded again where they go).
std::vector<FindIndex::Entry> FindIndex::take(Node* top) {
    auto [b, i] = locate(top);
    // A node without an entry has nothing to take.
    if (b == blocks_.size())
        return {};
    // A subtree's nodes are consecutive in document order, so its entries are the next `left`
    // entries from top's, possibly running on into the following blocks.
    std::size_t left = static_cast<std::size_t>(subtreeSize(outline_, top));
    std::vector<Entry> taken;
    taken.reserve(left);
    while (left > 0 && b < blocks_.size()) {
        Block& block = *blocks_[b];
        const std::size_t n = std::min(left, block.entries.size() - i);
        for (std::size_t k = i; k < i + n; ++k) {
            Entry e = block.entries[k];
            // Keeps the block's counts right: a folded entry's bytes leave liveBytes while staying
            // in the buffer until compact, and an unfolded entry leaves `unfolded`.
            if (e.folded())
                block.liveBytes -= e.length();
            else
                --block.unfolded;
            e.unfold();
            taken.push_back(e);
        }
        block.entries.erase(block.entries.begin() + static_cast<std::ptrdiff_t>(i),
                            block.entries.begin() + static_cast<std::ptrdiff_t>(i + n));
        block.signatures.erase(block.signatures.begin() + static_cast<std::ptrdiff_t>(i),
                               block.signatures.begin() + static_cast<std::ptrdiff_t>(i + n));
        block.stamps.erase(block.stamps.begin() + static_cast<std::ptrdiff_t>(i),
                           block.stamps.begin() + static_cast<std::ptrdiff_t>(i + n));
        left -= n;
        // An emptied block is erased so that none is empty (locate and insertionPoint read front
        // and back); b then already names the next block.
        if (block.entries.empty()) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        } else {
            ++b;
        }
        // Any following block is taken from its first entry.
        i = 0;
    }
    renumber();
    changed();
    return taken;
}

void FindIndex::put(std::vector<Entry> entries) {
    if (entries.empty())
        return;
    // The first entry decides the place, and the rest follow it in order.
    auto [b, i] = insertionPoint(entries.front().node);
    if (blocks_.empty())
        blocks_.push_back(std::make_unique<Block>());
    Block& block = *blocks_[b];
    // For example, 4000 entries plus 200 make 4200, more than 4096, so the block is cut into parts
    // of 2048, 2048 and 104; put renumbers afterwards either way.
    if (block.entries.size() + entries.size() > kLargestBlock) {
        cutWith(b, i, entries);
    } else {
        // Every entry put is unfolded: take unfolds its entries, and a new Entry starts unfolded.
        block.unfolded += static_cast<std::uint32_t>(entries.size());
        block.entries.insert(block.entries.begin() + static_cast<std::ptrdiff_t>(i), entries.begin(), entries.end());
        block.signatures.insert(block.signatures.begin() + static_cast<std::ptrdiff_t>(i), entries.size(), Signature{});
        block.stamps.insert(block.stamps.begin() + static_cast<std::ptrdiff_t>(i), entries.size(), 0);
    }
    unfoldedBlocks_ = 1; // looked for by the next slice or search
    renumber();
    changed();
    requestBuild();
}

void FindIndex::cutWith(std::size_t b, std::size_t i, const std::vector<Entry>& entries) {
    const Block& block = *blocks_[b];
    const std::size_t added = entries.size();
    const std::size_t total = block.entries.size() + added;
    // The k-th entry of the block with the new ones in place: a new one, or the block's entry `old(k)`.
    auto isNew = [&](std::size_t k) { return k >= i && k < i + added; };
    // For example, with i = 3 and two new entries, k = 3 and k = 4 are new and k = 5 is the
    // block's entry 3.
    auto old = [&](std::size_t k) { return k < i ? k : k - added; };
    std::vector<std::unique_ptr<Block>> parts;
    // Parts of kBlockSize entries each, the last taking the rest.
    for (std::size_t at = 0; at < total; at += kBlockSize) {
        auto part = std::make_unique<Block>();
        const std::size_t end = std::min(total, at + kBlockSize);
        // Each of a part's buffers mapped once: grown item by item, a large insertion (an import of a
        // hundred thousand bookmarks) mapped and unmapped thousands of times on the window's thread.
        std::size_t textBytes = 0;
        for (std::size_t k = at; k < end; ++k)
            if (!isNew(k) && block.entries[old(k)].folded())
                textBytes += block.entries[old(k)].length();
        part->entries.reserve(end - at);
        part->signatures.reserve(end - at);
        part->stamps.reserve(end - at);
        part->texts.reserve(textBytes);
        for (std::size_t k = at; k < end; ++k) {
            if (isNew(k)) { // waiting to be folded, as every entry put is
                part->entries.push_back(entries[k - i]);
                part->signatures.emplace_back();
                part->stamps.push_back(0);
                ++part->unfolded;
                continue;
            }
            Entry e = block.entries[old(k)];
            // A folded entry's bytes are copied into the part's own buffer and its offset rebased;
            // the old block's stale bytes are left behind.
            if (e.folded()) {
                const std::uint32_t length = e.length();
                const auto from = e.text;
                e.text = static_cast<std::uint32_t>(part->texts.size());
                part->texts.append(block.texts, from, length);
                part->liveBytes += length;
            } else {
                ++part->unfolded;
            }
            part->entries.push_back(e);
            part->signatures.push_back(block.signatures[old(k)]);
            part->stamps.push_back(block.stamps[old(k)]);
        }
        parts.push_back(std::move(part));
    }
    // The old block goes only after every part has been filled from it.
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b), std::make_move_iterator(parts.begin()),
                   std::make_move_iterator(parts.end()));
}

void FindIndex::fold(Block& block, std::size_t index) {
    Entry& entry = block.entries[index];
    // Folding again makes the old texts stale, so their bytes leave liveBytes; the new texts are
    // appended at the buffer's end.
    if (entry.folded())
        block.liveBytes -= entry.length();
    const LinkItem& item = entry.node->data;
    Texts& out = block.texts;
    const std::size_t start = out.size();
    // Each field folded on its own (one may be UTF-8, the next Windows-1252), then joined.
    auto field = [&](std::initializer_list<const ItemText*> texts, bool last = false) {
        // Each field is folded into folding_ first, so that its length is known before it joins
        // the block's texts.
        folding_.clear();
        appendJoined(folding_, texts, {&item.Note, &item.Text});
        out.append(folding_);
        if (!last)
            out += '\n';
        // The field's length, without its line break.
        return static_cast<std::uint32_t>(folding_.size());
    };
    // The layout is name, url, note, keywords and rest joined by 4 line breaks, which matches
    // Entry::length.
    entry.text = static_cast<std::uint32_t>(start);
    entry.name = field({&item.Name});
    entry.url = field({&item.URL});
    entry.note = field({&item.Note});
    entry.keywords = field({&item.Keyword1, &item.Keyword2, &item.Keyword3, &item.Keyword4, &item.Keyword5});
    entry.rest = field({&item.Text, &item.Params, &item.Dir, &item.Contact, &item.Email}, true);
    const std::string_view texts(out.data() + start, out.size() - start);
    block.stamps[index] = accessStamp(std::string_view(item.AccessInfo), dateOrder_);
    Signature& signature = block.signatures[index];
    // Word starts are taken from the name's bytes only, the first entry.name bytes.
    signature.chars = charsOf(texts) | nameWordStartsOf(texts.substr(0, entry.name));
    signature.pairs[0] = signature.pairs[1] = 0;
    addPairsOf(texts, signature.pairs);
    block.liveBytes += out.size() - start;
    // For example, with 10,000 live bytes the block is compacted once its buffer passes 85,536
    // bytes (2 × 10,000 + 65,536).
    if (out.size() > 2 * block.liveBytes + kSpareTextBytes)
        compact(block);
}

std::vector<Node*> FindIndex::itemsWithFoldedAddress(std::string_view folded) {
    // Folds the waiting items first, so that every address length read is current.
    foldPending();
    std::vector<Node*> items;
    for (const auto& block : blocks_)
        for (const Entry& e : block->entries) {
            // Only an address of folded's length, or one byte longer, is read.
            if (e.url != folded.size() && e.url != folded.size() + 1)
                continue;
            // The address starts after the name and its line break.
            const std::string_view url(block->texts.data() + e.text + e.name + 1, e.url);
            if (url.starts_with(folded) && (url.size() == folded.size() || url.back() == '/'))
                items.push_back(e.node);
        }
    return items;
}

// Copies each folded entry's texts into a new buffer, in entry order and reserved at liveBytes,
// and points each entry at its new offset; stale bytes are dropped, and unfolded entries keep no
// text.
void FindIndex::compact(Block& block) {
    Texts texts;
    texts.reserve(block.liveBytes);
    for (Entry& e : block.entries) {
        if (!e.folded())
            continue;
        const std::uint32_t length = e.length();
        const auto from = e.text;
        e.text = static_cast<std::uint32_t>(texts.size());
        texts.append(block.texts, from, length);
    }
    block.texts = std::move(texts);
}

bool FindIndex::foldPending(std::chrono::steady_clock::time_point until) {
    if (unfoldedBlocks_ == 0)
        return true;
    bool foldedOne = false; // at least one block a call, so that slices of any budget come to an end
    for (auto& block : blocks_) {
        if (block->unfolded == 0)
            continue;
        // std::exchange returns the old value, so the clock is checked only before the second and
        // later blocks.
        if (std::exchange(foldedOne, true) && std::chrono::steady_clock::now() >= until)
            return false;
        for (std::size_t i = 0; i < block->entries.size(); ++i)
            if (!block->entries[i].folded())
                fold(*block, i);
        block->unfolded = 0;
        compact(*block); // the texts in the order of their entries again, as a search reads them
    }
    // Reached only once every block has been folded.
    unfoldedBlocks_ = 0;
    return true;
}

void FindIndex::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    const auto held = hold(); // a search on another thread ends first
    // During a build, the walk's place may be what is removed, so the build starts over; while the
    // state is Empty, nothing is indexed.
    if (state_ == State::Building) {
        invalidate();
        return;
    }
    if (state_ != State::Complete)
        return;
    // Each removed row's subtree entries are taken out and dropped.
    for (int row = first; row <= last; ++row)
        take(parent->child(row));
}

void FindIndex::nodesInserted(Node* parent, int first, int last) {
    const auto held = hold(); // a search on another thread ends first
    if (state_ == State::Building) {
        invalidate();
        return;
    }
    if (state_ != State::Complete)
        return;
    // Each inserted row's subtree is collected as unfolded entries and goes in with one put.
    for (int row = first; row <= last; ++row) {
        std::vector<Entry> entries;
        outline_.forEachInSubtree(parent->child(row), [&entries](Node* n) { entries.push_back(Entry{n}); });
        put(std::move(entries));
    }
}

void FindIndex::nodeAboutToBeMoved(Node* node, Node*, int) {
    const auto held = hold(); // a search on another thread ends first
    if (state_ == State::Building) {
        invalidate();
        return;
    }
    if (state_ == State::Complete)
        moving_ = take(node);
}

void FindIndex::nodeMoved(Node*) {
    const auto held = hold(); // a search on another thread ends first
    if (state_ == State::Complete)
        put(std::exchange(moving_, {}));
}

void FindIndex::recordChanged(Node* node) {
    const auto held = hold(); // a search on another thread ends first
    if (state_ == State::Building) {
        invalidate();
        return;
    }
    if (state_ != State::Complete)
        return;
    // An edit only marks the entry unfolded; it is folded by the next build slice or search.
    auto [b, i] = locate(node);
    if (b == blocks_.size())
        return;
    Block& block = *blocks_[b];
    Entry& e = block.entries[i];
    if (e.folded()) {
        block.liveBytes -= e.length();
        e.unfold();
        ++block.unfolded;
    }
    unfoldedBlocks_ = 1;
    changed();
    requestBuild();
}

// Either reset announcement empties the index, and the index then requests a build.
void FindIndex::aboutToReset() {
    const auto held = hold();
    invalidate();
}

void FindIndex::reset() {
    const auto held = hold();
    invalidate();
}
