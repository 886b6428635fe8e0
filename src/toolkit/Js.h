#pragma once

// The value rules by which the client reads the game server's messages and the website's
// documents: JavaScript's truthiness, loose equality and number and text conversion, applied to
// boost::json values. They live here and nowhere else, so every reader agrees on them.

#include <boost/json/value.hpp>

#include <QString>
#include <cstdint>
#include <string>

namespace js {

// Boolean(v): false for null, false, 0, NaN and ""; true for everything else (objects and arrays too).
bool truthy(const boost::json::value& v);

// Number(v): null → 0, Booleans → 0 or 1, texts by JavaScript's numeric-literal rules (blank → 0,
// anything unreadable → NaN), [] → 0, [x] → Number(String(x)), other arrays and objects → NaN.
double toNumber(const boost::json::value& v);

// ToInt32 and ToUint32 of Number(v): truncated, wrapped modulo 2^32; NaN and infinities give 0.
std::int32_t toInt32(const boost::json::value& v);
std::uint32_t toUint32(const boost::json::value& v);
std::int32_t toInt32(double d);

// String(v): "null", "true"/"false", numbers as JavaScript writes them (integers without a fraction,
// shortest round-trip digits, exponent form from 1e21 and below 1e-6), texts as they are, arrays joined
// with "," (null elements empty), objects "[object Object]".
std::string toText(const boost::json::value& v);
QString toQString(const boost::json::value& v);
// String(v) as toQString writes it, but a null QString for null (a missing member reads as null).
QString textOrNull(const boost::json::value& v);
// The other way: a text as a string value; null for a null text.
boost::json::value textValue(const QString& s);
std::string numberToText(double d);

// v == w: JavaScript's loose equality. Objects and arrays are equal only to themselves (the same
// value object); a number and a text compare as numbers; a Boolean compares as 0 or 1; an object or
// array against a primitive compares its text.
bool looseEquals(const boost::json::value& a, const boost::json::value& b);

// Deep structural equality: same kinds, same keys in any order, equal numbers (int 1 equals 1.0).
bool deepEquals(const boost::json::value& a, const boost::json::value& b);

// A member of an object, or null when v is not an object or has no such key.
const boost::json::value& get(const boost::json::value& v, std::string_view key);
// An element of an array, or null when v is not an array or i is out of range.
const boost::json::value& at(const boost::json::value& v, std::size_t i);

// The text of a string value as a QString; a null QString for anything that is not a string.
QString string(const boost::json::value& v);

} // namespace js
