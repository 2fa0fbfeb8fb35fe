// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests reach a window's controls by their object names, not through its members.
#pragma once

#include <QObject>
#include <stdexcept>
#include <string>

namespace pegu {

// The child of `owner` named `name` of type T; a missing or mistyped control fails the test
// with its name instead of a null pointer.
template <class T>
T* Find(const QObject& owner, const char* name) {
    T* found = owner.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no control named ") + name);
    return found;
}

}  // namespace pegu
