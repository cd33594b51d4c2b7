#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

namespace platform {

// How a share ended, as the share sheet reports it: the result's name ("Shared", "NotShared",
// "Unknown") and the program that took the file ("" when none did).
struct ShareResult {
    QString name;
    QString target;
    QString reason; // why nothing was shared, for the user; empty otherwise
};

// Hands a file with a subject and a text to another program chosen by the user.
class ShareSheet {
public:
    using Done = std::function<void(const ShareResult &)>;
    virtual ~ShareSheet() = default;
    // Opens the hand-over and returns at once; done comes when the hand-over has reported back.
    virtual void share(const QString &filePath, const QString &subject, const QString &text, Done done) = 0;
};

// Starts desktop programs; tests replace it so that nothing real is launched.
class ProgramRunner {
public:
    // exitCode is the program's exit status, or -1 when it could not be started.
    using Finished = std::function<void(int exitCode)>;
    virtual ~ProgramRunner() = default;
    // The full path of a program on PATH, "" when there is none.
    virtual QString find(const QString &program) const = 0;
    // Starts the program; finished comes from the event loop once it has ended.
    virtual void run(const QString &program, const QStringList &arguments, Finished finished) = 0;
};

// QStandardPaths::findExecutable and QProcess.
class ProcessRunner : public ProgramRunner {
public:
    QString find(const QString &program) const override;
    void run(const QString &program, const QStringList &arguments, Finished finished) override;
};

// The desktop's share: the file goes to a new mail of the user's mail program through
// "xdg-email --subject S --body T --attach FILE"; where there is no xdg-email, or it fails (no mail
// program set up), the folder holding the file opens in the file manager ("xdg-open FOLDER") so the
// user can drag it wherever it should go.
class DesktopShare : public ShareSheet {
public:
    static constexpr const char *kMail = "xdg-email";
    static constexpr const char *kOpen = "xdg-open";
    static constexpr const char *kFileManager = "file manager";

    // runner null: a ProcessRunner.
    explicit DesktopShare(std::shared_ptr<ProgramRunner> runner = {});

    void share(const QString &filePath, const QString &subject, const QString &text, Done done) override;

private:
    static void openFolder(const std::shared_ptr<ProgramRunner> &runner, const QString &filePath,
                           const Done &done);
    std::shared_ptr<ProgramRunner> m_runner;
};

} // namespace platform
