// The wire format without sockets: server frames through the frame reader, client frames and the
// command envelope. Also replays the fuzz corpus, so that the sanitizer build runs it.
#include "protocol/Command.h"
#include "protocol/FrameReader.h"
#include "support/ServerFrames.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

using protocol::FrameReader;
using standin::deflate;
using standin::frameOf;
using standin::messageFrame;

namespace {

// This text is not valid JSON, so it can't be mistaken for the serialized text of a message in the
// same list.
const QString BAD = QStringLiteral("<bad frame>");

// What the reader makes of a stream fed in pieces of `chunk` bytes (the whole stream at once for 0):
// each message as JSON text, and BAD for a bad frame, after which the connection would close.
QStringList readStream(QByteArrayView stream, qsizetype chunk = 0) {
    FrameReader reader;
    QStringList out;
    // With chunk 0 the step is the stream's whole size, so the loop runs once. The lower bound of
    // 1 keeps the step positive for an empty stream, for which the loop doesn't run and the list
    // stays empty.
    const qsizetype step = chunk > 0 ? chunk : std::max<qsizetype>(stream.size(), 1);
    for (qsizetype at = 0; at < stream.size(); at += step) {
        const QByteArrayView piece = stream.sliced(at, std::min(step, stream.size() - at));
        reader.append(std::string_view(piece.data(), static_cast<std::size_t>(piece.size())));
        boost::json::value message;
        // One piece can complete several frames, so the reader is drained until it asks for more
        // before the next piece is appended. Without this loop, a stream fed at once would give
        // its first message and no other.
        for (;;) {
            const FrameReader::Result result = reader.next(message);
            if (result == FrameReader::Result::NeedMore) break;
            // Reading stops here, so BAD is the last entry and the remaining pieces are not fed.
            if (result == FrameReader::Result::BadFrame) return out << BAD;
            out << QString::fromStdString(boost::json::serialize(message));
        }
    }
    return out;
}

// A frame whose body is exactly `length` bytes: a JSON string stored uncompressed in its zlib stream
// (which adds a fixed overhead to the text). Gives the frame and the string's JSON text.
std::pair<QByteArray, QString> frameOfLength(qsizetype length) {
    // The overhead is measured on an empty text stored the same way. It holds for longer texts
    // while they fit one stored block, which in the deflate format takes up to 65535 bytes.
    const qsizetype overhead = deflate("", 0).size();
    // The 2 taken off are the quotes. A length below overhead + 2 can't be met: the run of x would
    // be empty and the body longer than asked for.
    const QByteArray text = '"' + QByteArray(length - overhead - 2, 'x') + '"';
    return {frameOf(deflate(text, 0)), QString::fromLatin1(text)};
}

} // namespace

// Each test makes its own readers, so no state passes from one test to the next.
class TestProtocol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesServerFrames_data();
    void decodesServerFrames();
    void reassemblesFramesSplitAnywhere();
    void keepsLengthAndBodyBetweenReads();
    void dropsEverythingAfterABadFrame();
    void buildsCommandEnvelope_data();
    void buildsCommandEnvelope();
    void framesCommandText();
    void fuzzCorpusReadsTheSameInAnyPieces();
};

// The first rows expect one message, the later ones BAD. Expected texts are compared with what
// Boost.JSON serializes, so they have no blanks between tokens, and object keys must keep the
// order in which they arrived.
void TestProtocol::decodesServerFrames_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("expected"); // the message as JSON text, or BAD

    const QByteArray lobby = R"({"games":{"12":["VK1","FB2",null]},"lobby+":"DE3"})";
    QTest::newRow("object, keys in order") << frameOf(deflate(lobby)) << QString::fromUtf8(lobby);
    QTest::newRow("text outside ASCII") << frameOf(deflate(R"({"bid":"7♠"})")) << R"({"bid":"7♠"})";
    QTest::newRow("top-level number") << frameOf(deflate(" 42 ")) << "42";
    QTest::newRow("top-level null") << frameOf(deflate("null")) << "null";
    // 32767 is the largest value of a signed 16-bit length; the rows with ffff and 8000 below show
    // that the length is read as signed.
    const auto [longest, longestText] = frameOfLength(32767);
    QTest::newRow("longest frame, 32767") << longest << longestText;
    // The bracket, MAX_TEXT - 2 blanks and the closing bracket make exactly MAX_TEXT bytes. The
    // cap counts the inflated text, and a run of blanks compresses well enough to fit a frame.
    QTest::newRow("text at the cap") << frameOf(
                                            deflate('[' + QByteArray(FrameReader::MAX_TEXT - 2, ' ') + ']'))
                                     << "[]";

    // A good frame follows the empty one, so a reader that skipped a length of 0 would give "1"
    // here instead of BAD.
    QTest::newRow("length 0") << QByteArray::fromHex("0000") + frameOf(deflate("1")) << BAD;
    // As an unsigned number ffff would be 65535. The 70000 zeros cover even that, so the result
    // can't be put down to a body still on its way. The next row does the same with 8000, 32768
    // unsigned, and 40000 zeros.
    QTest::newRow("length -1") << QByteArray::fromHex("ffff") + QByteArray(70000, '\0') << BAD;
    QTest::newRow("length -32768") << QByteArray::fromHex("8000") + QByteArray(40000, '\0') << BAD;
    QTest::newRow("body not zlib") << frameOf("{\"a\":1}") << BAD;
    // A zlib stream ends in a four-byte checksum. Cutting three bytes leaves the compressed data
    // whole, so what is tested is that the stream must also be complete.
    QTest::newRow("zlib stream cut short") << frameOf(deflate("{\"a\":1}").chopped(3)) << BAD;
    QByteArray badChecksum = deflate("{\"a\":1}");
    // One flipped bit in the last checksum byte; the data before it still inflates to good JSON.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    QTest::newRow("zlib checksum wrong") << frameOf(badChecksum) << BAD;
    // The extra byte is inside the frame and counted in its length, so it is not the start of a
    // next frame.
    QTest::newRow("bytes after the zlib stream") << frameOf(deflate("{}") + "x") << BAD;
    // The byte ff can't occur in UTF-8, while the quotes around it make the text a JSON string in
    // form.
    QTest::newRow("not UTF-8") << frameOf(deflate("\"\xff\"")) << BAD;
    QTest::newRow("not JSON") << frameOf(deflate("{\"a\":")) << BAD;
    // The zlib stream is sound here, but no text at all is not a JSON value.
    QTest::newRow("empty text") << frameOf(deflate("")) << BAD;
    QTest::newRow("two values") << frameOf(deflate("1 2")) << BAD;
    // One blank more than in the row at the cap: MAX_TEXT + 1 bytes in all.
    QTest::newRow("text over the cap")
        << frameOf(deflate('[' + QByteArray(FrameReader::MAX_TEXT - 1, ' ') + ']')) << BAD;
}

void TestProtocol::decodesServerFrames() {
    QFETCH(QByteArray, frame);
    QFETCH(QString, expected);
    // The list must have exactly one entry, so a row also fails when the reader is left waiting
    // and gives nothing.
    QCOMPARE(readStream(frame), QStringList{expected});
}

void TestProtocol::reassemblesFramesSplitAnywhere() {
    const QByteArray stream = messageFrame(boost::json::parse(R"({"users":[{"pos":0}],"turn":null})")) +
                              messageFrame(boost::json::parse(R"({"chat":{"text":"hi"}})"));
    // The uncut stream is the yardstick. Checking that it gives two messages keeps the comparisons
    // below from agreeing on an empty or bad result.
    const QStringList expected = readStream(stream);
    QCOMPARE(expected.size(), 2);
    // Cutting from byte 1 to the last but one keeps both pieces non-empty, and takes in cuts
    // inside a length, inside a body and between the two frames.
    for (qsizetype at = 1; at < stream.size(); ++at) {
        FrameReader reader;
        QStringList out;
        for (const QByteArrayView piece :
             {QByteArrayView(stream).first(at), QByteArrayView(stream).sliced(at)}) {
            reader.append(std::string_view(piece.data(), static_cast<std::size_t>(piece.size())));
            boost::json::value message;
            // This loop ends on a bad frame as well as on NeedMore; either way the missing message
            // makes the comparison fail.
            while (reader.next(message) == FrameReader::Result::Message)
                out << QString::fromStdString(boost::json::serialize(message));
        }
        QVERIFY2(out == expected, qPrintable(QStringLiteral("split at byte %1").arg(at)));
    }
    // Here the stream is cut many times rather than once, down to one byte at a time.
    for (qsizetype chunk = 1; chunk < stream.size(); ++chunk)
        QVERIFY2(readStream(stream, chunk) == expected,
                 qPrintable(QStringLiteral("pieces of %1").arg(chunk)));
}

void TestProtocol::keepsLengthAndBodyBetweenReads() {
    const QByteArray frame = messageFrame(boost::json::parse(R"({"ntable":2})"));
    // The length counts the body alone, without the two bytes that hold it.
    const int length = static_cast<int>(frame.size()) - 2;
    FrameReader reader;
    boost::json::value message;

    reader.append(frame.first(1).toStdString());
    QCOMPARE(reader.next(message), FrameReader::Result::NeedMore);
    QCOMPARE(reader.awaitedLength(), 0); // one byte of a length is not a length
    QCOMPARE(reader.bufferedBytes(), 1u);

    reader.append(frame.sliced(1, 1).toStdString());
    QCOMPARE(reader.next(message), FrameReader::Result::NeedMore);
    // The length is known as soon as its second byte is in, before any of the body.
    QCOMPARE(reader.awaitedLength(), length);

    // All of the body but its last byte, so the frame stays one byte short and the awaited length
    // must survive another read.
    reader.append(frame.sliced(2, length - 1).toStdString());
    QCOMPARE(reader.next(message), FrameReader::Result::NeedMore);
    QCOMPARE(reader.awaitedLength(), length);

    reader.append(frame.last(1).toStdString());
    QCOMPARE(reader.next(message), FrameReader::Result::Message);
    QCOMPARE(boost::json::serialize(message), R"({"ntable":2})");
    // Delivering the message clears the length; otherwise the next frame's first two bytes would
    // be taken for body.
    QCOMPARE(reader.awaitedLength(), 0);
    QCOMPARE(reader.bufferedBytes(), 0u);
}

void TestProtocol::dropsEverythingAfterABadFrame() {
    const QByteArray good = messageFrame(boost::json::parse(R"({"n":1})"));
    FrameReader reader;
    // All three frames are in the buffer at once, so the good one at the end is there to be read
    // if the reader doesn't drop it.
    const QByteArray stream = good + frameOf("not zlib") + good;
    reader.append(stream.toStdString());
    boost::json::value message;
    QCOMPARE(reader.next(message), FrameReader::Result::Message); // frames before it stay delivered
    QCOMPARE(reader.next(message), FrameReader::Result::BadFrame);
    // The bad frame is reported once. After it the reader is empty and asks for more, although a
    // complete frame had been appended behind it.
    QCOMPARE(reader.next(message), FrameReader::Result::NeedMore);
    QCOMPARE(reader.bufferedBytes(), 0u);
    QCOMPARE(reader.awaitedLength(), 0);

    // A new connection starts from a clean reader.
    reader.append(good.toStdString());
    QCOMPARE(reader.next(message), FrameReader::Result::Message);
}

void TestProtocol::buildsCommandEnvelope_data() {
    QTest::addColumn<QByteArray>("event");
    // The argument is optional so that a command without one, which has no "ARG" key, differs from
    // one with an empty text, which has "ARG":"".
    QTest::addColumn<std::optional<QByteArray>>("arg");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray head = R"({"ID":"VK123","AUTH":"0123456789abcdef0123456789abcdef",)";
    QTest::newRow("no argument") << QByteArray("ALIVE") << std::optional<QByteArray>()
                                 << head + R"("EVENT":"ALIVE"})";
    QTest::newRow("empty argument") << QByteArray("CHAT") << std::optional<QByteArray>("")
                                    << head + R"("EVENT":"CHAT","ARG":""})";
    QTest::newRow("card text") << QByteArray("PLAY") << std::optional<QByteArray>("10♥")
                               << head + R"("EVENT":"PLAY","ARG":"10♥"})";
    // JSON given as an argument stays text: its quotes are escaped, and it does not become a
    // nested object.
    QTest::newRow("JSON text as argument")
        << QByteArray("LOGIN") << std::optional<QByteArray>(R"({"ID":"VK123"})")
        << head + R"("EVENT":"LOGIN","ARG":"{\"ID\":\"VK123\"}"})";
}

void TestProtocol::buildsCommandEnvelope() {
    QFETCH(QByteArray, event);
    QFETCH(std::optional<QByteArray>, arg);
    QFETCH(QByteArray, expected);
    std::optional<std::string_view> argView;
    // The view points into arg, which lives to the end of the test. With no argument it stays
    // unset rather than becoming an empty text.
    if (arg) argView = std::string_view(arg->constData(), static_cast<std::size_t>(arg->size()));
    const std::string text =
        protocol::commandEnvelope("VK123", "0123456789abcdef0123456789abcdef", event.toStdString(), argView);
    // The comparison is byte for byte, so the order of the keys and the lack of blanks are part of
    // what is checked.
    QCOMPARE(QByteArray::fromStdString(text), expected);
}

void TestProtocol::framesCommandText() {
    // An empty text is still framed, as a length of 0 and no body.
    QCOMPARE(protocol::clientFrame(""), std::optional<std::string>(std::string(2, '\0')));
    // Client frames use the whole unsigned range, up to 65535 (ffff), where server frames stop at
    // 32767. With its two length bytes the result has 65537 bytes.
    const std::optional<std::string> longest = protocol::clientFrame(std::string(65535, 'a'));
    QVERIFY(longest);
    QCOMPARE(longest->size(), 65537u);
    QCOMPARE(longest->substr(0, 2), "\xff\xff");
    const std::optional<std::string> accented = protocol::clientFrame("\"♠\"");
    // The spade takes three bytes in UTF-8 and the quotes two, which makes 5. The size of 7 is
    // given because the literal begins with a zero byte, at which a plain C string would end.
    QCOMPARE(*accented, std::string("\x00\x05\"♠\"", 7)); // the byte count, not the character count
    // A text one byte too long for the length field gives no frame; it is not cut short.
    QVERIFY(!protocol::clientFrame(std::string(65536, 'a')));
}

// The fuzz target checks that the reader's result does not depend on how the stream is cut; this
// replays its corpus (each input's first byte steers the fuzzer's cutting and is skipped here).
void TestProtocol::fuzzCorpusReadsTheSameInAnyPieces() {
    const QDir corpus(QStringLiteral(TRELVAN_FIXTURES "/../../fuzz/corpus/frames"));
    const QStringList files = corpus.entryList(QDir::Files);
    // A missing folder lists as empty, and the loop would then pass without reading anything.
    QVERIFY(files.size() >= 5);
    for (const QString& name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // For an input of one byte or none this leaves an empty stream, which reads as an empty
        // list in pieces of every size.
        const QByteArray stream = file.readAll().mid(1);
        const QStringList whole = readStream(stream);
        // A bad frame counts as a result too: BAD must come after the same messages whatever the
        // piece size.
        for (const qsizetype chunk : {1, 2, 3, 5, 8, 13, 64})
            QVERIFY2(readStream(stream, chunk) == whole,
                     qPrintable(name + QStringLiteral(" in pieces of %1").arg(chunk)));
    }
}

// No application object with a display is needed, so this suite runs without a window system.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
