/*
 * Turns a loaded skin into per-widget Qt style sheets and a font. Widgets are registered with a
 * kind, named if they have no object name so an id selector can reach them, and styled at once.
 * apply() later rebuilds the sheet and font of every registered widget from the current skin, so
 * it is the call to make after LoadFromFile replaces style_. Colours are held as packed integers
 * and turned into hex names through color(). Panels keep their gradient end colour as a dynamic
 * property that is read each time their sheet is built.
 */
#include "TRbStyleManager.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QSplitter>
#include <QVariant>
#include <QWidget>

#include <cstdlib>

namespace {

constexpr const char* kGradientTo = "rbGradientTo";

// HexRgb gives "#rrggbb" and drops alpha, which is the form every sheet below uses.
QString name(const QColor& c) { return c.name(QColor::HexRgb); }

// A top-to-bottom gradient (x stays 0, y runs 0 to 1) between two packed colours.
QString gradient(std::int32_t from, std::int32_t to) {
    return QString("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(name(TRbStyleManager::color(from)), name(TRbStyleManager::color(to)));
}

} // namespace

TRbStyleManager::TRbStyleManager(QObject* parent) : QObject(parent) { setObjectName("RbStyleManager1"); }

// Only kButtonFace departs from the packed form and takes the application palette's button colour
// instead.
QColor TRbStyleManager::color(std::int32_t value) {
    if (value == kButtonFace)
        return QApplication::palette().color(QPalette::Button);
    // The low byte is red, the next green, then blue: 0x00FF8000 gives red 0x00, green 0x80, blue
    // 0xFF, named "#0080ff".
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

void TRbStyleManager::LoadFromFile(const std::string& path) { LoadSkinFile(path, style_); }

void TRbStyleManager::registerControl(QWidget* control, Kind kind) {
    if (!control)
        return;
    // A widget registered twice keeps its first kind and is not restyled again.
    for (const Control& c : controls_)
        if (c.widget == control)
            return;
    // Each sheet selects its widget by "#name", so a name is required; the index is the count
    // before adding, so a third unnamed control gets RbControl2.
    if (control->objectName().isEmpty())
        control->setObjectName(QString("RbControl%1").arg(controls_.size()));
    // Without this attribute a plain QWidget does not paint the sheet's background.
    control->setAttribute(Qt::WA_StyledBackground, true);
    // A colour set through setGradientTo before registering is kept; only a panel without one gets
    // the skin's default end colour.
    if (kind == Kind::Panel && !control->property(kGradientTo).isValid())
        control->setProperty(kGradientTo, style_.Colors.DefaultTo);
    controls_.push_back({control, kind});
    restyle(controls_.back(), font()); // a control registered late (a dialog) starts in the current look
}

// The new colour shows only at the next restyle, because styleSheetFor reads the property when it
// builds the sheet.
void TRbStyleManager::setGradientTo(QWidget* panel, std::int32_t color) {
    if (panel)
        panel->setProperty(kGradientTo, color);
}

QString TRbStyleManager::styleSheetFor(QWidget* widget, Kind kind) const {
    const SkinStyle& s = style_;
    const ControlColors& c = s.Colors;
    const QString id = "#" + widget->objectName();
    const QString text = name(color(s.Font.Color));
    switch (kind) {
    case Kind::Panel: {
        // A panel with no such property yields 0 here.
        const std::int32_t to = widget->property(kGradientTo).toInt();
        return QString("%1 { background: %2; color: %3; border: 1px solid %4; }")
            .arg(id, gradient(s.Color, to), text, name(color(s.PanelBorder)));
    }
    case Kind::Button:
        return QString("%1 { background: %2; color: %3; border: 1px solid %4; border-radius: 3px; padding: 2px 6px; }"
                       "%1:hover { background: %5; border-color: %6; }"
                       "%1:pressed, %1:checked { background: %7; }")
            .arg(id, gradient(c.DefaultFrom, c.DefaultTo), text, name(color(c.Border)), gradient(c.OverFrom, c.OverTo),
                 name(color(s.HotTrack ? c.HotTrack : c.Border)), gradient(c.ClickedFrom, c.ClickedTo));
    case Kind::Splitter: {
        const QString resting = name(color(s.Splitter.Color));
        const QString hover = gradient(s.Splitter.OverFrom, s.Splitter.OverTo);
        // A QSplitter is coloured through its ::handle sub-control; any other widget of this kind
        // is coloured itself.
        if (qobject_cast<QSplitter*>(widget))
            return QString("%1::handle { background: %2; } %1::handle:hover { background: %3; }")
                .arg(id, resting, hover);
        return QString("%1 { background: %2; } %1:hover { background: %3; }").arg(id, resting, hover);
    }
    // Written for a tab widget: its ::pane and the tabs of its direct child QTabBar.
    case Kind::ToolStrip:
        return QString("%1::pane { background: %2; border: 1px solid %3; }"
                       "%1 > QTabBar::tab { background: %4; color: %5; border: 1px solid %3; padding: 3px 10px; }"
                       "%1 > QTabBar::tab:selected { background: %6; }"
                       "%1 > QTabBar::tab:hover { background: %7; }")
            .arg(id, name(color(s.Color)), name(color(c.Border)), gradient(c.DefaultFrom, c.DefaultTo), text,
                 gradient(c.ClickedFrom, c.ClickedTo), gradient(c.OverFrom, c.OverTo));
    }
    // Reached by any kind not handled above, which leaves the widget with an empty sheet.
    return {};
}

QFont TRbStyleManager::font() const {
    QFont font(displayString(style_.Font.Name));
    // A negative height, as many skins write it, is the glyphs' height; either way it is in pixels.
    const int height = std::abs(style_.Font.Height);
    // A zero height falls back to 11 px; a height of -13 gives 13 px.
    font.setPixelSize(height > 0 ? height : 11);
    font.setBold(style_.Font.Bold);
    font.setItalic(style_.Font.Italic);
    font.setUnderline(style_.Font.Underline);
    font.setStrikeOut(style_.Font.StrikeOut);
    return font;
}

void TRbStyleManager::restyle(const Control& control, const QFont& font) const {
    if (!control.widget)
        return;
    control.widget->setFont(font);
    control.widget->setStyleSheet(styleSheetFor(control.widget, control.kind));
}

void TRbStyleManager::apply() {
    // The font is built once and shared by every control.
    const QFont current = font();
    for (const Control& control : controls_)
        restyle(control, current);
}
