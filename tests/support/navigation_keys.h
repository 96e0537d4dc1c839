#pragma once

#include "console/key.h"

// The navigation keys as a terminal back-end delivers them.
inline constexpr Key pageUp = navigationKey(NavigationKey::pageUp);
inline constexpr Key pageDown = navigationKey(NavigationKey::pageDown);
inline constexpr Key up = navigationKey(NavigationKey::up);
inline constexpr Key down = navigationKey(NavigationKey::down);
inline constexpr Key home = navigationKey(NavigationKey::home);
inline constexpr Key end = navigationKey(NavigationKey::end);
