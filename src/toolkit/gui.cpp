/*
 * Records drawing calls made during a pass and shows them as one overlay picture. Each Gui call
 * appends a command through add, which drops it unless it falls between beginPass and endPass.
 * endPass swaps the new list into m_shown if it differs, and both paint and the hit test read only
 * m_shown, so they work on the last finished pass while the next one is recorded. Measuring and
 * drawing of text share layOut, and text reaches it as plain markup that toRichText turns into
 * HTML.
 */
#include "toolkit/gui.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

#include "toolkit/engine.h"
#include "toolkit/input.h"

namespace toolkit {

static GuiOverlay *overlay() {
    auto *engine = Engine::instance();
    return engine ? engine->guiOverlay() : nullptr;
}

void Gui::Box(const QRectF &rect, const QString &caption) {
    if (auto *o = overlay())
        o->add({GuiOverlay::Command::Box, rect, caption, {}});
}

void Gui::Label(const QRectF &rect, const QString &text, const GuiStyle &style) {
    if (auto *o = overlay())
        o->add({GuiOverlay::Command::Label, rect, text, style});
}

// The answer comes from Input's snapshot and the rect given in this call; contains, which keeps
// the press from the items beneath, uses the rects of the last finished pass.
bool Gui::Button(const QRectF &rect, const QString &text, const GuiStyle &style) {
    if (auto *o = overlay())
        o->add({GuiOverlay::Command::Button, rect, text, style});
    return Input::GetMouseButtonDown(0) && rect.contains(Input::mousePosition());
}

namespace {

// The one text layout of labels, for drawing and measuring alike.
void layOut(QTextDocument &doc, const QFont &base, const QString &text, double width, const GuiStyle &style) {
    QFont font = base;
    // setPixelSize needs a value above zero, so a size of 0 or less becomes 1.
    font.setPixelSize(std::max(1, style.fontSize));
    doc.setDefaultFont(font);
    doc.setTextWidth(width);
    // Must come before setHtml: a default style sheet has no effect on content the document
    // already holds.
    doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(style.color.name()));
    QString html = GuiOverlay::toRichText(text);
    // Qt::AlignCenter includes this bit, so it centres the lines as well.
    if (style.alignment & Qt::AlignHCenter)
        html = QStringLiteral("<div align=center>") + html + QStringLiteral("</div>");
    doc.setHtml(QStringLiteral("<body>") + html + QStringLiteral("</body>"));
}

} // namespace

QSizeF Gui::LabelSize(const QString &text, double width, const GuiStyle &style) {
    QTextDocument doc;
    layOut(doc, QFont(), text, width, style);
    // With width 100, a single word 140 pixels wide gives 140, while a text of 30 pixels still
    // gives 100.
    return QSizeF(std::max(width, doc.idealWidth()), doc.size().height());
}

QSizeF Gui::ScreenSize() {
    auto *engine = Engine::instance();
    return engine && engine->window() ? QSizeF(engine->window()->size()) : QSizeF();
}

GuiOverlay::GuiOverlay(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setObjectName(QStringLiteral("__gui"));
    // An item accepts no mouse buttons by default, and mousePressEvent would then not be called.
    setAcceptedMouseButtons(Qt::LeftButton);
    // The parent is read at once by the first fit(), so it must not be null.
    auto fit = [this, parent] { setSize(parent->size()); };
    connect(parent, &QQuickItem::widthChanged, this, fit);
    connect(parent, &QQuickItem::heightChanged, this, fit);
    fit();
    setVisible(false); // nothing to draw yet
}

bool GuiOverlay::contains(const QPointF &point) const {
    // Only buttons count as part of the item: a press on a box or a label goes through to what
    // lies beneath.
    for (const auto &c : m_shown)
        if (c.kind == Command::Button && c.rect.contains(point))
            return true;
    return false;
}

void GuiOverlay::mousePressEvent(QMouseEvent *event) {
    // Input has seen the press already (the window's event filter); taking it here keeps it from
    // the items beneath.
    event->setAccepted(contains(event->position()));
}

void GuiOverlay::beginPass() {
    // After a swap in endPass this holds the picture before the current one, so it is emptied
    // before anything is added.
    m_recording.clear();
    m_inPass = true;
}

void GuiOverlay::add(Command command) {
    if (m_inPass)
        m_recording.push_back(std::move(command));
}

void GuiOverlay::endPass() {
    m_inPass = false;
    // Repaint only when the picture changed: most frames draw the same boxes or none.
    if (m_recording != m_shown) {
        m_shown.swap(m_recording);
        // Empty, it is hidden: a window-sized texture would otherwise be drawn with every frame.
        setVisible(!m_shown.empty());
        update();
    }
}

QString GuiOverlay::toRichText(const QString &markup) {
    // Escaping comes first, so other tags in the text show as typed and only the colour tags
    // become elements again. A quote is escaped too and cannot end the color attribute below.
    QString html = markup.toHtmlEscaped();
    // The escaped form of the tags: &lt;color=red&gt; … &lt;/color&gt;
    static const QRegularExpression escOpen(QStringLiteral("&lt;color=(.*?)&gt;"));
    // The group is lazy, so a name ends at the first &gt; even when more tags follow on the line.
    // "<color=red>a</color>" ends up as a font element with color "red" around "a".
    html.replace(escOpen, QStringLiteral("<font color=\"\\1\">"));
    html.replace(QStringLiteral("&lt;/color&gt;"), QStringLiteral("</font>"));
    // Done after the escaping, or the br tags would be escaped themselves.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

QColor GuiColors::text() {
    return QColor(QLatin1String("#ffffff"));
}

QColor GuiColors::boxEdge() {
    // Eight digits are read as #AARRGGBB, so 5a is an alpha of 90 out of 255; the two fills below
    // have 200 and 230.
    return QColor(QLatin1String("#5affffff"));
}

QColor GuiColors::boxFill() {
    return QColor(QLatin1String("#c814141c"));
}

QColor GuiColors::buttonFill() {
    return QColor(QLatin1String("#e614141c"));
}

void GuiOverlay::paint(QPainter *painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    // Commands are painted in call order, so a later one covers an earlier one.
    for (const auto &c : m_shown) {
        switch (c.kind) {
        case Command::Box:
        case Command::Button:
            painter->setPen(GuiColors::boxEdge());
            painter->setBrush(c.kind == Command::Box ? GuiColors::boxFill() : GuiColors::buttonFill());
            painter->drawRoundedRect(c.rect, 6, 6);
            break;
        case Command::Label:
            break;
        }
        if (c.text.isEmpty())
            continue;
        QTextDocument doc;
        layOut(doc, painter->font(), c.text, c.rect.width(), c.style);
        painter->save();
        painter->translate(c.rect.topLeft());
        // Set after the translation, so the clip starts at 0,0. Text taller than its rect is cut
        // off, and restore() lifts the clip for the next command.
        painter->setClipRect(QRectF(QPointF(0, 0), c.rect.size()));
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, c.style.color);
        doc.documentLayout()->draw(painter, ctx);
        painter->restore();
    }
}

} // namespace toolkit
