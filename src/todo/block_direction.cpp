#include "todo/block_direction.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace todo {

namespace {

// The isolate controls: LRI, RLI and FSI open an isolate, PDI closes it.
constexpr char32_t kLri = 0x2066, kRli = 0x2067, kFsi = 0x2068, kPdi = 0x2069;

} // namespace

Qt::LayoutDirection BlockDirection::DirectionOf(const QString &text) {
    int isolates = 0;
    for (int i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (c == kLri || c == kRli || c == kFsi) {
            ++isolates;
            continue;
        }
        if (c == kPdi) {
            isolates = std::max(0, isolates - 1);
            continue;
        }
        if (isolates > 0)
            continue;
        switch (QChar::direction(c)) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return Qt::LayoutDirectionAuto;
}

bool BlockDirection::Apply(QTextDocument *doc, int from, int to) {
    if (!doc)
        return false;
    QTextCursor cursor(doc);
    bool changed = false;
    // Without an undo or redo step there is nothing to join: the fix is made outside the history.
    const bool history = doc->isUndoRedoEnabled();
    const bool outside = history && !doc->isUndoAvailable() && !doc->isRedoAvailable();
    for (QTextBlock block = doc->findBlock(std::max(0, from)); block.isValid() && block.position() <= to;
         block = block.next()) {
        const Qt::LayoutDirection dir = DirectionOf(block.text());
        QTextBlockFormat format = block.blockFormat();
        const bool aligned = format.hasProperty(QTextFormat::BlockAlignment);
        if (format.layoutDirection() == dir && aligned == (dir != Qt::LayoutDirectionAuto))
            continue;
        if (!changed) {
            if (outside)
                doc->setUndoRedoEnabled(false);
            else
                cursor.joinPreviousEditBlock();
            changed = true;
        }
        format.setLayoutDirection(dir);
        // The leading edge of the paragraph's own direction (Qt::AlignLeft is mirrored for right
        // to left); a paragraph without a strong character keeps the document's alignment.
        if (dir == Qt::LayoutDirectionAuto)
            format.clearProperty(QTextFormat::BlockAlignment);
        else
            format.setAlignment(Qt::AlignLeft);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    if (changed) {
        if (outside)
            doc->setUndoRedoEnabled(true);
        else
            cursor.endEditBlock();
    }
    return changed;
}

void BlockDirection::setDocument(QQuickTextDocument *document) {
    if (document == m_document)
        return;
    if (m_text)
        disconnect(m_text, nullptr, this, nullptr);
    m_document = document;
    attach();
    emit documentChanged();
}

void BlockDirection::attach() {
    m_text = m_document ? m_document->textDocument() : nullptr;
    if (!m_text)
        return;
    connect(m_text, &QTextDocument::contentsChange, this, &BlockDirection::onContentsChange);
    m_applying = true;
    Apply(m_text, 0, m_text->characterCount());
    m_applying = false;
}

void BlockDirection::onContentsChange(int position, int /*charsRemoved*/, int charsAdded) {
    // A format change of our own reports a change too.
    if (m_applying || !m_text)
        return;
    m_applying = true;
    Apply(m_text, position, position + charsAdded);
    m_applying = false;
}

} // namespace todo
