#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

#include "toolkit/behaviour.h"
#include "toolkit/task.h"

namespace todo {

// Sends all to-dos as JSON to the upload endpoint: a form post with the one field "data" holding
// {"type":"list","target":[record, …]}, compact, records in ascending id order.
class TranslateData : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    ~TranslateData() override;

    static inline QPointer<TranslateData> Ts; // the sender, registered when it starts
    // The endpoint's answer is not used; a longer one is cut off as an error.
    static constexpr qint64 kMaxAnswerBytes = 16 * 1024;

    // SendUserData on the registered sender (a log line when there is none).
    static void test();
    // Starts the upload and returns at once; its result is only logged. False when nothing is sent
    // (no sender in the scene, or no valid endpoint set).
    Q_INVOKABLE bool SendUserData();
    toolkit::Task Post(QString jsonData, QUrl endpoint);

    // The JSON text of every stored to-do.
    static QString AllTodosJson();
    // The endpoint as a URL when it is an http:// or https:// address with a host; else an empty URL.
    static QUrl ValidEndpoint(const QString &text);

protected:
    void Start() override { Ts = this; }
    void OnDestroy() override;
};

} // namespace todo
