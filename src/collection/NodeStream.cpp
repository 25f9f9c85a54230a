#include "NodeStream.h"

#include "ByteIO.h"
#include "LinkItemRecord.h"
#include "StreamOut.h"
#include "TextArena.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>

namespace {

constexpr std::uint16_t kHeaderUnits[6] = {0x2045, 0x0056, 0x0054, kStreamVersion, 0x0020, 0x2046};

[[noreturn]] void fail(int number) {
    switch (number) {
    case StreamErrorNumber::WrongFormat:
        throw StreamError(number, "Unable to load tree structure, the format is wrong.");
    case StreamErrorNumber::UnknownVersion:
        throw StreamError(number, "Unable to load tree structure, the version is unknown.");
    case StreamErrorNumber::MissingAnchor:
        throw StreamError(number, "Stream data corrupt. A node's anchor chunk is missing.");
    case StreamErrorNumber::DataAfterNodeEnd:
        throw StreamError(number, "Stream data corrupt. Unexpected data after node's end position.");
    default:
        throw StreamError(StreamErrorNumber::NotEnoughData,
                          "Unable to load tree structure, not enough data available.");
    }
}

// A node chunk's bytes before its children: the node header and the base chunk (header and body).
constexpr std::size_t kBaseBodySize = 17;
constexpr std::size_t kNodeHeadSize = 8 + 8 + kBaseBodySize;
// A node chunk's bytes besides its children and its record: the head and the user-data header.
constexpr std::size_t kNodeChunkOverhead = kNodeHeadSize + 8;

// The bytes writeNodes writes, so that a buffer for the whole stream is sized once.
std::size_t nodeChunksSize(const Outline& outline, const std::vector<Node*>& tops) {
    std::size_t total = 0;
    for (Node* top : tops)
        outline.forEachInSubtree(top, [&total](const Node* n) { total += kNodeChunkOverhead + linkItemSize(n->data); });
    return total;
}

// A buffer is not zeroed when it is sized: a byte left unwritten would be garbage in the file.
void checkFilled(const StreamOut& out, const Bytes& bytes) {
    if (out.position() != bytes.size())
        throw std::logic_error("The node stream was sized wrongly");
}

// Writes nodes depth first without recursion; a node chunk's size is set once its children are written.
void writeNodes(StreamOut& out, const Outline& outline, const std::vector<Node*>& tops) {
    struct Frame {
        const Node* node;
        std::size_t nodePos;
        int nextChild;
    };
    std::vector<Frame> stack;
    auto begin = [&](const Node* n) {
        stack.push_back(Frame{n, out.position(), 0});
        out.put(kNodeHeadSize, [&](ByteWriter& head) {
            head.i32(ChunkType::Node);
            head.i32(0);
            head.i32(ChunkType::Base);
            // The children's chunks follow the base body inside the base chunk: a leaf's is the body
            // alone, a parent's is set once its children are written.
            head.i32(static_cast<std::int32_t>(kBaseBodySize));
            NodeBase b = outline.base(n);
            head.u32(static_cast<std::uint32_t>(n->childCount()));
            head.u32(b.rowHeight);
            // Writing initialises a node; transient bits never reach the stream.
            head.u16(static_cast<std::uint16_t>((b.states | NodeState::Initialized) & NodeState::PersistentMask));
            head.u8(b.alignment);
            head.u8(b.checkState);
            head.u8(b.checkType);
            head.u32(0);
        });
    };
    for (const Node* top : tops) {
        begin(top);
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.nextChild < f.node->childCount()) {
                begin(f.node->child(f.nextChild++));
                continue;
            }
            if (f.node->childCount() > 0)
                out.patchI32(f.nodePos + 12, static_cast<std::int32_t>(out.position() - f.nodePos - 16));
            const std::size_t record = linkItemSize(f.node->data);
            out.put(8 + record, [&](ByteWriter& userData) {
                userData.i32(ChunkType::UserData);
                userData.i32(static_cast<std::int32_t>(record));
                writeLinkItem(userData, f.node->data);
            });
            out.patchI32(f.nodePos + 4, static_cast<std::int32_t>(out.position() - f.nodePos - 8));
            stack.pop_back();
        }
    }
}

// The file form: header (version 2), top-level count, node chunks.
void writeCollection(StreamOut& out, const Outline& outline) {
    out.put(kFileHeaderSize + 4, [&](ByteWriter& header) {
        for (std::uint16_t unit : kHeaderUnits)
            header.u16(unit);
        header.i32(outline.rootCount());
    });
    writeNodes(out, outline, outline.root()->children());
    out.finish();
}

// Reads node chunks without recursion, so a deeply nested stream cannot exhaust the stack.
//
// A stream cut short (a node whose chunk claims more bytes than there are: the usual damage of a
// file) is read as far as its data goes: every node keeps its base body and its record when they
// were read, and every child read whole; a node of which not even the base body was read is
// dropped, except the one the caller gave. The error is raised once that is done.
//
// The reader may be bounded to the bytes of the node chunk it reads (boundTo): a chunk inside that
// reaches past them is then read up to the bound as a cut is, reported as corrupt data, and nothing
// after the bound is read.
class NodeReader {
public:
    NodeReader(Outline& outline, ByteSpan bytes, std::uint16_t version)
        : outline_(outline), in_(bytes.data(), bytes.size()), streamSize_(bytes.size()), version_(version) {}

    ByteReader& in() { return in_; }
    // Reads go no further than `end` (at most the stream's size) from here on.
    void boundTo(std::size_t end) {
        const std::size_t position = in_.position();
        in_ = ByteReader(in_.data(), std::min(end, streamSize_));
        in_.seek(position);
    }
    // Whether a node claimed more bytes than the stream, or the bound, holds.
    bool cut() const { return cut_; }
    // Whether the last node given to readNode was dropped by a cut because nothing of it was read.
    bool givenNodeEmpty() const { return givenNodeEmpty_; }

    // A cut at a bound is kept as far as it was read, as at the stream's end, but the stream goes on
    // after the bound: it is corrupt rather than short, and the given node stays.
    [[noreturn]] void failCut() const {
        fail(bounded() ? StreamErrorNumber::DataAfterNodeEnd : StreamErrorNumber::NotEnoughData);
    }

    void readNode(Node* node) {
        givenNodeEmpty_ = false;
        try {
            readTree(node);
        } catch (const StreamError& e) {
            if (e.number() != StreamErrorNumber::NotEnoughData)
                throw;
            keepWhatWasRead();
            givenNodeEmpty_ = givenNodeEmpty_ && !bounded();
            failCut();
        }
    }

private:
    struct Frame {
        Node* node;
        std::size_t end;
        std::uint32_t childrenLeft = 0;
        NodeBase base{};
        bool baseRead = false;
        bool basePending = false;
    };

    void readTree(Node* node) {
        beginNode(node);
        while (!stack_.empty()) {
            Frame& f = stack_.back();
            if (f.childrenLeft > 0) {
                if (in_.position() >= f.end) // more children announced than the node holds
                    fail(StreamErrorNumber::NotEnoughData);
                --f.childrenLeft;
                TextArena::InPlaceRun::readUpTo(in_.data() + in_.position());
                Node* child = outline_.addChild(f.node);
                beginNode(child);
                continue;
            }
            if (f.basePending) {
                // Adding children touched the parent's child flags; the stored states win.
                outline_.setBase(f.node, storedStates(f));
                f.basePending = false;
            }
            if (in_.position() < f.end) {
                readChunk(f);
                continue;
            }
            if (in_.position() != f.end) {
                if (cut_ && in_.position() >= in_.size()) // a chunk inside reached past the cut
                    fail(StreamErrorNumber::NotEnoughData);
                fail(StreamErrorNumber::DataAfterNodeEnd);
            }
            stack_.pop_back();
        }
    }

    // Version 2 streams store the child bits as the program set them; older ones have none, so the
    // node gets those its children give it.
    NodeBase storedStates(const Frame& f) const {
        NodeBase b = f.base;
        if (version_ < 2)
            b.states = withChildBits(b.states, *f.node);
        return b;
    }

    void keepWhatWasRead() {
        for (std::size_t i = stack_.size(); i-- > 0;) {
            Frame& f = stack_[i];
            if (f.baseRead) {
                NodeBase b = f.base;
                b.states = withChildBits(b.states, *f.node);
                outline_.setBase(f.node, b);
            } else if (i > 0) {
                outline_.deleteNode(f.node);
            } else {
                givenNodeEmpty_ = true;
            }
        }
        stack_.clear();
    }

    bool bounded() const { return in_.size() < streamSize_; }

    void header(std::int32_t& type, std::int32_t& size) {
        if (!in_.i32(type) || !in_.i32(size))
            fail(StreamErrorNumber::NotEnoughData);
    }

    void beginNode(Node* node) {
        stack_.push_back(Frame{node, in_.size()});
        std::int32_t type, size;
        header(type, size);
        if (type != ChunkType::Node)
            fail(StreamErrorNumber::MissingAnchor);
        if (size < 0)
            fail(StreamErrorNumber::DataAfterNodeEnd);
        std::size_t end = in_.position() + static_cast<std::size_t>(size);
        if (end > in_.size()) {
            cut_ = true;
            end = in_.size();
        }
        stack_.back().end = end;
    }

    void readChunk(Frame& f) {
        std::int32_t type, size;
        header(type, size);
        if (type == ChunkType::Base) {
            readBase(f);
            return;
        }
        if (size < 0) // a backward skip could loop for ever
            fail(StreamErrorNumber::DataAfterNodeEnd);
        std::size_t start = in_.position();
        std::size_t chunkEnd = start + static_cast<std::size_t>(size);
        if (type == ChunkType::UserData && size > 0) {
            // The record reader sees only this chunk, so it can neither read past it nor trust a
            // count that reaches beyond it.
            ByteReader record(in_.data() + start,
                              std::min<std::size_t>(static_cast<std::size_t>(size), in_.remaining()));
            readLinkItem(record, f.node->data);
        }
        in_.seek(chunkEnd);
    }

    void readBase(Frame& f) {
        NodeBase b;
        std::uint32_t childCount, rowHeight;
        if (!in_.u32(childCount) || !in_.u32(rowHeight))
            fail(StreamErrorNumber::NotEnoughData);
        // Every row is 20 pixels high, whatever height the stream holds.
        b.rowHeight = kDefaultRowHeight;
        if (version_ >= 2) {
            std::uint32_t reserved;
            if (!in_.u16(b.states) || !in_.u8(b.alignment) || !in_.u8(b.checkState) || !in_.u8(b.checkType) ||
                !in_.u32(reserved))
                fail(StreamErrorNumber::NotEnoughData);
        } else {
            std::uint8_t oldStates;
            if (!in_.u8(oldStates) || !in_.u8(b.alignment) || !in_.u8(b.checkState) || !in_.u8(b.checkType))
                fail(StreamErrorNumber::NotEnoughData);
            // The old single state byte used bit 7 for "selected"; visible was implied.
            b.states =
                static_cast<std::uint16_t>(oldStates | ((oldStates & 0x80) ? NodeState::Selected : NodeState::Visible));
        }
        f.base = b;
        f.baseRead = true;
        outline_.setBase(f.node, b);
        // A child takes at least a chunk header, so a damaged count cannot reserve more than the
        // stream could hold.
        outline_.reserveChildren(f.node, std::min<std::size_t>(childCount, in_.remaining() / 8));
        f.childrenLeft = childCount;
        f.basePending = childCount > 0 || version_ < 2;
    }

    Outline& outline_;
    ByteReader in_;
    std::size_t streamSize_;
    std::uint16_t version_;
    std::vector<Frame> stack_;
    bool cut_ = false;
    bool givenNodeEmpty_ = false;
};

} // namespace

Bytes writeOutline(const Outline& outline) {
    Bytes bytes(kFileHeaderSize + 4 + nodeChunksSize(outline, outline.root()->children()));
    StreamOut out(bytes.data(), bytes.size());
    writeCollection(out, outline);
    checkFilled(out, bytes);
    return bytes;
}

void writeOutline(const Outline& outline, int descriptor, std::size_t bufferSize) {
    StreamOut out(descriptor, bufferSize);
    writeCollection(out, outline);
}

CollectionHeader collectionHeaderOf(ByteSpan bytes) {
    ByteReader header(bytes.data(), bytes.size());
    std::uint16_t units[6];
    for (std::uint16_t& unit : units)
        if (!header.u16(unit))
            return CollectionHeader::NotACollection;
    if (units[0] != kHeaderUnits[0] || units[1] != kHeaderUnits[1] || units[2] != kHeaderUnits[2] ||
        units[5] != kHeaderUnits[5])
        return CollectionHeader::NotACollection;
    return units[3] > kStreamVersion ? CollectionHeader::NewerVersion : CollectionHeader::Readable;
}

namespace {

// Where the top-level node chunk at `position` ends, when its header is whole and its size fits in
// the stream; nothing otherwise.
std::optional<std::size_t> wholeTopChunkEnd(ByteSpan bytes, std::size_t position) {
    ByteReader in(bytes.data(), bytes.size());
    in.seek(position);
    std::int32_t type, size;
    if (!in.i32(type) || !in.i32(size) || type != ChunkType::Node || size < 0 ||
        static_cast<std::size_t>(size) > in.remaining())
        return std::nullopt;
    return in.position() + static_cast<std::size_t>(size);
}

// The same, or the stream's end for a damaged chunk (the reader then meets the damage or the cut as
// it reads).
std::size_t topChunkEnd(ByteSpan bytes, std::size_t position) {
    return wholeTopChunkEnd(bytes, position).value_or(bytes.size());
}

// Reads up to `count` top-level node chunks from `position` on into the outline's top level. Each is
// read within its own bytes, so that a damaged chunk never reads its neighbours': a file read in two
// parts then gives what it gives read in order, and each part may be read in place.
void readTops(Outline& outline, ByteSpan bytes, std::uint16_t version, std::size_t position, std::uint32_t count) {
    NodeReader reader(outline, bytes, version);
    reader.in().seek(position);
    while (reader.in().remaining() > 0 && count > 0) {
        --count;
        TextArena::InPlaceRun::readUpTo(reader.in().data() + reader.in().position());
        Node* top = outline.addChild(nullptr);
        reader.boundTo(topChunkEnd(bytes, reader.in().position()));
        try {
            reader.readNode(top);
        } catch (const StreamError&) {
            if (reader.givenNodeEmpty())
                outline.deleteNode(top);
            throw;
        }
        // A node claimed more than there was but what there was was read: still damage.
        if (reader.cut())
            reader.failCut();
        reader.boundTo(bytes.size());
    }
}

// Where each of `count` top-level chunks from `position` on starts, when every one of them claims
// no more than the stream holds; empty otherwise (the reader then meets the damage as it reads).
std::vector<std::size_t> topChunkStarts(ByteSpan bytes, std::size_t position, std::uint32_t count) {
    std::vector<std::size_t> starts;
    for (std::uint32_t i = 0; i < count && position < bytes.size(); ++i) {
        const std::optional<std::size_t> end = wholeTopChunkEnd(bytes, position);
        if (!end)
            return {};
        starts.push_back(position);
        position = *end;
    }
    return starts;
}

// A file's buffer taken over for reading in place, in one or two regions (one for each part read side
// by side). Each region keeps the texts and nodes its thread reads at its front; once reading has
// ended, with an error or not, every whole page holding nothing kept goes back to the system.
class BufferInPlace {
    struct Kept {
        const std::uint8_t* begin = nullptr;
        const std::uint8_t* end = nullptr;
    };

public:
    BufferInPlace(std::uint8_t* begin, std::uint8_t* end) : begin_(begin), end_(end) {}
    ~BufferInPlace() {
        const std::uint8_t* unkept = begin_;
        for (const Kept& kept : kept_)
            if (kept.end > kept.begin) {
                TextArena::giveBack(unkept, kept.begin);
                unkept = kept.end;
            }
        TextArena::giveBack(unkept, end_);
    }
    BufferInPlace(const BufferInPlace&) = delete;
    BufferInPlace& operator=(const BufferInPlace&) = delete;

    // While one lives, its thread reads [begin, end) in place as region `index` (0 or 1, in buffer
    // order); nothing for no buffer.
    class Region {
    public:
        Region(BufferInPlace* buffer, int index, const std::uint8_t* begin, const std::uint8_t* end) {
            if (!buffer)
                return;
            kept_ = &buffer->kept_[static_cast<std::size_t>(index)];
            // The buffer is writable: it was handed over.
            run_.emplace(const_cast<std::uint8_t*>(begin), const_cast<std::uint8_t*>(end));
            kept_->begin = begin;
        }
        ~Region() {
            if (kept_)
                kept_->end = run_->keptEnd();
        }
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;

    private:
        std::optional<TextArena::InPlaceRun> run_;
        Kept* kept_ = nullptr;
    };

private:
    std::uint8_t* begin_;
    std::uint8_t* end_;
    std::array<Kept, 2> kept_{};
};

// Reads the top-level chunks in two parts, the second on a thread of its own, and joins them; an
// error in the first part leaves the second unread, as reading in order would. Of a buffer read in
// place each part is read in place, in its own region: neither reader reads past its own top-level
// chunks (readTops).
void readTopsInParts(Outline& outline, ByteSpan bytes, const std::vector<std::size_t>& starts, BufferInPlace* buffer) {
    const std::size_t middle = starts.front() + (bytes.size() - starts.front()) / 2;
    const auto split = static_cast<std::uint32_t>(
        std::clamp<std::ptrdiff_t>(std::lower_bound(starts.begin(), starts.end(), middle) - starts.begin(), 1,
                                   static_cast<std::ptrdiff_t>(starts.size()) - 1));
    const std::uint8_t* const secondStart = bytes.data() + starts[split];
    Outline second(outline.multiSelect());
    std::exception_ptr secondError;
    std::thread reading([&] {
        const NodePool::ThreadReserve nodes;
        const TextArena::ThreadRun texts;
        try {
            const BufferInPlace::Region inPlace(buffer, 1, secondStart, bytes.data() + bytes.size());
            OutlineUpdate update(second);
            readTops(second, bytes, kStreamVersion, starts[split], static_cast<std::uint32_t>(starts.size()) - split);
        } catch (...) {
            secondError = std::current_exception();
        }
    });
    try {
        const BufferInPlace::Region inPlace(buffer, 0, bytes.data(), secondStart);
        readTops(outline, bytes, kStreamVersion, starts.front(), split);
    } catch (...) {
        reading.join();
        throw;
    }
    reading.join();
    outline.appendContents(second);
    if (secondError)
        std::rethrow_exception(secondError);
}

// Reads a collection file; `buffer`, when set, holds its bytes and is read in place.
void readCollectionFile(Outline& outline, ByteSpan bytes, std::size_t readInPartsFrom, BufferInPlace* buffer) {
    OutlineUpdate update(outline);
    outline.clear();
    ByteReader header(bytes.data(), bytes.size());
    std::uint16_t units[6];
    for (std::uint16_t& unit : units)
        if (!header.u16(unit))
            fail(StreamErrorNumber::NotEnoughData);
    if (units[0] != kHeaderUnits[0] || units[1] != kHeaderUnits[1] || units[2] != kHeaderUnits[2] ||
        units[5] != kHeaderUnits[5])
        fail(StreamErrorNumber::WrongFormat);
    const std::uint16_t version = units[3];
    if (version > kStreamVersion)
        fail(StreamErrorNumber::UnknownVersion);
    std::uint32_t count = 0x7FFFFFFF; // older versions read until the end of the stream
    if (version == kStreamVersion) {
        std::int32_t stored;
        if (!header.i32(stored))
            fail(StreamErrorNumber::NotEnoughData);
        count = static_cast<std::uint32_t>(stored);
        outline.reserveChildren(nullptr, std::min<std::size_t>(count, header.remaining() / 8));
    }
    // Nodes and texts come from reserves of this thread: fewer trips to the locks.
    const NodePool::ThreadReserve nodes;
    const TextArena::ThreadRun texts;
    if (version == kStreamVersion && bytes.size() >= readInPartsFrom) {
        const std::vector<std::size_t> starts = topChunkStarts(bytes, header.position(), count);
        if (starts.size() >= 2) {
            readTopsInParts(outline, bytes, starts, buffer);
            return;
        }
    }
    const BufferInPlace::Region inPlace(buffer, 0, bytes.data(), bytes.data() + bytes.size());
    readTops(outline, bytes, version, header.position(), count);
}

} // namespace

void readOutline(Outline& outline, ByteSpan bytes, std::size_t readInPartsFrom) {
    readCollectionFile(outline, bytes, readInPartsFrom, nullptr);
}

void readOutline(Outline& outline, FileBytes&& bytes, std::size_t readInPartsFrom, std::size_t readInPlaceFrom) {
    if (bytes.size() < readInPlaceFrom || (readInPlaceFrom > 0 && TextArena::freeBytes() >= bytes.size() / 4)) {
        readOutline(outline, bytes.span(), readInPartsFrom);
        return;
    }
    const FileBytes::Mapping mapping = std::move(bytes).handOver();
    BufferInPlace buffer(mapping.data, mapping.data + mapping.mapped);
    readCollectionFile(outline, ByteSpan(mapping.data, mapping.size), readInPartsFrom, &buffer);
}

Bytes writeNodeChunks(const Outline& outline, const std::vector<Node*>& nodes) {
    Bytes bytes(nodeChunksSize(outline, nodes));
    StreamOut out(bytes.data(), bytes.size());
    writeNodes(out, outline, nodes);
    checkFilled(out, bytes);
    return bytes;
}

std::size_t readNodeChunk(Outline& outline, ByteSpan bytes, std::size_t position, Node* into) {
    NodeReader reader(outline, bytes, kStreamVersion);
    reader.in().seek(position);
    reader.readNode(into);
    // Copies arrive unselected: selection stays with the items the user chose.
    outline.forEachInSubtree(into, [&outline](Node* n) { outline.setSelected(n, false); });
    return reader.in().position();
}

std::vector<Node*> readNodeChunks(Outline& outline, ByteSpan bytes, Node* parent) {
    std::vector<Node*> added;
    std::size_t position = 0;
    while (position < bytes.size()) {
        Node* node = outline.addChild(parent);
        added.push_back(node);
        position = readNodeChunk(outline, bytes, position, node);
    }
    return added;
}

Bytes toGlobalMemoryForm(ByteSpan chunks) {
    Bytes block(4 + chunks.size());
    const auto count = static_cast<std::int32_t>(chunks.size());
    std::memcpy(block.data(), &count, 4);
    if (!chunks.empty())
        std::memcpy(block.data() + 4, chunks.data(), chunks.size());
    return block;
}

ByteSpan fromGlobalMemoryForm(ByteSpan block) {
    ByteReader in(block.data(), block.size());
    std::int32_t count;
    if (!in.i32(count) || count < 0 || static_cast<std::size_t>(count) > in.remaining())
        fail(StreamErrorNumber::NotEnoughData);
    return block.subspan(4, static_cast<std::size_t>(count));
}
