#pragma once

#include <QByteArray>
#include <QtEndian>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <stdexcept>
#include <zlib.h>

// Builds the game server's frames for the stand-in, the tests and the benchmarks.
namespace standin {

// One zlib stream (RFC 1950) of the bytes; level 0 stores them uncompressed.
inline QByteArray deflate(QByteArrayView bytes, int level = Z_DEFAULT_COMPRESSION) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// A frame around a body as it is: its length as a 16-bit big-endian number, then the body.
inline QByteArray frameOf(QByteArrayView body) {
    QByteArray frame(2, Qt::Uninitialized);
    qToBigEndian(static_cast<quint16>(body.size()), frame.data());
    frame.append(body);
    return frame;
}

// A well-formed server frame carrying the JSON text of the value.
inline QByteArray messageFrame(const boost::json::value& message) {
    return frameOf(deflate(QByteArray::fromStdString(boost::json::serialize(message))));
}

} // namespace standin
