#include "views/shell/MenuEntries.h"

#include "views/shell/Settings.h"
#include "views/signin/DE.h"
#include "views/signin/GC.h"

#include <map>

namespace views {

namespace {

std::map<MenuEntries::Target, toolkit::ViewFactory>& factories() {
    static std::map<MenuEntries::Target, toolkit::ViewFactory> table{
        {MenuEntries::Target::GC, [] { return new GC; }},
        {MenuEntries::Target::DE, [] { return new DE; }},
        {MenuEntries::Target::Settings, [] { return new Settings; }},
    };
    return table;
}

} // namespace

toolkit::ViewFactory MenuEntries::factory(Target target) {
    const auto found = factories().find(target);
    return found == factories().end() ? toolkit::ViewFactory() : found->second;
}

void MenuEntries::setFactory(Target target, toolkit::ViewFactory factory) {
    factories()[target] = std::move(factory);
}

} // namespace views
