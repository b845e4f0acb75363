#pragma once

#include "machine/Fields.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace sim {

/// The part of an indicator that the operator sees. One that is stuck ignores what drives it.
struct Lamp {
    /// Names the attribute "stuck", which is empty or one of `looks`.
    void Describe(Fields& fields, std::initializer_list<std::string_view> looks);

    std::string Shows(const std::string& driven) const { return stuck.empty() ? driven : stuck; }

    std::string stuck;
};

} // namespace sim
