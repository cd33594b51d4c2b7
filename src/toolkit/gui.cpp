#include "toolkit/gui.h"

#include <QAbstractTextDocumentLayout>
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

bool Gui::Button(const QRectF &rect, const QString &text, const GuiStyle &style) {
    if (auto *o = overlay())
        o->add({GuiOverlay::Command::Button, rect, text, style});
    return Input::GetMouseButtonDown(0) && rect.contains(Input::mousePosition());
}

GuiOverlay::GuiOverlay(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setObjectName(QStringLiteral("__gui"));
    setAcceptedMouseButtons(Qt::NoButton);
    auto fit = [this, parent] { setSize(parent->size()); };
    connect(parent, &QQuickItem::widthChanged, this, fit);
    connect(parent, &QQuickItem::heightChanged, this, fit);
    fit();
}

void GuiOverlay::beginPass() {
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
        update();
    }
}

QString GuiOverlay::toRichText(const QString &markup) {
    QString html = markup.toHtmlEscaped();
    // The escaped form of the tags: &lt;color=red&gt; … &lt;/color&gt;
    static const QRegularExpression escOpen(QStringLiteral("&lt;color=(.*?)&gt;"));
    html.replace(escOpen, QStringLiteral("<font color=\"\\1\">"));
    html.replace(QStringLiteral("&lt;/color&gt;"), QStringLiteral("</font>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

void GuiOverlay::paint(QPainter *painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    for (const auto &c : m_shown) {
        switch (c.kind) {
        case Command::Box:
        case Command::Button:
            painter->setPen(QColor(255, 255, 255, 90));
            painter->setBrush(QColor(20, 20, 28, c.kind == Command::Box ? 200 : 230));
            painter->drawRoundedRect(c.rect, 6, 6);
            break;
        case Command::Label: break;
        }
        if (c.text.isEmpty())
            continue;
        QTextDocument doc;
        QFont font = painter->font();
        font.setPixelSize(std::max(1, c.style.fontSize));
        doc.setDefaultFont(font);
        doc.setTextWidth(c.rect.width());
        doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(c.style.color.name()));
        QString html = toRichText(c.text);
        if (c.style.alignment & Qt::AlignHCenter)
            html = QStringLiteral("<div align=center>") + html + QStringLiteral("</div>");
        doc.setHtml(QStringLiteral("<body>") + html + QStringLiteral("</body>"));
        painter->save();
        painter->translate(c.rect.topLeft());
        painter->setClipRect(QRectF(QPointF(0, 0), c.rect.size()));
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, c.style.color);
        doc.documentLayout()->draw(painter, ctx);
        painter->restore();
    }
}

} // namespace toolkit
