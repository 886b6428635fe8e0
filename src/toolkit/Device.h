#pragma once

#include <QObject>
#include <QSize>
#include <QString>

namespace toolkit {

// What the client knows of the device: the platform version string (for example "AND 11,1,0" or
// "IOS 11,1,0"), the manufacturer text, the density class (160, 240, 320, 480 or 640 dpi) and the
// screen size in device pixels. The density comes from Qt; a desktop has no platform string or
// manufacturer of its own, so the application hands them over at start (tests set them).
class Device : public QObject {
    Q_OBJECT
public:
    static Device& instance();

    QString platform() const { return _platform; }
    void setPlatform(const QString& platform);
    QString manufacturer() const { return _manufacturer; }
    void setManufacturer(const QString& manufacturer);
    // The standard density class the real density rounds to.
    int densityClass() const { return _densityClass; }
    void setDensityClass(int dpi);
    // Rounds a device pixel ratio (device pixels per Qt pixel) to its density class.
    static int densityClassForRatio(double ratio);

    bool platformContains(const QString& word) const { return _platform.contains(word); }

    // Milliseconds since the program started.
    static qint64 uptimeMs();

Q_SIGNALS:
    // The device's Back key (Escape on a desktop) and Menu key (F2 on a desktop), released; raised
    // by the main window's key router. A handler that consumes the key sets *handled to true, which
    // keeps the navigator from going back by itself.
    void backKey(bool* handled);
    void menuKey(bool* handled);

private:
    Device();
    QString _platform;
    QString _manufacturer;
    int _densityClass = 160;
};

} // namespace toolkit
