// Draws the pictures and synthesises the alarm sound that the application
// embeds. Run through scripts/make-resources; the outputs are committed so a
// build never needs this program.
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>

namespace {

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A QImage of a given size starts with undefined pixels, so without the fill stray colours
    // would show wherever nothing is drawn.
    image.fill(Qt::transparent);
    return image;
}

bool save(const QImage &image, const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    // The format is named explicitly, so it does not depend on the suffix of the file name.
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

// Separable box blur of the alpha channel, repeated to approach a gaussian.
QImage blurredAlpha(const QImage &source, int radius, int passes)
{
    const int w = source.width();
    const int h = source.height();
    // The horizontal pass reads a and writes tmp, the vertical pass reads tmp and writes a. The
    // result is therefore back in a after every round, and zero passes leave the alpha as it was.
    QVector<float> a(w * h), tmp(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[y * w + x] = qAlpha(source.pixel(x, y));
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                // Positions beyond the border read the border pixel again. With radius 3 at x = 0,
                // the offsets -3 to 0 all read column 0, so it counts four times among the seven
                // samples and the divisor stays the same everywhere.
                for (int k = -radius; k <= radius; ++k)
                    sum += a[y * w + qBound(0, x + k, w - 1)];
                tmp[y * w + x] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += tmp[qBound(0, y + k, h - 1) * w + x];
                a[y * w + x] = sum / (2 * radius + 1);
            }
    }
    QImage shadow = transparentImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The factor keeps the shadow fainter than its source: a fully opaque 255 becomes
            // int(140.25) = 140.
            const int alpha = qBound(0, int(a[y * w + x] * 0.55f), 255);
            // setPixel() stores the value as it is, and the image format is premultiplied, so the
            // colour has to be multiplied by its alpha here.
            shadow.setPixel(x, y, qPremultiply(qRgba(20, 20, 30, alpha)));
        }
    return shadow;
}

// Wide logo: a ring emblem (a current loop with a node on it) and the brand word.
QImage logo()
{
    const int w = 270, h = 90;
    QImage content = transparentImage(w, h);
    {
        // The block ends the painter before blurredAlpha() reads the pixels of content.
        QPainter p(&content);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(42, 42);
        // The gradient runs once around the centre, starting at the top. Its first and last
        // colours are equal, so no seam shows where the turn closes.
        QConicalGradient ring(centre, 90);
        ring.setColorAt(0.0, QColor(0, 92, 160));
        ring.setColorAt(0.5, QColor(0, 160, 190));
        ring.setColorAt(1.0, QColor(0, 92, 160));
        p.setPen(QPen(QBrush(ring), 9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 60 degrees and spanning 300 leaves a gap from 0 to 60 degrees, whose middle,
        // 30 degrees, is where the orange node goes.
        p.drawArc(QRectF(centre.x() - 27, centre.y() - 27, 54, 54), 60 * 16, 300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 140, 0));
        // Image y grows downwards, so the sine is subtracted to go up. The node lands at about
        // (65.4, 28.5), on the ring's radius of 27.
        p.drawEllipse(
            QPointF(centre.x() + 27 * qCos(qDegreesToRadians(30.0)), centre.y() - 27 * qSin(qDegreesToRadians(30.0))),
            8, 8);
        p.setBrush(QColor(0, 92, 160));
        p.drawEllipse(centre, 7, 7);

        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(38);
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        p.setFont(font);
        p.setPen(QColor(0, 70, 128));
        p.drawText(QRectF(78, 4, w - 82, 76), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvanta"));
    }
    // This is only the shadow of content. Three passes of radius 3 spread it by at most 9 pixels.
    QImage result = blurredAlpha(content, 3, 3);
    QImage shifted = transparentImage(w, h);
    {
        QPainter p(&shifted);
        // The shadow goes in first, moved 4 pixels right and down, so that the sharp content
        // covers it.
        p.drawImage(QPointF(4, 4), result);
        p.drawImage(QPointF(0, 0), content);
    }
    return shifted;
}

// Application icon for the desktop menu: the logo's ring emblem on a
// rounded tile. Drawn at each size rather than scaled, so small sizes keep
// a ring of whole pixels.
QImage appIcon(int size)
{
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure below is a fraction of the size, which lets one routine serve all the icon
    // sizes; a fixed pixel value would look different at each of them.
    const qreal s = size;
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient background(tile.topLeft(), tile.bottomLeft());
    background.setColorAt(0.0, QColor(0, 110, 180));
    background.setColorAt(1.0, QColor(0, 60, 115));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);

    const QPointF centre(s * 0.5, s * 0.5);
    const qreal radius = s * 0.28;
    // The floor of 1.5 pixels keeps the ring visible on tiny icons: at size 16 the fraction gives
    // 1.44, while at 22 it already gives 1.98.
    p.setPen(QPen(Qt::white, qMax(1.5, s * 0.09), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Same gap from 0 to 60 degrees as in logo(), with the node at 30 degrees. A change of angle
    // has to be made to both the arc and the node.
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 60 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 140, 0));
    p.drawEllipse(QPointF(centre.x() + radius * qCos(qDegreesToRadians(30.0)),
                          centre.y() - radius * qSin(qDegreesToRadians(30.0))),
                  s * 0.09, s * 0.09);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, s * 0.07, s * 0.07);
    return image;
}

QImage gear()
{
    const int size = 128;
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle, the corners of the teeth can be computed directly from angle
    // and radius.
    p.translate(size / 2.0, size / 2.0);

    const int teeth = 8;
    const double outer = 58, inner = 45, hole = 18;
    QPainterPath body;
    // Tooth i is centred on angle a0. With eight teeth a step is 45 degrees, so a tooth reaches
    // 13.5 degrees to either side at its base and 8.1 degrees at its tip.
    for (int i = 0; i < teeth; ++i) {
        const double step = 2 * M_PI / teeth;
        const double a0 = i * step;
        // Tooth: a flat-topped trapezoid, narrower at the tip.
        const QList<QPair<double, double>> corners = {
            {a0 - step * 0.30, inner},
            {a0 - step * 0.18, outer},
            {a0 + step * 0.18, outer},
            {a0 + step * 0.30, inner},
        };
        for (int c = 0; c < corners.size(); ++c) {
            // Each pair holds the angle first and the radius second.
            const QPointF pt(corners[c].second * qCos(corners[c].first), corners[c].second * qSin(corners[c].first));
            if (i == 0 && c == 0)
                body.moveTo(pt);
            else
                body.lineTo(pt);
        }
        // The angle where the base of the next tooth begins. From the end of this tooth that
        // leaves 0.4 of a step, or 18 degrees, for the arc between them.
        const double next = a0 + step - step * 0.30;
        // arcTo() measures angles counter-clockwise, whereas the corners above are computed with y
        // pointing down and so run clockwise. Both the start and the sweep are negated to match.
        // The arc begins at the last corner of this tooth, so it joins without an extra edge.
        body.arcTo(QRectF(-inner, -inner, 2 * inner, 2 * inner), -qRadiansToDegrees(a0 + step * 0.30),
                   -qRadiansToDegrees(next - (a0 + step * 0.30)));
    }
    body.closeSubpath();
    QPainterPath centre;
    centre.addEllipse(QPointF(0, 0), hole, hole);
    // The hole is cut out of the path instead of being painted over, so the background shows
    // through it.
    body = body.subtracted(centre);

    QLinearGradient metal(-outer, -outer, outer, outer);
    metal.setColorAt(0, QColor(150, 156, 166));
    metal.setColorAt(1, QColor(70, 76, 88));
    p.setPen(QPen(QColor(40, 44, 52), 3));
    p.setBrush(metal);
    p.drawPath(body);
    // A half-transparent groove between the hole (radius 18) and the foot of the teeth (radius
    // 45).
    p.setPen(QPen(QColor(40, 44, 52, 120), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 32, 32);
    return image;
}

const int FLAG_W = 96;
const int FLAG_H = 64;

// Draws back to front: blue field, white diagonals, red diagonals, white cross, red cross. Each
// layer relies on covering parts of the earlier ones, so the order matters.
QImage unitedKingdom()
{
    QImage image = transparentImage(FLAG_W, FLAG_H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(1, 33, 105), red(200, 16, 46);
    // Work in the 60 x 30 design grid, stretched to the icon.
    p.scale(FLAG_W / 60.0, FLAG_H / 30.0);
    p.fillRect(QRectF(0, 0, 60, 30), blue);
    // Pen widths are in grid units too and are stretched with everything else, by 1.6 across and
    // about 2.13 down.
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));

    // Red saltire, counterchanged: in every arm the thin red band lies on the
    // same rotational side of the white diagonal.
    const QPointF centre(30, 15);
    const QPointF corners[4] = {{0, 0}, {60, 0}, {60, 30}, {0, 30}};
    const QRectF quadrants[4] = {{0, 0, 30, 15}, {30, 0, 30, 15}, {30, 15, 30, 15}, {0, 15, 30, 15}};
    for (int i = 0; i < 4; ++i) {
        const QPointF dir = corners[i] - centre;
        const double len = std::hypot(dir.x(), dir.y());
        // Perpendicular with a negative cross product relative to the arm.
        QPointF offset(dir.y() / len, -dir.x() / len);
        if (dir.x() * offset.y() - dir.y() * offset.x() > 0)
            offset = -offset;
        // For the top left arm dir is (-30, -15), which makes offset about (-0.89, 1.79): the red
        // line lies below and left of the diagonal. Being 2 wide, it covers the strip from 1 to 3
        // units off the middle, flush with the edge of the white band.
        offset *= 2.0; // half the white band minus half the red band: 3 - 1
        p.save();
        // The line is drawn one arm's length too long at both ends and the clip trims it to the
        // quadrant, so its flat ends never show. restore() lifts the clip again before the next
        // arm.
        p.setClipRect(quadrants[i]);
        p.setPen(QPen(red, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(centre + offset - dir, corners[i] + offset + dir);
        p.restore();
    }
    // White is 10 units wide and red 6, both centred on the grid, which leaves a white border of 2
    // units on each side of the red cross.
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), red);
    p.fillRect(QRectF(0, 12, 60, 6), red);
    return image;
}

// The orientation is that of the bands themselves: Qt::Vertical puts them side by side from left
// to right, Qt::Horizontal stacks them from top to bottom.
QImage tricolour(const QColor &a, const QColor &b, const QColor &c, Qt::Orientation bands)
{
    QImage image = transparentImage(FLAG_W, FLAG_H);
    QPainter p(&image);
    const QColor colours[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // 96 divides into three bands of 32 whole pixels, but 64 gives 21.33. The stacked bands
        // therefore reach half a pixel into the next one, which is painted over the overlap, so
        // that rounding leaves no transparent row between them.
        if (bands == Qt::Vertical)
            p.fillRect(QRect(i * FLAG_W / 3, 0, FLAG_W / 3, FLAG_H), colours[i]);
        else
            p.fillRect(QRectF(0, i * FLAG_H / 3.0, FLAG_W, FLAG_H / 3.0 + 0.5), colours[i]);
    }
    return image;
}

// Draws one lamp centred on the given point with its label to the right. It leaves its own pen,
// brush and font in the painter, so a caller has to set them again before drawing anything else.
void lamp(QPainter &p, const QPointF &at, const QColor &colour, const QString &label, const QFont &font)
{
    // The centre of the glow sits up and left of the lamp's, which makes it look lit from that
    // side.
    QRadialGradient glow(at - QPointF(2, 2), 9);
    glow.setColorAt(0, colour.lighter(170));
    glow.setColorAt(1, colour);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(glow);
    p.drawEllipse(at, 8, 8);
    p.setPen(QColor(235, 235, 235));
    p.setFont(font);
    p.drawText(QRectF(at.x() + 14, at.y() - 9, 130, 18), Qt::AlignLeft | Qt::AlignVCenter, label);
}

// Draws a terminal block with evenly spaced screws and a label underneath. Like lamp(), it changes
// the painter's pen, brush and font.
void port(QPainter &p, const QRectF &r, int pins, const QString &label, const QFont &font)
{
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.setBrush(QColor(34, 120, 60));
    p.drawRoundedRect(r, 3, 3);
    const double pitch = r.width() / pins;
    for (int i = 0; i < pins; ++i) {
        // The half step centres each screw in its share of the width: 100 pixels with 4 pins give
        // a pitch of 25 and centres at 12.5, 37.5, 62.5 and 87.5.
        const QPointF c(r.left() + pitch * (i + 0.5), r.center().y());
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(c, pitch * 0.32, pitch * 0.32);
        p.drawLine(c - QPointF(pitch * 0.22, 0), c + QPointF(pitch * 0.22, 0));
    }
    p.setPen(QColor(235, 235, 235));
    p.setFont(font);
    // The text box is 20 pixels wider than the block on each side, so a label may be longer than a
    // narrow block.
    p.drawText(QRectF(r.left() - 20, r.bottom() + 4, r.width() + 40, 16), Qt::AlignHCenter | Qt::AlignTop, label);
}

// The loop driver seen from the front: display, four lamps, the bus and loop ports.
QImage frontPanel()
{
    const int w = 480, h = 320;
    QImage image = transparentImage(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient housing(0, 0, 0, h);
    housing.setColorAt(0, QColor(78, 84, 94));
    housing.setColorAt(1, QColor(48, 52, 60));
    p.setPen(QPen(QColor(22, 24, 28), 3));
    p.setBrush(housing);
    p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 14, 14);
    // Mounting screws.
    p.setBrush(QColor(170, 170, 170));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    for (const QPointF &s : {QPointF(22, 22), QPointF(w - 22, 22), QPointF(22, h - 22), QPointF(w - 22, h - 22)}) {
        p.drawEllipse(s, 7, 7);
        p.drawLine(s - QPointF(4, 4), s + QPointF(4, 4));
    }

    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    QFont labelFont(QStringLiteral("DejaVu Sans"));
    labelFont.setPixelSize(12);
    labelFont.setBold(true);
    QFont lcdFont(QStringLiteral("DejaVu Sans Mono"));
    lcdFont.setPixelSize(17);
    lcdFont.setBold(true);

    p.setPen(QColor(235, 235, 235));
    p.setFont(titleFont);
    p.drawText(QRectF(40, 16, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvanta  PXU"));
    p.setFont(labelFont);
    p.drawText(QRectF(w - 240, 16, 200, 30), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("LOOP DRIVER"));

    // Display.
    const QRectF lcd(40, 56, 240, 84);
    // The frame is drawn 6 pixels larger all round and the glass is laid over its middle, leaving
    // the rim visible.
    p.setPen(QPen(QColor(15, 15, 15), 4));
    p.setBrush(QColor(24, 26, 30));
    p.drawRoundedRect(lcd.adjusted(-6, -6, 6, 6), 6, 6);
    QLinearGradient glass(lcd.topLeft(), lcd.bottomLeft());
    glass.setColorAt(0, QColor(170, 210, 120));
    glass.setColorAt(1, QColor(130, 180, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRect(lcd);
    p.setPen(QColor(30, 50, 20));
    p.setFont(lcdFont);
    p.drawText(lcd.adjusted(10, 8, -10, -8), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("ADDR 001  LOOP OK\nP 24.0V  S 24.0V\nI 0.120A  0.118A"));

    // Lamps.
    const QColor lampColours[4] = {QColor(66, 181, 225), QColor(251, 191, 0), QColor(255, 69, 0), QColor(255, 69, 0)};
    const QString lampNames[4] = {QStringLiteral("SERVICE MODE"), QStringLiteral("SETTINGS"),
                                  QStringLiteral("OPEN/SHORT/LEAK"), QStringLiteral("EARTH FAULT")};
    // The lamp centres come out at y = 66, 90, 114 and 138, so the last one ends above the
    // separator at 172.
    for (int i = 0; i < 4; ++i)
        lamp(p, QPointF(316, 66 + i * 24), lampColours[i], lampNames[i], labelFont);

    // Separator and ports.
    p.setPen(QPen(QColor(110, 116, 126), 2));
    p.drawLine(QPointF(30, 172), QPointF(w - 30, 172));
    // The blocks end at y = 236 and their labels at 256, clear of the push button, which starts at
    // 272.
    port(p, QRectF(40, 200, 100, 36), 4, QStringLiteral("PRIMARY"), labelFont);
    port(p, QRectF(170, 200, 100, 36), 4, QStringLiteral("SECONDARY"), labelFont);
    port(p, QRectF(300, 200, 75, 36), 3, QStringLiteral("RS-485"), labelFont);
    port(p, QRectF(400, 200, 50, 36), 2, QStringLiteral("24 V"), labelFont);

    // Service push button.
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QPointF(60, 282), 10, 10);
    p.setPen(QColor(235, 235, 235));
    p.setFont(labelFont);
    p.drawText(QRectF(78, 272, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SERVICE"));
    return image;
}

// A two-tone bleep, 8 kHz mono 16-bit PCM, written as a plain RIFF/WAVE file.
bool bleep(const QString &folder)
{
    // The width of the type matters: rate is also streamed into the header below, where the field
    // has to take four bytes.
    const quint32 rate = 8000;
    QVector<qint16> samples;
    auto tone = [&](double frequency, int count) {
        for (int i = 0; i < count; ++i) {
            // Short fades avoid clicks at the tone edges.
            const double edge = qMin(1.0, qMin(i, count - 1 - i) / 80.0);
            // The peak is 0.6 of full scale, about 19660, well inside the range of qint16.
            samples.append(qint16(qRound(0.6 * 32767 * edge * qSin(2 * M_PI * frequency * i / rate))));
        }
    };
    auto silence = [&](int count) { samples.append(QVector<qint16>(count, 0)); };
    // At 8000 samples a second the tones last 0.4 s each and the pauses 50 ms and 25 ms.
    tone(1200, 3200);
    silence(400);
    tone(900, 3200);
    silence(200);

    const QString path = QDir(folder).filePath(QStringLiteral("bleep.wav"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Two bytes a sample: the 7000 samples above make 14000 bytes.
    const quint32 dataBytes = quint32(samples.size()) * 2;
    QDataStream out(&file);
    // RIFF fields are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData() puts out just the four characters; the stream operator for a C string would
    // add a length in front.
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    // The format chunk: its length 16, PCM as format 1, one channel, samples per second, bytes per
    // second (16000), bytes per sample frame and bits per sample. Each cast fixes the size of its
    // field.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (qint16 s : qAsConst(samples))
        out << s;
    std::printf("%s %u bytes\n", qPrintable(path), unsigned(file.size()));
    return out.status() == QDataStream::Ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text needs the application object and its fonts. It also removes Qt's own options,
    // such as -platform, from argc and argv, so the arguments are counted only afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = QDir().mkpath(folder);
    // Once a step has failed, && skips the drawing and writing of all later ones, and the program
    // exits with 1.
    ok = ok && save(logo(), folder, QStringLiteral("OrvantaLogoCompleteShadowSmall.png"));
    ok = ok && save(gear(), folder, QStringLiteral("settings.png"));
    ok = ok && save(unitedKingdom(), folder, QStringLiteral("English.png"));
    ok = ok
         && save(tricolour(QColor(0, 35, 149), Qt::white, QColor(237, 41, 57), Qt::Vertical), folder,
                 QStringLiteral("Francais.png"));
    ok = ok
         && save(tricolour(QColor(174, 28, 40), Qt::white, QColor(33, 70, 139), Qt::Horizontal), folder,
                 QStringLiteral("Nederlands.png"));
    ok = ok && save(frontPanel(), folder, QStringLiteral("frontpanel.png"));
    ok = ok && bleep(folder);
    // The desktop icon in the hicolor theme's layout, ready to install.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // arg(size) fills both places marked %2, giving for example icons/hicolor/16x16/apps below
        // the folder.
        const QString sizeFolder = QStringLiteral("%1/icons/hicolor/%2x%2/apps").arg(folder).arg(size);
        ok = ok && QDir().mkpath(sizeFolder)
             && save(appIcon(size), sizeFolder, QStringLiteral("orvanta-pelorin-dezivid.png"));
    }
    return ok ? 0 : 1;
}
