// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

namespace quarrion {

// What the library said to a request: done, or why not, in words for the user.
struct StoreStatus {
    enum class Kind {
        Ok,
        Invalid,   // an input check refused a field (`field` names it)
        NotFound,  // no material has that number
        Duplicate, // the kind has a material of that name already
        InUse,     // a saved mix uses the material
        Conflict,  // another program changed the material since it was read
        ReadOnly,  // the library may be read but not changed
        Failed,    // the database could not do it (a disk error, a lock held too long)
    };
    Kind kind = Kind::Ok;
    std::string message; // in Chinese; empty when Ok
    std::string field;   // Invalid: the field's name ("density", "name")

    bool ok() const { return kind == Kind::Ok; }
    static StoreStatus refused(Kind kind, std::string message, std::string field = {}) {
        return {kind, std::move(message), std::move(field)};
    }
};

// A value read from the library, or why it could not be.
template <typename T> struct StoreResult {
    T value{};
    StoreStatus status;
    bool ok() const { return status.ok(); }
};

} // namespace quarrion
