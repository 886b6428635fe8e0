#pragma once

// Reading the identity providers' profile replies: the player as a provider describes them, with
// the user id checked, before the client turns it into a sign-in record (its network code in
// front of the id, its digest, the picture address where the provider gives none).

#include <QString>
#include <boost/json/value.hpp>
#include <optional>

namespace website {

struct ProviderUser {
    // The provider's user id as text; never empty (see userIdText).
    QString id;
    // The names and the picture reference as the provider sent them; null when it sent none.
    boost::json::value first;
    boost::json::value last;
    boost::json::value avatar;
    bool female = true;
    // The city as the provider sent it; absent when the provider names no city.
    std::optional<boost::json::value> city;
};

// A user id as text: an integer number in decimal, or a non-empty text of ASCII letters, digits,
// ".", "_" and "-"; nothing for anything else (a fraction, a number beyond the exact integers, an
// empty text, a text with other characters, null, an object), so that a player id is always one
// plain word whatever a reply holds.
std::optional<QString> userIdText(const boost::json::value& id);

// VKontakte's users.get reply: the user is element 0 of the array "response"; "id",
// "first_name", "last_name", "photo_big", "sex" (2, or the text "2", means male; anything else
// female) and the "title" of the object "city". Nothing for an error reply, an empty "response"
// or a user without a usable id.
std::optional<ProviderUser> readVkUser(const boost::json::value& reply);

// An OAuth token reply's "access_token": a non-empty text; nothing for anything else (an error
// reply, a reply without a token, a token that is not a text).
std::optional<QString> readAccessToken(const boost::json::value& reply);

// Facebook's Graph "/me" reply, the user object itself: "id", "first_name", "last_name",
// "gender" (female unless "male") and the "name" of the object "location". Facebook sends no
// picture reference: the client forms the address from the id. Nothing for an error reply or a
// user without a usable id.
std::optional<ProviderUser> readFacebookUser(const boost::json::value& reply);

// Odnoklassniki's users.getCurrentUser reply, the user object itself: "uid", "first_name",
// "last_name", "gender" (female unless "male"), "pic_2" and the "city" of the object "location".
// Nothing for an error reply or a user without a usable id.
std::optional<ProviderUser> readOkUser(const boost::json::value& reply);

// Google's user-info reply, the user object itself: "id", "given_name", "family_name", "gender"
// (female unless "male") and "picture". Google names no city. Nothing for an error reply or a
// user without a usable id.
std::optional<ProviderUser> readGoogleUser(const boost::json::value& reply);

// Mail.Ru's users.getInfo reply: the user is element 0 of the array; "uid", "first_name",
// "last_name", "sex" (0, or what loosely equals 0 such as the text "0", means male; anything else,
// a missing "sex" included, female), "pic_big" and the "name" of the "city" of the object
// "location". Nothing for an error reply, an empty array or a user without a usable id.
std::optional<ProviderUser> readMailRuUser(const boost::json::value& reply);

} // namespace website
