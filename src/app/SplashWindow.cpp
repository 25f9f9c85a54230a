/*
 * Paints the start-up picture in code and shows it as a splash screen that stays above other
 * windows, centred on the primary screen. picture measures the title and subtitle in their fonts
 * to choose the width, then paints two bands, a small outline of four rows with joining lines, and
 * the texts; the constructor fixes the window to that picture's size.
 */
#include "SplashWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kTextLeft = 140;
constexpr int kMargin = 20;

QFont splashFont(int pixels, bool bold) {
    QFont font("Tahoma");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

QFont SplashWindow::titleFont() { return splashFont(30, true); }

// The picture is as wide as its texts need in the font the desktop gives for "Tahoma", and at least
// the designed 349 pixels.
QPixmap SplashWindow::picture() {
    const QFont title = titleFont();
    const QFont subtitle = splashFont(13, false);
    const int textWidth = std::max(QFontMetrics(title).horizontalAdvance(QStringLiteral("Wendelmoor")),
                                   QFontMetrics(subtitle).horizontalAdvance(QStringLiteral("links and small actions")));
    // The texts start at x 140 with a 20-pixel margin after them, e.g. a widest text of 250 pixels
    // gives max(349, 410) = 410, while one of 150 keeps 349.
    const int width = std::max(349, kTextLeft + textWidth + kMargin);
    QPixmap pixmap(width, 224);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A small outline of linked items, the program's mark.
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0, QColor(0x2E, 0x5E, 0x8C));
    band.setColorAt(1, QColor(0x6C, 0xA6, 0xC1));
    // The bands are 10 pixels high, at the top and at y 214 of the 224-pixel height.
    p.fillRect(0, 0, width, 10, band);
    p.fillRect(0, 214, width, 10, band);
    p.setPen(QPen(QColor(0x2E, 0x5E, 0x8C), 2));
    p.setBrush(QColor(0xE8, 0xF1, 0xF8));
    const QRectF rows[] = {{40, 50, 70, 14}, {60, 74, 70, 14}, {60, 98, 70, 14}, {40, 122, 70, 14}};
    for (const QRectF& r : rows)
        p.drawRoundedRect(r, 4, 4);
    // The vertical line runs from under the first row (50 + 14 = 64) to the middle of the third
    // (98 + 7 = 105); the two short lines reach x 60, the left edge of the indented rows.
    p.drawLine(QPointF(48, 64), QPointF(48, 105));
    p.drawLine(QPointF(48, 81), QPointF(60, 81));
    p.drawLine(QPointF(48, 105), QPointF(60, 105));
    p.setFont(title);
    p.setPen(QColor(0x2E, 0x5E, 0x8C));
    p.drawText(QRectF(kTextLeft, 60, textWidth + kMargin, 40), Qt::AlignLeft | Qt::AlignVCenter, "Wendelmoor");
    p.setFont(subtitle);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRectF(kTextLeft + 2, 100, textWidth + kMargin, 20), Qt::AlignLeft | Qt::AlignVCenter,
               "links and small actions");
    p.drawText(QRectF(0, 180, width, 20), Qt::AlignCenter, "starting...");
    return pixmap;
}

SplashWindow::SplashWindow() : QSplashScreen(picture(), Qt::WindowStaysOnTopHint) {
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so the window is sized in
    // logical pixels.
    setFixedSize(pixmap().deviceIndependentSize().toSize());
    // The window's centre is moved to the screen's centre; without a primary screen it stays where
    // it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
