// Renders every drawing of the compiled-in artwork (":/cards", ":/money", ":/avatars", ":/icons") with
// QSvgRenderer into contact sheets, at the sizes the client shows them, so the artwork can be checked by eye.
// Reports every drawing that does not load or has another view box than the table graphics expect, and every
// warning QtSvg prints; the exit code is non-zero when there was any.
//
//   build/bin/shots_artwork [output folder]      (default: screenshots/artwork)

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

QStringList g_problems;

void collectMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    g_problems << QStringLiteral("[%1] %2").arg(QString::fromLatin1(context.category), message);
}

// The view box each drawing must keep: the table graphics place and crop the drawings by it.
QRectF expectedViewBox(const QString& path) {
    if (path.startsWith(QLatin1String(":/cards/")))
        return path.endsWith(QLatin1String("/unknown.svg")) ? QRectF(0, 0, 550, 400) : QRectF(0, 0, 700, 525);
    if (path.startsWith(QLatin1String(":/money/"))) return QRectF(0, 0, 550, 400);
    if (path == QLatin1String(":/avatars/male_happy.svg")) return QRectF(0, 0, 105.676, 139.402);
    if (path == QLatin1String(":/avatars/female_happy.svg")) return QRectF(0, 0, 107.051, 141.064);
    return {};
}

// Loads one drawing; a drawing that does not load is reported and drawn as nothing.
struct Drawing {
    QString path;
    QSvgRenderer renderer;

    explicit Drawing(const QString& file) : path(file), renderer(file) {
        if (!renderer.isValid()) g_problems << QStringLiteral("invalid drawing: %1").arg(path);
        const QRectF expected = expectedViewBox(path);
        if (!expected.isNull() && renderer.viewBoxF() != expected)
            g_problems << QStringLiteral("%1: view box %2 %3 %4 %5")
                              .arg(path)
                              .arg(renderer.viewBoxF().x())
                              .arg(renderer.viewBoxF().y())
                              .arg(renderer.viewBoxF().width())
                              .arg(renderer.viewBoxF().height());
    }
};

QStringList drawingsIn(const QString& folder) {
    QStringList paths;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

// A sheet of tiles in rows; each tile is drawn by a callback into its rectangle and captioned below.
class Sheet {
public:
    Sheet(QSize tile, int columns, int count, QColor background, int caption = 16)
        : m_tile(tile), m_columns(columns), m_caption(caption),
          m_image(columns * (tile.width() + kGap) + kGap,
                  ((count + columns - 1) / columns) * (tile.height() + caption + kGap) + kGap,
                  QImage::Format_ARGB32_Premultiplied) {
        m_image.fill(background);
    }

    void add(const QString& caption, const std::function<void(QPainter&, QRectF)>& draw, QColor tile = {}) {
        const int col = m_count % m_columns;
        const int row = m_count / m_columns;
        ++m_count;
        const QRectF rect(kGap + col * (m_tile.width() + kGap),
                          kGap + row * (m_tile.height() + m_caption + kGap), m_tile.width(), m_tile.height());
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (tile.isValid()) painter.fillRect(rect, tile);
        draw(painter, rect);
        if (m_caption > 0) {
            painter.setPen(Qt::black);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
            painter.drawText(
                QRectF(rect.left() - kGap / 2, rect.bottom() + 1, rect.width() + kGap, m_caption),
                Qt::AlignHCenter | Qt::AlignTop, caption);
        }
    }

    bool save(const QString& file) const {
        const bool ok = m_image.save(file);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
        return ok;
    }

private:
    static constexpr int kGap = 10;
    QSize m_tile;
    int m_columns;
    int m_caption;
    int m_count = 0;
    QImage m_image;
};

// Draws the whole view box of a drawing fitted into rect, keeping its aspect ratio.
void drawFitted(QPainter& painter, QSvgRenderer& renderer, QRectF rect) {
    QSizeF size = renderer.viewBoxF().size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

// The card's own rectangle inside its view box: the client crops it the same way.
QRectF cardRect(const QSvgRenderer& renderer) {
    const QRectF box = renderer.viewBoxF();
    const double width = box.height() * 2.0 / 3.0;
    return QRectF(box.center().x() - width / 2, box.top(), width, box.height());
}

void drawCard(QPainter& painter, QSvgRenderer& renderer, QRectF rect) {
    const QRectF saved = renderer.viewBoxF();
    renderer.setViewBox(cardRect(renderer));
    renderer.render(&painter, rect);
    renderer.setViewBox(saved);
}

const QColor kFelt(0x1E, 0x6B, 0x3A);

QStringList cardFiles() {
    QStringList files;
    for (const char* suit : {"spades", "clubs", "diamonds", "hearts"})
        for (const char* rank : {"7", "8", "9", "10", "J", "Q", "K", "A"})
            files << QStringLiteral(":/cards/%1_%2.svg").arg(QLatin1String(suit), QLatin1String(rank));
    files << QStringLiteral(":/cards/unknown.svg");
    return files;
}

bool shootCards(const QString& out) {
    std::vector<std::unique_ptr<Drawing>> cards;
    for (const QString& file : cardFiles())
        cards.push_back(std::make_unique<Drawing>(file));
    bool ok = true;

    // Every card at the size of a card on the table, and again at the smallest size a phone shows.
    for (const QSize size : {QSize(100, 150), QSize(60, 90)}) {
        Sheet sheet(size, 8, int(cards.size()), kFelt, size.height() > 100 ? 16 : 0);
        for (const auto& card : cards)
            sheet.add(QFileInfo(card->path).baseName(),
                      [&](QPainter& p, QRectF r) { drawCard(p, card->renderer, r); });
        ok &= sheet.save(QStringLiteral("%1/cards_%2.png").arg(out).arg(size.height()));
    }

    // A hand as the table fans it: cards overlapping so that only their left strip and index show.
    QImage hand(40 + 9 * 30 + 100, 190, QImage::Format_ARGB32_Premultiplied);
    hand.fill(kFelt);
    {
        QPainter painter(&hand);
        painter.setRenderHint(QPainter::Antialiasing);
        const int picks[] = {0, 3, 4, 13, 14, 22, 23, 29, 31, 32};
        for (int i = 0; i < 10; ++i)
            drawCard(painter, cards[picks[i]]->renderer, QRectF(20 + i * 30, 20, 100, 150));
    }
    const QString handFile = out + QStringLiteral("/cards_hand.png");
    const bool handSaved = hand.save(handFile);
    std::printf("%s %s\n", handSaved ? "wrote" : "could not write", qPrintable(handFile));
    ok &= handSaved;

    // A few faces large, to check the details that the small sizes blur.
    Sheet detail(QSize(240, 360), 5, 5, kFelt);
    for (const int i : {6, 13, 20, 31, 32})
        detail.add(QFileInfo(cards[i]->path).baseName(),
                   [&](QPainter& p, QRectF r) { drawCard(p, cards[i]->renderer, r); });
    ok &= detail.save(out + QStringLiteral("/cards_detail.png"));
    return ok;
}

// Draws each drawing of a folder fitted into tiles of each given size.
bool shootFolder(const QString& folder, const QString& out, const QList<QSize>& sizes, QColor background) {
    const QStringList files = drawingsIn(QStringLiteral(":/") + folder);
    if (files.isEmpty()) g_problems << QStringLiteral("no drawings in :/%1").arg(folder);
    std::vector<std::unique_ptr<Drawing>> drawings;
    for (const QString& file : files)
        drawings.push_back(std::make_unique<Drawing>(file));
    bool ok = true;
    for (const QSize size : sizes) {
        Sheet sheet(size, std::min<int>(5, std::max<int>(1, drawings.size())), int(drawings.size()),
                    background);
        for (const auto& d : drawings)
            sheet.add(QFileInfo(d->path).baseName(),
                      [&](QPainter& p, QRectF r) { drawFitted(p, d->renderer, r); });
        ok &= sheet.save(QStringLiteral("%1/%2_%3.png").arg(out, folder).arg(size.width()));
    }
    return ok;
}

// The action bar's icons are white, drawn for its blue; the other icons sit on the screens' light grey.
QColor iconBackground(const QString& name) {
    const bool onBar = name == QLatin1String("help") || name == QLatin1String("back");
    return onBar ? QColor(0x00, 0x66, 0xCC) : QColor(0xF0, 0xF0, 0xF0);
}

// The shell's icons at their own size, and again enlarged to check their details.
bool shootIcons(const QString& out) {
    const QStringList files = drawingsIn(QStringLiteral(":/icons"));
    if (files.isEmpty()) g_problems << QStringLiteral("no drawings in :/icons");
    std::vector<std::unique_ptr<Drawing>> icons;
    QSize largest(0, 0);
    for (const QString& file : files) {
        icons.push_back(std::make_unique<Drawing>(file));
        largest = largest.expandedTo(icons.back()->renderer.defaultSize());
    }
    const QColor sheetColour(0xDD, 0xDD, 0xDD);

    Sheet own(largest + QSize(16, 16), 4, int(icons.size()), sheetColour);
    for (const auto& icon : icons) {
        const QString name = QFileInfo(icon->path).baseName();
        own.add(
            name,
            [&](QPainter& p, QRectF r) {
                const QSizeF size = icon->renderer.defaultSize();
                icon->renderer.render(
                    &p, QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size));
            },
            iconBackground(name));
    }
    bool ok = own.save(out + QStringLiteral("/icons.png"));

    Sheet large(QSize(128, 128), 6, int(icons.size()), sheetColour);
    for (const auto& icon : icons) {
        const QString name = QFileInfo(icon->path).baseName();
        large.add(
            name, [&](QPainter& p, QRectF r) { drawFitted(p, icon->renderer, r); }, iconBackground(name));
    }
    ok &= large.save(out + QStringLiteral("/icons_large.png"));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(collectMessages);

    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots/artwork");
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 2;
    }

    bool ok = shootCards(out);
    ok &=
        shootFolder(QStringLiteral("money"), out, {QSize(275, 200), QSize(55, 40)}, QColor(0x1E, 0x6B, 0x3A));
    ok &= shootFolder(QStringLiteral("avatars"), out, {QSize(106, 141), QSize(48, 64)},
                      QColor(0xFF, 0xFF, 0xFF));
    ok &= shootIcons(out);

    for (const QString& problem : std::as_const(g_problems))
        std::fprintf(stderr, "problem: %s\n", qPrintable(problem));
    std::printf("%lld problem(s)\n", static_cast<long long>(g_problems.size()));
    return ok && g_problems.isEmpty() ? 0 : 1;
}
