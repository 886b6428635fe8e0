#include "views/profile/ProfileTabs.h"

#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "views/stats/Matches.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "views/stats/Rep.h"

#include <map>

namespace views {

namespace {

std::map<ProfileTabs::Tab, toolkit::ViewFactory>& factories() {
    static std::map<ProfileTabs::Tab, toolkit::ViewFactory> table{
        {ProfileTabs::Tab::Matches, [] { return new Matches; }},
        {ProfileTabs::Tab::Money, [] { return new Money; }},
        {ProfileTabs::Tab::Game, [] { return new Game; }},
        {ProfileTabs::Tab::Pass, [] { return new Pass; }},
        {ProfileTabs::Tab::Misere, [] { return new Misere; }},
        {ProfileTabs::Tab::Catch, [] { return new Catch; }},
        {ProfileTabs::Tab::Rep, [] { return new Rep; }},
        {ProfileTabs::Tab::Comments, [] { return new Comments; }},
        {ProfileTabs::Tab::Cards, [] { return new Cards; }},
    };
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
