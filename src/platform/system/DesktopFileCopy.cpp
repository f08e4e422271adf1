/*
 * Copies a file or folder into a folder: copyInto checks the paths, settles a name collision by
 * asking, trashing the old item or picking another name, and then runs the copy through
 * copyWithProgress. That copy runs on a worker thread while this thread keeps processing events,
 * first quietly for a short delay and then behind a modal progress window whose Cancel the worker
 * honours. The worker's error code decides whether the result is a copy, an abort or an error.
 */
#include "platform/system/DesktopServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <limits>
#include <thread>

namespace sys {

namespace {

// A copy shorter than this shows no window.
constexpr int ProgressDelayMs = 400;

// Runs the copy on a worker thread while this thread keeps the windows alive; the progress
// window's Cancel stops the copy between two blocks.
int copyWithProgress(const QString &source, const QString &target, const QString &title)
{
    // Shared by both threads: the worker advances done, the tick reads done and total, and Cancel
    // sets cancel.
    CopyProgress progress;
    progress.total = treeSize(source);
    std::atomic<bool> finished{false};
    // Written only by the worker and read after join, which orders the two.
    int error = 0;
    // The worker captures these locals by reference, so it is joined before they leave scope.
    std::thread worker([&] {
        error = copyTree(source, target, progress);
        finished = true;
    });

    QProgressDialog window;
    window.setObjectName(QStringLiteral("FileCopyProgress"));
    window.setWindowTitle(title);
    window.setLabelText(QFileInfo(source).fileName());
    // Progress is shown per mille: 250 of 1000 bytes done sets 250, a quarter of the bar.
    window.setRange(0, 1000);
    // With both off, reaching the maximum neither hides nor resets the window; it is hidden below
    // once the worker has ended.
    window.setAutoClose(false);
    window.setAutoReset(false);
    // Shown by the loop below, not by the dialog's own timer.
    window.setMinimumDuration(std::numeric_limits<int>::max());
    // The caller waits for the copy, as for any call: nothing else is clicked meanwhile.
    window.setWindowModality(Qt::ApplicationModal);
    window.hide();
    // The worker sees this only between two blocks, so cancelling takes effect at the next block.
    QObject::connect(&window, &QProgressDialog::canceled, [&] { progress.cancel = true; });

    // A short copy shows no window and takes no input; the queued input follows afterwards.
    QElapsedTimer clock;
    clock.start();
    // User input is held back while polling every 10 ms, so a click made during a short copy is
    // handled after it.
    while (!finished && clock.elapsed() < ProgressDelayMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!finished) {
        QEventLoop loop;
        QTimer tick;
        // Every 50 ms: once the worker is done the loop ends, otherwise the bar follows
        // done/total; a total of 0 leaves the bar where it is.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (finished) {
                loop.quit();
                return;
            }
            const qint64 total = progress.total;
            if (total > 0) window.setValue(int(1000 * double(progress.done) / double(total)));
        });
        window.show();
        tick.start(50);
        loop.exec();
    }
    // Reached on every path, so the worker has always ended before its captured locals go.
    worker.join();
    window.hide();
    return error;
}

} // namespace

// Enter picks Keep Both and Escape picks Skip; any answer other than Replace or Keep Both counts
// as Skip.
Collision DesktopFileOperations::askCollision(const QString &target)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("File Exists"));
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("An item named \"%1\" already exists in this folder.")
                    .arg(QFileInfo(target).fileName()));
    box.setIcon(QMessageBox::Question);
    QPushButton *replace = box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
    QPushButton *keepBoth = box.addButton(QStringLiteral("Keep Both"), QMessageBox::AcceptRole);
    QPushButton *skip = box.addButton(QStringLiteral("Skip"), QMessageBox::RejectRole);
    box.setDefaultButton(keepBoth);
    box.setEscapeButton(skip);
    box.exec();
    if (box.clickedButton() == replace) return Collision::Replace;
    if (box.clickedButton() == keepBoth) return Collision::KeepBoth;
    return Collision::Skip;
}

CopyResult DesktopFileOperations::copyInto(const QString &source, const QString &folder,
                                           bool renameOnCollision, const QString &progressTitle)
{
    CopyResult result;
    // The checks run in order and the first failure returns its errno: a missing source gives
    // ENOENT, a folder that is not a directory gives ENOTDIR.
    if (!pathTaken(source)) {
        result.error = ENOENT;
        return result;
    }
    if (!QFileInfo(folder).isDir()) {
        result.error = ENOTDIR;
        return result;
    }
    const QFileInfo from(source);
    // A real folder cannot be copied into itself or below itself; a link to a folder is copied as
    // a link and passes this check.
    if (from.isDir() && !from.isSymLink() && isInsideOf(folder, source)) {
        result.error = EINVAL;
        return result;
    }
    const QString name = from.fileName();
    QString target = folder + QLatin1Char('/') + name;
    if (pathTaken(target)) {
        // Copying an item into the folder it already lies in always keeps both, without asking.
        const bool sameItem = QFileInfo(target).canonicalFilePath() == from.canonicalFilePath();
        const Collision answer =
            renameOnCollision || sameItem ? Collision::KeepBoth : askCollision(target);
        if (answer == Collision::Skip) {
            result.aborted = true;
            return result;
        }
        if (answer == Collision::Replace) {
            // The old item stays restorable.
            const TrashResult old = moveToTrash(target);
            if (!old.moved) {
                // A trash failure that gives no code is reported as EIO.
                result.error = old.error ? old.error : EIO;
                return result;
            }
        } else {
            target = keepBothTarget(folder, name);
        }
    }
    const int error = copyWithProgress(source, target, progressTitle);
    // A cancelled copy counts as aborted, not as an error; copiedTo is set only on success.
    if (error == ECANCELED)
        result.aborted = true;
    else if (error)
        result.error = error;
    else
        result.copiedTo = target;
    return result;
}

} // namespace sys
