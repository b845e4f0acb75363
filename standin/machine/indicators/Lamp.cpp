/*
 * Checks a stuck look against those that the calling indicator allows, since each kind of light
 * has its own.
 */
#include "machine/indicators/Lamp.h"

#include <algorithm>

namespace sim {

void Lamp::Describe(Fields& fields, std::initializer_list<std::string_view> looks) {
    fields.Text("stuck", stuck);
    if (!stuck.empty() && std::ranges::find(looks, stuck) == looks.end()) {
        fields.Refuse("this light cannot be stuck \"" + stuck + "\"");
    }
}

} // namespace sim
