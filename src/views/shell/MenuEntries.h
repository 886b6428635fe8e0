#pragma once

#include "toolkit/Navigator.h"

namespace views {

// The views that the main menu's entries open, one factory per entry. The menu lists every entry;
// a tap pushes the entry's view when a factory is registered for it and does nothing otherwise.
// The settings view, the sign-in views of the website, Game Center and the five social networks,
// and the loaders of the weekly top and the day's misère games are registered from the start; each
// other view is registered by the code that brings it (setFactory at start-up).
class MenuEntries {
public:
    enum class Target { GC, OK, MR, VK, FB, GG, DE, LoadTop, LoadDaily, Settings };

    // The factory of target's view; empty when that view is not registered.
    static toolkit::ViewFactory factory(Target target);
    static void setFactory(Target target, toolkit::ViewFactory factory);
};

} // namespace views
