#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QStringList>

#include "platform/media/share_sheet.h"

namespace reports_test {

// Programs that exist by name; each run is recorded and answered with the exit code given for it.
class FakeRunner : public platform::ProgramRunner {
public:
    std::map<QString, int> exitCodes; // program name -> exit status; absent: not installed
    struct Run {
        QString program;
        QStringList arguments;
    };
    std::vector<Run> runs;
    std::vector<std::function<void()>> pending;
    bool answerLater = false;

    QString find(const QString &program) const override {
        return exitCodes.count(program) ? QStringLiteral("/usr/bin/") + program : QString();
    }
    void run(const QString &program, const QStringList &arguments, Finished finished) override {
        runs.push_back({program, arguments});
        const int code = exitCodes.at(program.section(QLatin1Char('/'), -1));
        if (answerLater)
            pending.push_back([finished, code] { finished(code); });
        else
            finished(code);
    }
};

} // namespace reports_test
