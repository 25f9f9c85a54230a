#include "ItemTypeImages.h"

#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// The pictures are the SVG files of resources/images/, built into the program. Each is read once
// and kept for the program's life (never destroyed, so none outlives the application object).
QSvgRenderer& renderer(std::int32_t itemType) {
    static std::array<QSvgRenderer*, ItemTypeImages::kCount> renderers{};
    QSvgRenderer*& picture = renderers[static_cast<std::size_t>(itemType)];
    if (!picture)
        picture =
            new QSvgRenderer(QStringLiteral(":/item-types/item-type-%1.svg").arg(itemType, 2, 10, QLatin1Char('0')));
    return *picture;
}

void render(QPainter& painter, QSvgRenderer& picture, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    picture.render(&painter, box);
    painter.restore();
}

// The picture drawn once at each size and pixel ratio it is painted at: the outline paints one on every
// row it shows, and drawing the SVG again each time cost more than the row's text.
const QImage& drawnPicture(QSvgRenderer& picture, std::int32_t itemType, QSize size, qreal ratio) {
    using Key = std::tuple<std::int32_t, int, int, qreal>;
    static auto& drawn = *new std::map<Key, QImage>; // never destroyed, as the renderers
    QImage& image = drawn[Key{itemType, size.width(), size.height(), ratio}];
    if (image.isNull()) {
        image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        QPainter onImage(&image);
        render(onImage, picture, QRectF(QPointF(0, 0), size));
    }
    return image;
}

// Draws the picture at whatever size and pixel ratio an icon is asked for.
class ItemTypeIconEngine : public QIconEngine {
public:
    explicit ItemTypeIconEngine(std::int32_t type) : type_(type) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        ItemTypeImages::paint(*painter, type_, rect);
    }
    QIconEngine* clone() const override { return new ItemTypeIconEngine(type_); }

private:
    std::int32_t type_;
};

} // namespace

void ItemTypeImages::paint(QPainter& painter, std::int32_t itemType, const QRectF& box) {
    if (!has(itemType) || box.isEmpty())
        return;
    QSvgRenderer& picture = renderer(itemType);
    if (!picture.isValid())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size = box.size().toSize();
    // Kept for a whole-pixel box painted without scaling, whose pixels then fall on the device's pixels.
    const bool kept = QSizeF(size) == box.size() && box.topLeft() == box.topLeft().toPoint() &&
                      painter.transform().type() <= QTransform::TxTranslate && size.width() <= 256 &&
                      size.height() <= 256 && std::floor(ratio) == ratio;
    if (!kept)
        return render(painter, picture, box);
    painter.drawImage(box.topLeft(), drawnPicture(picture, itemType, size, ratio));
}

QIcon ItemTypeImages::icon(std::int32_t itemType) {
    return has(itemType) ? QIcon(new ItemTypeIconEngine(itemType)) : QIcon();
}

QImage ItemTypeImages::image(std::int32_t itemType, int size) {
    if (!has(itemType) || size <= 0)
        return {};
    QImage result(size, size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(painter, itemType, QRectF(0, 0, size, size));
    return result;
}
