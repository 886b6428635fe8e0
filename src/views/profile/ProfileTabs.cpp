#include "views/profile/ProfileTabs.h"

#include <map>

namespace views {

namespace {

std::map<ProfileTabs::Tab, toolkit::ViewFactory>& factories() {
    static std::map<ProfileTabs::Tab, toolkit::ViewFactory> table{};
    return table;
}

} // namespace

toolkit::ViewFactory ProfileTabs::factory(Tab tab) {
    const auto found = factories().find(tab);
    return found == factories().end() ? toolkit::ViewFactory() : found->second;
}

void ProfileTabs::setFactory(Tab tab, toolkit::ViewFactory factory) {
    factories()[tab] = std::move(factory);
}

} // namespace views
