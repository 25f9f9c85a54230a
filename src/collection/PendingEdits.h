// Changes that an editor holds and the outline does not have yet: the title box while a name is being
// typed, a note editor while a note is being written. Each such editor registers here once. Every
// save (automatic or not) and every road that ends the program stores what they hold first, so that
// nothing typed is lost; and while an editor holds a change it counts as work not yet saved (the
// listener, the automatic save, hears of each edit), so that the status line says so and an
// automatic save follows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

class PendingEdits {
public:
    struct Editor {
        std::function<bool()> holdsChange; // true while the editor holds a change the outline lacks
        std::function<void()> store;       // puts that change into the outline
    };

    // Keeps an editor registered for its lifetime; it must not outlive the PendingEdits.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept : edits_(other.edits_), id_(other.id_) { other.edits_ = nullptr; }
        Registration& operator=(Registration&& other) noexcept;
        ~Registration();

    private:
        friend class PendingEdits;
        Registration(PendingEdits* edits, std::uint64_t id) : edits_(edits), id_(id) {}
        PendingEdits* edits_ = nullptr;
        std::uint64_t id_ = 0;
    };

    [[nodiscard]] Registration add(Editor editor);

    bool anyHeld() const;
    // Stores every held change into the outline, in the order the editors registered.
    void storeAll();

    // Called by an editor whenever its held change grows (a key typed).
    void edited() const {
        if (listener_)
            listener_();
    }
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    std::map<std::uint64_t, Editor> editors_;
    std::uint64_t lastId_ = 0;
    std::function<void()> listener_;
};
