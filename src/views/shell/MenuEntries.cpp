#include "views/shell/MenuEntries.h"

#include "views/lists/LoadDaily.h"
#include "views/lists/LoadTop.h"
#include "views/shell/Settings.h"
#include "views/signin/DE.h"
#include "views/signin/FB.h"
#include "views/signin/GC.h"
#include "views/signin/GG.h"
#include "views/signin/MR.h"
#include "views/signin/OK.h"
#include "views/signin/VK.h"

#include <map>

namespace views {

namespace {

std::map<MenuEntries::Target, toolkit::ViewFactory>& factories() {
    static std::map<MenuEntries::Target, toolkit::ViewFactory> table{
        {MenuEntries::Target::GC, [] { return new GC; }},
        {MenuEntries::Target::OK, [] { return new OK; }},
        {MenuEntries::Target::MR, [] { return new MR; }},
        {MenuEntries::Target::DE, [] { return new DE; }},
        {MenuEntries::Target::VK, [] { return new VK; }},
        {MenuEntries::Target::FB, [] { return new FB; }},
        {MenuEntries::Target::GG, [] { return new GG; }},
        {MenuEntries::Target::LoadTop, [] { return new LoadTop; }},
        {MenuEntries::Target::LoadDaily, [] { return new LoadDaily; }},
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
