/*
 * Editors are kept under increasing ids in an ordered map, so anyHeld and storeAll visit them in
 * registration order; each Registration erases its own id when destroyed or overwritten.
 */
#include "PendingEdits.h"

#include <utility>

PendingEdits::Registration& PendingEdits::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // Unregisters the editor this one held before it takes over the other's.
        this->~Registration();
        edits_ = std::exchange(other.edits_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

PendingEdits::Registration::~Registration() {
    if (edits_)
        edits_->editors_.erase(id_);
}

PendingEdits::Registration PendingEdits::add(Editor editor) {
    editors_.emplace(++lastId_, std::move(editor));
    return Registration(this, lastId_);
}

bool PendingEdits::anyHeld() const {
    for (const auto& [id, editor] : editors_)
        if (editor.holdsChange())
            return true;
    return false;
}

void PendingEdits::storeAll() {
    for (const auto& [id, editor] : editors_)
        if (editor.holdsChange())
            editor.store();
}
