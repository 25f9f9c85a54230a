// The framing of the browsers' native messaging, both ways: each message is a 32-bit length in the
// machine's byte order, then that many bytes of UTF-8 JSON. The reader takes the bytes as they come
// (a message may arrive in pieces, or several in one piece) and hands out whole messages; a message
// longer than its limit is skipped as it arrives, never held, and reported with its length, so that
// the next message is read as usual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct NativeFrame {
    std::string message;      // empty when too long
    std::uint32_t length = 0; // the length the frame announced
    bool tooLong = false;
};

class FrameReader {
public:
    explicit FrameReader(std::size_t maxMessageBytes) : max_(maxMessageBytes) {}

    void feed(std::string_view bytes) { pending_.append(bytes); }
    // The next whole message (or a skipped one), nullopt until one is complete.
    std::optional<NativeFrame> next();
    // Part of a frame has been read: the input ending now cuts a message short.
    bool midFrame() const { return !pending_.empty() || length_ || skipping_ > 0; }

private:
    std::size_t max_;
    std::string pending_;                 // bytes fed and not yet taken
    std::optional<std::uint32_t> length_; // of the message begun, once its length was read
    std::uint32_t skipped_ = 0;           // the length of the too-long message being skipped
    std::uint32_t skipping_ = 0;          // its bytes still to come
};

// One message framed for the browser.
std::string writeFrame(std::string_view message);
