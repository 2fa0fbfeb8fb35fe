// SPDX-License-Identifier: GPL-3.0-or-later
// The move list shared by reference.
#include "Moves.h"

namespace pegu {

// Length and capacity changes go through MakeUnique, which creates a missing list or copies a
// shared one, so other handles keep theirs. Element writes through operator[] do not, and reach
// every sharing handle.
TMoveArray::TMoveArray(std::initializer_list<TMove> moves)
    : items_(std::make_shared<std::vector<TMove>>(moves)) {}

void TMoveArray::MakeUnique() {
    if (!items_)
        items_ = std::make_shared<std::vector<TMove>>();
    else if (items_.use_count() > 1)
        items_ = std::make_shared<std::vector<TMove>>(*items_);
}

void TMoveArray::SetLength(std::size_t length) {
    // An unchanged length still detaches a shared list, and an empty handle gets a list even for
    // length 0.
    if (length == Length() && items_ && items_.use_count() == 1)
        return;
    MakeUnique();
    items_->resize(length);
}

void TMoveArray::Append(const TMove& move) {
    MakeUnique();
    items_->push_back(move);
}

void TMoveArray::Reserve(std::size_t capacity) {
    MakeUnique();
    items_->reserve(capacity);
}

bool operator==(const TMoveArray& a, const TMoveArray& b) {
    if (a.Length() != b.Length())
        return false;
    for (std::size_t i = 0; i < a.Length(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

}  // namespace pegu
