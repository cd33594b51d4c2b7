#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace todo {

// The phone's on-screen keyboard for one line of text, over Qt's input method: the keyboard types
// into a text input of the screen, which has the focus while the keyboard is open. The owner polls
// done() once per frame.
class TouchKeyboard : public QObject {
    Q_OBJECT

public:
    // Puts text in input, focuses it and asks the input method to show the keyboard. Null when
    // there is no input.
    static std::unique_ptr<TouchKeyboard> Open(QQuickItem *input, const QString &text);
    ~TouchKeyboard() override;

    // True once the user confirmed (the done / return key), closed the keyboard after it had been
    // shown, or moved the focus away from the input.
    bool done();
    QString text() const;
    // Hides the keyboard and lets go of the input.
    void close();

private slots:
    void onAccepted() { m_accepted = true; }

private:
    explicit TouchKeyboard(QQuickItem *input);
    QPointer<QQuickItem> m_input;
    bool m_accepted = false;
    bool m_wasShown = false;
    bool m_closed = false;
};

} // namespace todo
