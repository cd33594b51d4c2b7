#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDir>
#include <QUrl>

#include "platform/media/gallery.h"
#include "platform/media/media.h"
#include "platform/media/media_pickers.h"
#include "platform/media/share_sheet.h"
#include "toolkit/wall_clock.h"
#include "support/scene_harness.h"

namespace reports_test {

// Pickers that answer with the path the test gives ("" = cancelled), at once or when told.
class ScriptedPickers : public platform::MediaPickers {
public:
    std::optional<QString> answer; // set: answered at once; unset: held until release()
    bool busy = false;
    std::vector<std::string> calls;
    std::vector<QUrl> played;
    QString lastTitle, lastType;

    bool isCameraBusy() const override { return busy; }
    QString takePicture(int maxSize, PathDone done) override {
        calls.push_back("takePicture " + std::to_string(maxSize));
        return reply(std::move(done));
    }
    QString recordVideo(PathDone done) override {
        calls.push_back("recordVideo");
        return reply(std::move(done));
    }
    QString pickImage(const QString &title, const QString &mimeType, PathDone done) override {
        calls.push_back("pickImage");
        lastTitle = title;
        lastType = mimeType;
        return reply(std::move(done));
    }
    void playFullScreen(const QUrl &url) override { played.push_back(url); }

    void release(const QString &path) {
        auto held = std::exchange(m_held, {});
        for (auto &d : held)
            d(path);
    }

private:
    QString reply(PathDone done) {
        if (answer)
            done(*answer);
        else
            m_held.push_back(std::move(done));
        return QStringLiteral("Granted");
    }
    std::vector<PathDone> m_held;
};

// Records each share; answers it with "Shared" through "recording".
class RecordingShare : public platform::ShareSheet {
public:
    struct Call {
        QString file, subject, text;
        QByteArray content; // the file as it was when handed over
    };
    std::vector<Call> calls;
    void share(const QString &filePath, const QString &subject, const QString &text, Done done) override {
        QFile f(filePath);
        f.open(QIODevice::ReadOnly);
        calls.push_back({filePath, subject, text, f.readAll()});
        if (done)
            done({QStringLiteral("Shared"), QStringLiteral("recording")});
    }
};

// The scene harness with the media services on doubles: a gallery in a temporary pictures folder,
// a recording share, scripted pickers and a clock fixed at 9 March 2024, 10:15.
class MediaScene : public ::testing::Test {
protected:
    void SetUp() override {
        gallery =
            std::make_unique<platform::FolderGallery>(QDir(h.dataDir()).filePath(QStringLiteral("Pictures")));
        platform::Media::installGallery(gallery.get());
        platform::Media::installShare(&share);
        platform::Media::installPickers(&pickers);
        toolkit::WallClock::setNow([this] { return now; });
    }
    void TearDown() override {
        platform::Media::installGallery(nullptr);
        platform::Media::installShare(nullptr);
        platform::Media::installPickers(nullptr);
        toolkit::WallClock::reset();
    }
    QString album() const { return gallery->albumFolder(QStringLiteral("My Report")); }
    QStringList albumFiles() const { return QDir(album()).entryList(QDir::Files, QDir::Name); }
    bool shown(const char *name) const {
        QQuickItem *item = h.find(QLatin1String(name));
        return item && item->isVisible();
    }
    QString text(const char *name) const { return h.property(QLatin1String(name), "text").toString(); }

    testing_support::SceneHarness h;
    std::unique_ptr<platform::FolderGallery> gallery;
    RecordingShare share;
    ScriptedPickers pickers;
    QDateTime now{QDate(2024, 3, 9), QTime(10, 15)};
};

} // namespace reports_test
