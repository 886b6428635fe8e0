#pragma once

#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string_view>

namespace toolkit {

// A persistent key-value store: one JSON file, written whole and atomically on every flush, readable
// by its owner only. Values keep their JSON types across runs (text, Booleans, integers, doubles,
// objects, arrays); a NaN or infinite double is written as null. An unreadable or absent file
// gives an empty store; the file is left alone until the next flush replaces it.
class LocalStore {
public:
    // The store "name" in the application's data folder (or in dir when given).
    explicit LocalStore(const QString& name, const QString& dir = QString());

    // The stored value, or null when the key was never written or was removed.
    const boost::json::value& get(std::string_view key) const;
    bool contains(std::string_view key) const;
    void set(std::string_view key, boost::json::value value);
    void remove(std::string_view key);
    const boost::json::object& data() const { return _data; }

    // Writes the store to its file; false when that failed (the values stay in memory).
    bool flush();
    QString path() const { return _path; }

private:
    QString _path;
    boost::json::object _data;
};

} // namespace toolkit
