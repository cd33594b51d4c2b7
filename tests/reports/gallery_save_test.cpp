// Report saves that fail honestly: a full disk is reported with its reason and leaves no file, a
// kill in the middle of a save never leaves an empty or short picture under a report's name.
#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/media/gallery.h"
#include "workitems/file_size_limit.h"

using platform::FolderGallery;
using platform::GallerySaveResult;

namespace {

const QString kAlbum = QStringLiteral("My Report");
const QString kName = QStringLiteral("MyReport.png09 March 2024");

GallerySaveResult save(FolderGallery &gallery, const QByteArray &bytes) {
    GallerySaveResult result;
    gallery.saveFile(bytes, kAlbum, kName, QStringLiteral(".png"),
                     [&](const GallerySaveResult &r) { result = r; });
    return result;
}

QByteArray payload(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) >> 3);
    return bytes;
}

QByteArray contentOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(GallerySave, AFullDiskIsReportedWithItsReasonAndLeavesNoFile) {
    QTemporaryDir dir;
    FolderGallery gallery(dir.path());
    const QDir album(dir.filePath(kAlbum));
    struct Case {
        int size;
        bool fits;
    };
    // Within the limit, past it by a little (only the flush fails), and far past it.
    for (const Case c :
         {Case{1000, true}, Case{5000, false}, Case{16 * 1024, false}, Case{300 * 1024, false}}) {
        SCOPED_TRACE(c.size);
        const QStringList before = album.entryList(QDir::Files | QDir::Hidden);
        GallerySaveResult r;
        {
            workitems_test::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok());
            r = save(gallery, payload(c.size));
        }
        EXPECT_EQ(r.success, c.fits) << r.error.toStdString();
        if (c.fits) {
            EXPECT_EQ(contentOf(r.path), payload(c.size));
            continue;
        }
        EXPECT_TRUE(r.error.contains(QStringLiteral("File too large"))) << r.error.toStdString();
        EXPECT_EQ(album.entryList(QDir::Files | QDir::Hidden), before) << "nothing left behind";
    }
    // The next save that fits takes the next free name: a failure reserved none.
    const GallerySaveResult next = save(gallery, payload(10));
    ASSERT_TRUE(next.success) << next.error.toStdString();
    EXPECT_TRUE(next.path.endsWith(QStringLiteral("MyReport.png09 March 2024 (2).png")))
        << next.path.toStdString();
}

TEST(GallerySave, AKillDuringASaveNeverLeavesAnEmptyOrShortPicture) {
    QTemporaryDir dir;
    const QByteArray picture = payload(256 * 1024);
    std::mt19937 random(20240309);
    std::uniform_int_distribution<int> microseconds(0, 20000);
    for (int round = 0; round < 50; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FolderGallery gallery(dir.path());
            for (;;)
                save(gallery, picture);
        }
        usleep(useconds_t(microseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }
    const QDir album(dir.filePath(kAlbum));
    const QStringList named = album.entryList(QDir::Files);
    for (const QString &name : named) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(contentOf(album.filePath(name)), picture) << "every named picture is whole";
    }
    // What a kill leaves is a hidden temporary file, which a later save removes once it is old.
    for (const QString &name : album.entryList(QDir::Files | QDir::Hidden))
        if (!named.contains(name))
            EXPECT_TRUE(name.startsWith(QStringLiteral(".vextorn-save-"))) << name.toStdString();
}
