// Any bytes as a collection file: the reader either succeeds or raises a StreamError. What it
// accepts is written and read back; from then on writing and reading change nothing. (The first
// write may differ from the input: it drops transient bits and adds records that were absent.) A
// file the header check calls no collection is never read as one. Read in two parts side by side, as
// large files are, the bytes give the same outline and the same error as read in order; and so they
// do read in place, their texts kept inside the file's own buffer.
#include "collection/NodeStream.h"

#include <cstdint>
#include <cstdlib>

namespace {
Bytes rewrite(ByteSpan bytes) {
    Outline outline;
    readOutline(outline, bytes);
    return writeOutline(outline);
}

// What a read leaves: the outline written out, the selection's size and the error number (0: none).
struct Read {
    Bytes outline;
    int selected = 0;
    int error = 0;
    bool operator==(const Read&) const = default;
};

enum class Place { Span, InPlace };

Read readWith(ByteSpan bytes, std::size_t readInPartsFrom, Place place = Place::Span) {
    Read read;
    Outline outline;
    try {
        if (place == Place::InPlace)
            readOutline(outline, FileBytes::copyOf(bytes), readInPartsFrom, 0);
        else
            readOutline(outline, bytes, readInPartsFrom);
    } catch (const StreamError& e) {
        read.error = e.number();
    }
    read.outline = writeOutline(outline);
    read.selected = outline.selectedCount();
    return read;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Read inOrder = readWith(ByteSpan(data, size), SIZE_MAX);
    if (readWith(ByteSpan(data, size), 0) != inOrder || readWith(ByteSpan(data, size), 0, Place::InPlace) != inOrder ||
        readWith(ByteSpan(data, size), SIZE_MAX, Place::InPlace) != inOrder)
        std::abort();
    const CollectionHeader header = collectionHeaderOf(ByteSpan(data, size));
    Bytes written;
    try {
        written = rewrite(ByteSpan(data, size));
    } catch (const StreamError&) {
        return 0;
    }
    if (header != CollectionHeader::Readable)
        std::abort();
    const Bytes settled = rewrite(written);
    if (rewrite(settled) != settled)
        std::abort();
    return 0;
}
