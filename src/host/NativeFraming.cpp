/*
 * FrameReader keeps the bytes fed to it in pending_. Each next() call either drops more of an
 * over-long frame or cuts the next whole frame off the front. writeFrame builds the same layout.
 */
#include "NativeFraming.h"

#include <algorithm>
#include <cstring>

std::optional<NativeFrame> FrameReader::next() {
    for (;;) {
        if (skipping_ > 0) {
            // Example: limit 1024, announced length 5000, 3000 bytes pending. All 3000 are
            // dropped, 2000 remain to skip, and next() returns nullopt until they arrive.
            const std::size_t dropped = std::min<std::size_t>(skipping_, pending_.size());
            pending_.erase(0, dropped);
            skipping_ -= static_cast<std::uint32_t>(dropped);
            if (skipping_ > 0)
                return std::nullopt;
            return NativeFrame{{}, skipped_, true};
        }
        // An empty length_, rather than zero, marks that no length has been read yet, so a
        // zero-length message is still handed out.
        if (!length_) {
            std::uint32_t length = 0;
            if (pending_.size() < sizeof length)
                return std::nullopt;
            std::memcpy(&length, pending_.data(), sizeof length); // the machine's byte order
            pending_.erase(0, sizeof length);
            if (length > max_) {
                skipped_ = skipping_ = length;
                continue;
            }
            length_ = length;
        }
        if (pending_.size() < *length_)
            return std::nullopt;
        NativeFrame frame{pending_.substr(0, *length_), *length_, false};
        pending_.erase(0, *length_);
        length_.reset();
        return frame;
    }
}

std::string writeFrame(std::string_view message) {
    const auto length = static_cast<std::uint32_t>(message.size());
    std::string frame(sizeof length, '\0');
    std::memcpy(frame.data(), &length, sizeof length);
    frame.append(message);
    return frame;
}
