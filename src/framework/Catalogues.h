#pragma once

#include <array>

/// The message catalogues that all components of the suite share.
inline constexpr std::array suiteCatalogues = {"quorcommon", "quorerrors", "quorframework"};
