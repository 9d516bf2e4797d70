// Build-time tool: draws the SVG icon at one size and writes its pixels raw
// (RGBA, premultiplied, row after row), so that the application shows its
// icon without loading any image plugin at start-up.
//   render_window_icon ICON.svg SIZE OUT.rgba
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.rgba\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int size = QByteArray(argv[2]).toInt();
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.size() != QSize(size, size)) {
        std::fprintf(stderr, "%s: cannot draw %s at %d pixels: %s\n", argv[0], argv[1], size,
                     qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    for (int row = 0; row < size; ++row)
        if (out.write(reinterpret_cast<const char*>(image.constScanLine(row)), qint64(size) * 4) != qint64(size) * 4)
            return 1;
    out.close();
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
