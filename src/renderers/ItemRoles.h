#pragma once

#include <Qt>

namespace renderers {

// The roles by which the list models hand their entries to the renderers. An entry's
// label is its Qt::DisplayRole.
enum ItemRole {
    IdRole = Qt::UserRole + 1, // a table id (lobby), a sender's player id (chat); null when absent
    PlayersRole,               // QStringList of a table's players; invalid when they are not an array
    EventRole,                 // a bids-list entry's command; null when it is not a text
    ArgRole,                   // a bids-list entry's argument; null when absent or not a text
    GameRowRole,               // what a finished game's row shows, a renderers::Result::Texts
    TopRowRole,                // what a weekly top row shows, a renderers::IconItemRenderer::Row
    CommentRowRole,            // what a comment's row shows, a renderers::IconRow::Row
};

} // namespace renderers
