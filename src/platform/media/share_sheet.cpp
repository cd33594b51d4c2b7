/*
 * Shares a file by starting desktop programs and judging the outcome by their exit status. The
 * mail program is tried first; if it is not found or ends with a nonzero status, the file's folder
 * is opened instead. The caller's callback is handed along this chain and called where it ends.
 * Programs run asynchronously, so the callbacks own what they need by value.
 */
#include "platform/media/share_sheet.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "toolkit/log.h"

namespace platform {

QString ProcessRunner::find(const QString &program) const {
    return QStandardPaths::findExecutable(program);
}

void ProcessRunner::run(const QString &program, const QStringList &arguments, Finished finished) {
    // Has no parent, so it outlives the runner; whichever handler below ends the run deletes it.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Both handlers share one callback and clear it after use, so it is called at most once and
    // its captures are released.
    auto done = std::make_shared<Finished>(std::move(finished));
    QObject::connect(process, &QProcess::finished, process,
                     [process, done](int code, QProcess::ExitStatus status) {
                         // After a crash the exit code means nothing, so -1 is reported.
                         if (*done)
                             (*done)(status == QProcess::NormalExit ? code : -1);
                         *done = nullptr;
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, done](QProcess::ProcessError error) {
                         // A program that did start still emits finished(), for instance after a
                         // crash, and is answered there. Only a failed start has no finished() to
                         // wait for.
                         if (error != QProcess::FailedToStart)
                             return;
                         if (*done)
                             (*done)(-1);
                         *done = nullptr;
                         process->deleteLater();
                     });
    process->start();
}

DesktopShare::DesktopShare(std::shared_ptr<ProgramRunner> runner)
    : m_runner(runner ? std::move(runner) : std::make_shared<ProcessRunner>()) {}

void DesktopShare::share(const QString &filePath, const QString &subject, const QString &text, Done done) {
    const QString mail = m_runner->find(QString::fromLatin1(kMail));
    if (mail.isEmpty()) {
        openFolder(m_runner, filePath, done);
        return;
    }
    const QStringList args{QStringLiteral("--subject"), subject, QStringLiteral("--body"), text,
                           QStringLiteral("--attach"),  filePath};
    // The runner is captured as its own shared pointer rather than through this, so the fallback
    // still works if the DesktopShare is destroyed while the mail program runs.
    m_runner->run(mail, args, [runner = m_runner, filePath, done](int code) {
        if (code == 0) {
            if (done)
                done({QStringLiteral("Shared"), QString::fromLatin1(kMail)});
            return;
        }
        toolkit::Log::warning(QStringLiteral("%1 ended with status %2; opening the folder instead")
                                  .arg(QString::fromLatin1(kMail))
                                  .arg(code));
        openFolder(runner, filePath, done);
    });
}

void DesktopShare::openFolder(const std::shared_ptr<ProgramRunner> &runner, const QString &filePath,
                              const Done &done) {
    const QString open = runner->find(QString::fromLatin1(kOpen));
    if (open.isEmpty()) {
        if (done)
            done({QStringLiteral("NotShared"), QString(),
                  QStringLiteral("neither %1 nor %2 is installed (they come with xdg-utils)")
                      .arg(QString::fromLatin1(kMail), QString::fromLatin1(kOpen))});
        return;
    }
    const QString folder = QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()).toString();
    // Status 0 counts as shared although only the folder was opened; the target tells the two
    // outcomes apart.
    runner->run(open, {folder}, [done](int code) {
        if (done)
            done(code == 0 ? ShareResult{QStringLiteral("Shared"), QString::fromLatin1(kFileManager)}
                           : ShareResult{QStringLiteral("NotShared"), QString::fromLatin1(kFileManager),
                                         QStringLiteral("%1 ended with status %2")
                                             .arg(QString::fromLatin1(kOpen))
                                             .arg(code)});
    });
}

} // namespace platform
