#pragma once

#include <vector>

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>

namespace toolkit {

// The immediate-mode pass's own colours (the toolkit sits below the app's palette): light text on
// a dark see-through box with a faint light edge; a button's box is a little more opaque.
struct GuiColors {
    static QColor text();
    static QColor boxEdge();
    static QColor boxFill();
    static QColor buttonFill();
};

// Text style of the immediate-mode pass. Font size is in pixels.
struct GuiStyle {
    int fontSize = 14;
    QColor color = GuiColors::text();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool operator==(const GuiStyle &) const = default;
};

// Immediate-mode drawing, valid during OnGUI. Rectangles are window pixels from the top-left.
// Labels word-wrap and understand the colour mark-up <color=NAME>…</color>.
class Gui {
public:
    static void Box(const QRectF &rect, const QString &caption = {});
    static void Label(const QRectF &rect, const QString &text, const GuiStyle &style = {});
    // True in the frame in which the primary pointer went down inside the button. The press goes
    // to the button only: the screen beneath does not get it.
    static bool Button(const QRectF &rect, const QString &text, const GuiStyle &style = {});

    // The size a label's text takes when drawn word-wrapped at width, as Label draws it; width
    // is the widest unbreakable run when that is wider than width.
    static QSizeF LabelSize(const QString &text, double width, const GuiStyle &style = {});
    // The window's size in pixels (0 × 0 without a window).
    static QSizeF ScreenSize();
};

// The overlay item on top of every scene that draws what OnGUI asked for in the last frame.
class GuiOverlay : public QQuickPaintedItem {
    Q_OBJECT
public:
    struct Command {
        enum Kind { Box, Label, Button } kind;
        QRectF rect;
        QString text;
        GuiStyle style;
        bool operator==(const Command &) const = default;
    };

    explicit GuiOverlay(QQuickItem *parent);

    void beginPass();
    void endPass();
    void add(Command command);
    const std::vector<Command> &commands() const { return m_shown; }

    void paint(QPainter *painter) override;

    // "<color=red>a</color>" as rich text.
    static QString toRichText(const QString &markup);

    // Buttons take the presses inside them, so the items beneath never see them.
    bool contains(const QPointF &point) const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::vector<Command> m_recording, m_shown;
    bool m_inPass = false;
};

} // namespace toolkit
